#pragma once
// The in-game screen while the player is in a room: invisible and empty,
// it only tells the screen manager (and whoever asks it) that a room is
// open; the play world draws itself in its own layer. Registered as the
// manager's default in-game screen.
#include "framework/screens/BingoUIScreen.h"
#include "framework/screens/ScreenKind.h"

namespace fw {
class UIManager;
}

namespace bingo::round {

class GameUIDummy : public fw::BingoUIScreen {
public:
    const char* className() const override { return "GameUIDummy"; }

    static fw::ScreenKind kind() { return fw::ScreenKind::of<GameUIDummy>("GameUIDummy"); }
    // The player is in a room: the manager's screen, or the one it is
    // switching to, is the in-game screen.
    static bool inRoom(const fw::UIManager& manager);

protected:
    GameUIDummy();
    // Nothing to set up: no texts to localise, no standard buttons.
    void init() override {}
};

} // namespace bingo::round
