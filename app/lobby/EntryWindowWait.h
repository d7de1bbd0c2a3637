#pragma once
// One window at a time among the lobby's entry popups: a popup of the pass
// that comes while another window is on show, while the first free spin the
// tutorial's end gave is still to open, or while the player is away from the
// lobby (its turn came as a room was being entered), waits for them frame by
// frame and opens once the lobby is on show and clear (for the spin a few
// seconds at most: its window may never come).
#include <functional>

namespace rt {
class Lifetime;
class Tweener;
} // namespace rt

namespace bingo {

// A window of the popup list is drawn on the stage now.
bool popupListOnShow();

struct EntryWindowWait {
    rt::Tweener& tweener;
    const rt::Lifetime& owner;
    // The first free spin is still to open.
    std::function<bool()> spinComing;
    // The lobby is the screen on show.
    std::function<bool()> lobbyShown;
};

// Runs open at once when the lobby is clear, or on the first frame it is.
void openWhenAlone(const EntryWindowWait& wait, std::function<void()> open);

} // namespace bingo
