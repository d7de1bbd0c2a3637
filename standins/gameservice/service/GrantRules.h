#pragma once
// What the game data lets the client grant itself, as far as the service
// accounts for it in the ledger: the power-ups every player is given once
// (after the tutorial, and the reward for liking the game's page) and the
// power-up packages the client buys with coins ("buy_powerups").
#include <cstdint>
#include <map>
#include <string>

#include "standins/gameservice/service/ServiceSettings.h"

namespace gs {

struct GrantRules {
    // The client's like reward is a pack of this many power-ups.
    static constexpr std::int64_t kLikeRewardPowerUps = 3;

    std::int64_t welcomePowerUps = kLikeRewardPowerUps;
    std::map<std::int64_t, std::int64_t> powerUpPackByPrice; // coins -> power-ups
};

// The rules of a game document's text; an unreadable one gives the defaults.
GrantRules grantRulesFrom(const std::string& gameDocumentXml);
// The rules of the settings' game document (see ServiceSettings::gameDocumentPath).
GrantRules loadGrantRules(const ServiceSettings& settings);

} // namespace gs
