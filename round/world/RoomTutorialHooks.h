#pragma once
// What the play world needs of the tutorial and of the settings box for the
// phone's swipe tutorial and Back key. Until those owners exist every hook
// may be left empty: the tutorial then never opens and Back does nothing.
#include <functional>
#include <memory>

#include "round/controls/BuyCard.h"

namespace bingo::round {

struct SwipeTutorialHooks {
    // The tutorial lets the swipe tutorial show (cleared when the basic
    // tutorial starts).
    std::function<bool()> canDisplay;
    // The swipe tutorial was done or skipped (the player's stored flag).
    std::function<bool()> done;
    // Opens the swipe tutorial's intro popup.
    std::function<void()> openIntro;
    // The swipe tutorial is showing now: its demo cards stand in for a
    // round, so a round's start is given back instead of played.
    std::function<bool()> showing;
    // A phone's first purchase of 3 or 4 cards before the tutorial was done:
    // sets the tutorial's new-tutorial and swipe-showing flags and opens the
    // swipe tutorial for that many cards, which builds its demo cards in the
    // play world (`addFourCardsSwipe`). None: the purchase takes the regular
    // path.
    std::function<std::unique_ptr<SwipeGuide>(int cards)> open;
};

struct BackKeyHooks {
    // The main menu is the current screen: Back is left to the device.
    std::function<bool()> mainMenuShown;
    // The settings box's way back to the lobby, in a form that needs no
    // play world.
    std::function<void()> lobbyAction;
};

} // namespace bingo::round
