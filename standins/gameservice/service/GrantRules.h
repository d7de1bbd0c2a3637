#pragma once
// What the game data lets the client grant itself, as far as the service
// accounts for it in the ledger: the power-ups every player is given once
// (after the tutorial, and the reward for liking the game's page) and the
// power-up packages the client buys with coins ("buy_powerups"), and the
// power-ups each level of the level table rewards once.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "standins/gameservice/service/ServiceSettings.h"

namespace gs {

// One gift of a kind: what it carries, and how many of the kind a player may
// be paid per UTC day (-1: no cap).
struct GiftRule {
    std::int64_t amount = 0;
    std::int64_t perDay = -1;
};

struct GrantRules {
    // The client's like reward is a pack of this many power-ups.
    static constexpr std::int64_t kLikeRewardPowerUps = 3;

    std::int64_t welcomePowerUps = kLikeRewardPowerUps;
    // The coins a new player is given once ("money"@"firstTime"; 0: unknown).
    std::int64_t firstTimeCoins = 0;
    std::map<std::int64_t, std::int64_t> powerUpPackByPrice; // coins -> power-ups

    // Level n (from 1) starts at levelStartXp[n-1] experience and rewards
    // levelPowerUps[n-1] power-ups when reached. Where the table differs by
    // player, the larger reward of its branches counts.
    std::vector<std::int64_t> levelStartXp;
    std::vector<std::int64_t> levelPowerUps;
    // Power-ups the prize wheel may pay for each spin a save spends (1 when
    // its rewards document has a power-up prize, else 0), and the slot
    // machine for each bet it charged (1 when its pay table has the
    // power-up symbol, else 0).
    std::int64_t wheelPowerUpsPerSpin = 0;
    std::int64_t slotPowerUpsPerBet = 0;
    // The gift kinds of the game data's "gifts" element ("tickets",
    // "power_ups", "coins", "send_ten_coins", and "collection" for every
    // collection item), each with its amount and daily cap.
    std::map<std::string, GiftRule> gifts;
    // The most power-ups one power-up share pays its sharer ("sharing.xml",
    // power_up@totalReceive); 0 pays none.
    std::int64_t shareTotalReceive = 0;

    // The largest payout percentage of the game data's "payoutPercent" rows
    // (a bingo's place pays its reward times the room's percentage), at
    // least 100.
    std::int64_t payoutPercentMost = 100;

    // The level reached with this much experience (0 without a table).
    std::size_t levelAt(std::int64_t xp) const;
    // The experience the tutorial tops a new player up to: the start of
    // level 2 (0 without a table).
    std::int64_t tutorialXp() const { return levelStartXp.size() > 1 ? levelStartXp[1] : 0; }
};

// Reads the level table's document into the rules; an unreadable one adds
// no level.
void addLevelRules(GrantRules& rules, const std::string& levelDocumentXml);

// The wheel's and the slot machine's power-up prizes from their documents'
// texts ("wheelGame/wheelRewards.xml" and "slotmachine/paytable.xml" beside
// the game document); an unreadable one pays none.
void addMiniGameRules(GrantRules& rules, const std::string& wheelRewardsXml, const std::string& payTableXml);
// Reads the sharing document ("sharing.xml") into the rules.
void addSharingRules(GrantRules& rules, const std::string& sharingDocumentXml);

// The rules of a game document's text; an unreadable one gives the defaults.
GrantRules grantRulesFrom(const std::string& gameDocumentXml);
// The rules of the settings' game document (see ServiceSettings::gameDocumentPath)
// and of the level table beside it ("levelProgression.xml").
GrantRules loadGrantRules(const ServiceSettings& settings);

} // namespace gs
