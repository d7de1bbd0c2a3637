#pragma once
// The start-up as the root owns it, in its parts: the content delivery with
// the room lists, the login with its popups, the loading screens, the
// player's record with the client's activation, and the guests' records and
// merges. It answers the features made before the record what they read of
// the player.
#include <string>

#include "app/startup/GuestMerges.h"
#include "app/startup/PlayerRecord.h"
#include "app/startup/StartupContent.h"
#include "app/startup/StartupLoading.h"
#include "app/startup/StartupLogin.h"
#include "app/startup/StartupRecord.h"

namespace bingo {

// The parts in the order they are made; they go in the reverse one.
struct StartupModule final : PlayerRecord, StartupContent, StartupLogin, StartupLoading, StartupRecord, GuestMerges {
    ~StartupModule() override;
    std::string userId() const override;
    nlohmann::json* attribute(const std::string& key, const nlohmann::json& fallback) override;
    void saveRecord() override;
    // The teardown's first phase: the loading screens let go.
    void release() { StartupLoading::release(); }
    // The teardown's second phase, once every module has let go: its owners
    // are destroyed, newest first. The emptied slots stay until the root
    // goes, so a late neighbour read by a popup that closes with the stage
    // finds none.
    void destroyOwners();
};

} // namespace bingo
