#pragma once
// The player's record as the start-up keeps it: the service-backed save and
// its first login, the writes of the start grouped into one, and the
// client's activation, which writes the save as the window goes to the
// background.
#include <memory>
#include <optional>

#include "app/startup/Activation.h"
#include "runtime/store/LocalStores.h"
#include "service/SavePlayerIO.h"

namespace bingo {

struct StartupRecord {
    // The pause before a refused load of the player record is asked again.
    static constexpr int kSaveLoadRetryMs = 3000;
    // The player's service-backed record (null before the lobby chain).
    std::unique_ptr<svc::SavePlayerIO> save;
    // The record's first login has come.
    bool loggedIn = false;
    std::optional<rt::LocalStores::FlushHold> startUpHold;
    std::unique_ptr<Activation> activation;

    void destroyOwners() {
        activation.reset();
        save.reset();
    }
};

} // namespace bingo
