// The console's commands over the player's stored state and the tools around
// it: clearing the data, the frame-rate overlay, the bonus and tournament
// resets, the disco day, the slot machine, the tutorial record, the inbox's
// test messages and the social network's test users.
#include "app/console/ConsoleCommands.h"

namespace bingo {

namespace {

using Target = ConsoleCommands::Target;

// The bonus reset, then a fresh lobby; without the bonuses only the line
// that says so.
void resetThenLobby(const ConsoleTarget& t, void (ConsoleBonus::*reset)(), const std::string& command,
                    const std::string& owner) {
    // The reset is a pointer to a ConsoleBonus method, which lets the three bonus commands share
    // this helper.
    ConsoleCommands::run(t, t.bonus, [reset](ConsoleBonus& bonus) { (bonus.*reset)(); }, command, owner);
    // run doesn't report whether it acted, so the bonus is tested again: without it nothing was
    // reset and the current screen stays.
    if (t.bonus && t.root) t.root->backToLobby();
}

} // namespace

// Handlers here mostly go through run, so an absent neighbour costs one log line naming the
// command and its owner. Arguments are handed on without a range check, except in slotWin.
void ConsoleCommands::addPlayerStateCommands(fw::ConsoleCore& console, const Target& t) {
    using H = fw::ConsoleHandler;

    // The steps are independent: an absent neighbour skips its own step and the later ones still
    // run, so one command can log several lines. The restart notice comes last, once the stores
    // have been cleared.
    console.addCommand("clearData", H::of<>([t] {
        // Adding the negated balance brings the coins to zero through the ordinary operation: a
        // balance of 250 becomes addCoins(-250). It runs before the player's record is emptied.
        if (t->economy) t->economy->addCoins(-t->economy->coinBalance(), "clear_data");
        run(*t, t->record, [](ConsolePlayerRecord& record) { record.clearPlayerObject(); }, "clearData",
            "the player save");
        run(*t, t->tutorial, [](ConsoleTutorial& tutorial) { tutorial.clearTutorialStore(); }, "clearData",
            "the tutorial");
        run(*t, t->root, [](ConsoleRootServices& root) { root.openRestartNotice(); }, "clearData",
            "the restart notice");
    }));
    console.addCommand("fps", H::of<>([t] {
        run(*t, t->root, [](ConsoleRootServices& root) { root.toggleFrameStats(); }, "fps", "the frame-rate overlay");
    }));
    console.addCommand("earnDailyBonus", H::of<>([t] {
        resetThenLobby(*t, &ConsoleBonus::forgetDailyBonus, "earnDailyBonus", "the daily bonus");
    }));
    console.addCommand("earnWeeklyBonus", H::of<>([t] {
        resetThenLobby(*t, &ConsoleBonus::earnWeeklyBonus, "earnWeeklyBonus", "the weekly bonus");
    }));
    console.addCommand("earnDailySpin", H::of<>([t] {
        resetThenLobby(*t, &ConsoleBonus::forgetDailySpin, "earnDailySpin", "the daily spin");
    }));
    // Builds the handler for a tournament command from its name and method. The name is kept as a
    // bare pointer for as long as the handler lives, so pass a string literal, not the c_str() of
    // a temporary.
    const auto tournament = [t](const char* command, void (ConsoleTournament::*act)()) {
        return H::of<>([t, command, act] {
            run(*t, t->tournament, [act](ConsoleTournament& tour) { (tour.*act)(); }, command, "the tournament");
        });
    };
    console.addCommand("clearTournament", tournament("clearTournament", &ConsoleTournament::clearTournament));
    console.addCommand("lastTournament", tournament("lastTournament", &ConsoleTournament::lastTournament));
    console.addCommand("extraRound", tournament("extraRound", &ConsoleTournament::extraRound));
    console.addCommand("discoDay", H::of<>([t] {
        run(*t, t->specialRooms, [](ConsoleSpecialRooms& rooms) { rooms.discoDay(); }, "discoDay", "the disco room");
        // The lobby is rebuilt only when it is the current screen, so running the command
        // elsewhere, in a round for example, doesn't pull the player out.
        if (t->specialRooms && t->root && t->root->lobbyCurrent()) t->root->backToLobby();
    }));
    console.addCommand("slotWin", H::of<std::int32_t, std::int32_t>([t](std::int32_t icon, std::int32_t payline) {
        // Both defaults are 0, so a run without arguments ends here, silently, and so does
        // "slotWin 3 0". Negative numbers pass through to the bonus.
        if (icon == 0 || payline == 0) return;
        run(*t, t->bonus, [icon, payline](ConsoleBonus& bonus) { bonus.slotWin(icon, payline); }, "slotWin",
            "the slot machine");
    }, std::int32_t{0}, std::int32_t{0}));
    // There is no default id here, unlike the other commands with arguments. The record, not this
    // handler, tells "all" from a single key.
    console.addCommand("resetTutorial", H::of<std::string>([t](std::string id) {
        // Capturing id by reference holds because run calls the lambda before it returns; an
        // action kept for later would need its own copy.
        run(*t, t->record, [&id](ConsolePlayerRecord& record) { record.resetTutorial(id); }, "resetTutorial",
            "the player save");
    }));
    console.addCommand("addMessages", H::of<std::int32_t>([t](std::int32_t amount) {
        run(*t, t->inbox, [amount](ConsoleInbox& inbox) { inbox.addMessages(amount); }, "addMessages", "the inbox");
    }, std::int32_t{1}));

    console.addCommand("makeTestUsers", H::of<std::int32_t>([t](std::int32_t amount) {
        run(*t, t->root, [amount](ConsoleRootServices& root) { root.makeTestUsers(amount); }, "makeTestUsers",
            "the test-user tool");
    }, std::int32_t{100}));
    console.addCommand("listTestUsers", H::of<>([t] {
        run(*t, t->root, [](ConsoleRootServices& root) { root.listTestUsers(); }, "listTestUsers", "the test-user tool");
    }));
    console.addCommand("deleteTestUsers", H::of<>([t] {
        run(*t, t->root, [](ConsoleRootServices& root) { root.deleteTestUsers(); }, "deleteTestUsers",
            "the test-user tool");
    }));
}

} // namespace bingo
