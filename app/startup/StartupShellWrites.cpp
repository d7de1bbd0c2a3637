// The start's local-store writes, gathered by frame: each start-up frame's
// writes go to disk in one transaction (one disk sync instead of one per
// store written) when the frame's work is done and before the frame is
// drawn, so what the player sees has been written, as without the grouping.
#include "app/StartupShell.h"
#include "app/platform/PlatformModule.h"
#include "app/startup/StartupModule.h"
#include "runtime/core/Loop.h"

#include "lobby/MainMenu.h"

namespace bingo {

void StartupShell::groupStartUpWrites() {
    m_loop.setFrameScopeUnowned([this, alive = m_lifetime.token()]() -> std::shared_ptr<void> {
        if (inLobby() && lobby::MainMenu::hasBeenRendered()) {
            // From the lobby on, frames write as they go (the loop holds its
            // own copy of this scope while it runs it).
            m_loop.setFrameScopeUnowned({});
            return nullptr;
        }
        m_startupModule->startUpHold.emplace(m_platformModule->platform->localStores());
        return std::shared_ptr<void>(static_cast<void*>(nullptr), [this, alive](void*) {
            if (rt::alive(alive)) m_startupModule->startUpHold.reset();
        });
    });
}

} // namespace bingo
