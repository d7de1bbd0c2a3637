/*
 * Maps a skip placement to its grants as plain data and applies nothing itself. Fields a branch
 * does not touch keep their defaults, so a placement without a branch, such as "daily_resume",
 * gets an outcome that grants nothing.
 */
#include "tutorial/SkipRules.h"

namespace tutorial {

SkipOutcome skipOutcome(const std::string& placement, bool server) {
    SkipOutcome o;
    if (placement == "tutorial_start") {
        o.package = !server;
        o.tickets = server ? 20 : 0;
        o.coins = server ? SkipCoins::Add : SkipCoins::None;
        o.basicDone = true;
    } else if (placement == "patterns") {
        // The tickets come in both variants, the coins only with the service: 20 and Add against
        // 20 and None.
        o.tickets = 20;
        o.coins = server ? SkipCoins::Add : SkipCoins::None;
        o.basicDone = true;
        o.leavesRoom = true;
    } else if (placement == "play_game") {
        // The offline play step granted its package when it opened.
        o.basicDone = !server;
        o.leavesRoom = true;
    } else if (placement == "game_resume") {
        o.coins = server ? SkipCoins::TopUp : SkipCoins::None;
        o.newTutorialOff = true;
        o.leavesRoom = true;
    } else if (placement == "swipe") {
        o.swipeDone = true;
    }
    return o;
}

} // namespace tutorial
