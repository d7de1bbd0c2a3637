#pragma once
// What a "yes" in the skip confirmation grants and sets, by the placement it
// was opened from. The common part (the skip flag, the swipe hint allowed,
// the basic tutorial no longer showing) applies to every placement.
#include <string>

namespace tutorial {

enum class SkipCoins {
    None,
    Add,   // the after-tutorial coins are added
    TopUp, // the balance is brought to the after-tutorial coins, up or down
};

struct SkipOutcome {
    bool package = false;  // the whole after-tutorial package
    int tickets = 0;       // tickets added besides the package
    SkipCoins coins = SkipCoins::None;
    bool basicDone = false;      // the basic tutorial counts as done
    bool newTutorialOff = false; // the next basic tutorial of the run takes the short flow
    bool swipeDone = false;
    bool leavesRoom = false;     // the game is torn down and the lobby shown
};

// Placements: "tutorial_start", "daily_resume", "swipe", "patterns",
// "play_game", "game_resume", "tutorial_finish". `serverVariant`: the
// tutorial plays against the service (the server play step for
// "play_game"). An unknown placement grants nothing.
SkipOutcome skipOutcome(const std::string& placement, bool serverVariant);

} // namespace tutorial
