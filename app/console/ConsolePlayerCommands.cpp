// The console's commands over the player's stored state and the tools around
// it: clearing the data, the frame-rate overlay, the bonus and tournament
// resets, the disco day, the slot machine, the tutorial record, the inbox's
// test messages and the social network's test users.
#include "app/console/ConsoleCommands.h"

namespace bingo {

namespace {

using Target = ConsoleCommands::Target;

// The reset through its owner, then a fresh lobby; without the owner only
// the line that says so.
void resetThenLobby(const ConsoleTarget& t, const std::function<void()>& reset, const std::string& command,
                    const std::string& owner) {
    ConsoleCommands::run(t, reset, command, owner);
    if (reset && t.backToLobby) t.backToLobby();
}

} // namespace

void ConsoleCommands::addPlayerStateCommands(fw::ConsoleCore& console, const Target& t) {
    using H = fw::ConsoleHandler;

    console.addCommand("clearData", H::of<>([t] {
        if (t->addCoins && t->coinBalance) t->addCoins(-t->coinBalance(), "clear_data");
        run(*t, t->clearPlayerObject, "clearData", "the player save");
        run(*t, t->clearTutorialStore, "clearData", "the tutorial");
        run(*t, t->openRestartNotice, "clearData", "the restart notice");
    }));
    console.addCommand("fps", H::of<>([t] { run(*t, t->toggleFrameStats, "fps", "the frame-rate overlay"); }));
    console.addCommand("earnDailyBonus", H::of<>([t] {
        resetThenLobby(*t, t->forgetDailyBonus, "earnDailyBonus", "the daily bonus");
    }));
    console.addCommand("earnWeeklyBonus", H::of<>([t] {
        resetThenLobby(*t, t->earnWeeklyBonus, "earnWeeklyBonus", "the weekly bonus");
    }));
    console.addCommand("earnDailySpin", H::of<>([t] {
        resetThenLobby(*t, t->forgetDailySpin, "earnDailySpin", "the daily spin");
    }));
    console.addCommand("clearTournament", H::of<>([t] { run(*t, t->clearTournament, "clearTournament", "the tournament"); }));
    console.addCommand("lastTournament", H::of<>([t] { run(*t, t->lastTournament, "lastTournament", "the tournament"); }));
    console.addCommand("extraRound", H::of<>([t] { run(*t, t->extraRound, "extraRound", "the tournament"); }));
    console.addCommand("discoDay", H::of<>([t] {
        run(*t, t->discoDay, "discoDay", "the disco room");
        if (t->discoDay && t->lobbyCurrent && t->lobbyCurrent() && t->backToLobby) t->backToLobby();
    }));
    console.addCommand("slotWin", H::of<std::int32_t, std::int32_t>([t](std::int32_t icon, std::int32_t payline) {
        if (icon == 0 || payline == 0) return;
        run(*t, t->slotWin ? std::function<void()>([t, icon, payline] { t->slotWin(icon, payline); }) : nullptr,
            "slotWin", "the slot machine");
    }, std::int32_t{0}, std::int32_t{0}));
    console.addCommand("resetTutorial", H::of<std::string>([t](std::string id) {
        run(*t, t->resetTutorial ? std::function<void()>([t, id] { t->resetTutorial(id); }) : nullptr,
            "resetTutorial", "the player save");
    }));
    console.addCommand("addMessages", H::of<std::int32_t>([t](std::int32_t amount) {
        run(*t, t->addMessages ? std::function<void()>([t, amount] { t->addMessages(amount); }) : nullptr,
            "addMessages", "the inbox");
    }, std::int32_t{1}));

    console.addCommand("makeTestUsers", H::of<std::int32_t>([t](std::int32_t amount) {
        run(*t, t->makeTestUsers ? std::function<void()>([t, amount] { t->makeTestUsers(amount); }) : nullptr,
            "makeTestUsers", "the test-user tool");
    }, std::int32_t{100}));
    console.addCommand("listTestUsers", H::of<>([t] { run(*t, t->listTestUsers, "listTestUsers", "the test-user tool"); }));
    console.addCommand("deleteTestUsers", H::of<>([t] {
        run(*t, t->deleteTestUsers, "deleteTestUsers", "the test-user tool");
    }));
}

} // namespace bingo
