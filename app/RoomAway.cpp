// The room while the application is away: whether it is in the foreground,
// and the phone round that the room ends while it is not.
#include "app/RoomLink.h"
#include "framework/dev/Dev.h"

namespace bingo {

void RoomLink::wireAway(round::WorldServices& services) {
    services.appActive = [this] { return !m_hooks.appActive || m_hooks.appActive(); };
    // Called from inside the world's own end of the round: the world is
    // dropped on the next turn, then the popup says the room was lost. Its
    // close only closes it (the session was never lost).
    services.leaveInBackground = [this] {
        m_loop.setTimeout(0, m_life.guard([this] {
            fw::Dev::log("room: round ended in the background, leaving the room");
            if (m_hooks.hideLoading) m_hooks.hideLoading();
            destroyGameToNull();
            showLostConnection("IDS_TAVI_ROOM_DISCONNECT", false);
        }));
    };
}

} // namespace bingo
