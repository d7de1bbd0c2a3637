#pragma once
// The social side of the round summary and its reward popups in the running
// game: the story posts the popups ask for (a level reached, a room unlocked
// or mastered, a clue found), the round's share with its record in the
// shared gifts table, and the publishing-permission ask. The social features
// are made once the save has loaded, so each call finds them then; before,
// and for a player off the social network, nothing is posted.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "economy/summary/SummaryPorts.h"
#include "runtime/core/Lifetime.h"

namespace svc {
class FBManager;
}

namespace bingo {

class ShellSocial;

class ShellSummarySocial : public eco::summary::SummarySocial {
public:
    ShellSummarySocial(svc::FBManager& login, std::function<ShellSocial*()> social)
        : m_login(login), m_social(std::move(social)) {}

    bool shouldAskForPerms() override;
    bool connected() const override;
    std::optional<std::vector<std::string>> currentPermissions() override;
    void askedForPerms() override;
    void requestPublishPermission(const std::string& permission) override;
    void requestShared(std::int64_t t, const std::string& kind) override;
    void saveCurrentShare(std::int64_t t, const std::string& kind) override;

    // The popups' story post: "reachLevel" {level, explicit}, "unlockRoom"
    // {room, explicit}, "masteredRoom" {room, explicit}, "discoverClue"
    // {room, clue, explicit}. An unknown story is logged and dropped.
    void post(const std::string& story, const nlohmann::json& args);
    // The summary's share of the round: "firstPlace" or "coins" (the round's
    // coins), at server time t.
    void share(const std::string& kind, bool explicitShare, std::int64_t t, long long earned);

private:
    svc::FBManager& m_login;
    std::function<ShellSocial*()> m_social;
    rt::Lifetime m_life;
};

} // namespace bingo
