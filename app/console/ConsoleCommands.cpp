/*
 * Enters the console commands that act on the running round and on the currencies, and holds the
 * helpers the other command groups share. registerAll moves the neighbours into one shared, const
 * target, lets four group methods enter their commands over it, then fills the history. The
 * handlers capture that shared pointer by value, so the neighbours live as long as a command does,
 * and they test the ones they need at each run. Where one is absent, a handler either ends quietly
 * or goes through run, which logs a line instead of acting.
 */
#include "app/console/ConsoleCommands.h"

#include "framework/dev/Dev.h"

namespace bingo {

// The position in this list is the index that activatePowerUp and addPowerUp take, 0 for
// single_cover up to 8 for double_xp, so reordering it changes what a typed number means.
const std::vector<std::string>& ConsoleCommands::powerUps() {
    static const std::vector<std::string> ids{"single_cover", "double_cover", "extra_color",
                                              "randomizer",   "instant_win",  "gift_box",
                                              "double_payout", "coins_reward", "double_xp"};
    return ids;
}

// These are plain strings, not tied to the registrations: renaming a command means changing its
// entry here too.
const std::vector<std::string>& ConsoleCommands::historySeed() {
    static const std::vector<std::string> lines{
        "clearData",    "fps",           "coins",          "earnDailyBonus", "earnWeeklyBonus", "earnDailySpin",
        "addCollection", "addAllCollections", "addXP",     "addTickets",     "addPowerUp",      "activatePowerUp",
        "clearTournament", "lastTournament", "extraRound", "addAllMegaCard", "completeAllMegaCard",
        "listTestUsers", "cornerBingo",   "columnBingo",    "diagonalBingo",  "nofill",          "play",
        "check",        "heartBingo",    "fillBingo",      "discoDay",       "slotWin",         "addPatternsById",
        "addAllPatterns", "doReconnect", "addPuppiesById", "addAllPuppies",  "daubAll",         "resetTutorial"};
    return lines;
}

void ConsoleCommands::log(const ConsoleTarget& t, const std::string& line) {
    // Calling an empty std::function throws, so the developer log takes the line when no sink was
    // set.
    if (t.log) t.log(line);
    else fw::Dev::log(line);
}

void ConsoleCommands::notInBuild(const ConsoleTarget& t, const std::string& command, const std::string& owner) {
    log(t, command + ": " + owner + " is not part of this build");
}

// Daubs the same cells on each card without asking whether they are covered. Cell numbers aren't
// checked here, so callers keep them from 0 to kCells - 1.
void ConsoleCommands::daubCells(const ConsoleTarget& t, const std::vector<int>& cells) {
    if (!t.round) return;
    const int cards = t.round->cardCount();
    for (int card = 0; card < cards; ++card)
        for (int cell : cells) t.round->daub(card, cell);
}

void ConsoleCommands::registerAll(fw::ConsoleCore& console, ConsoleNeighbours neighbours) {
    const Target t = std::make_shared<const ConsoleTarget>(std::move(neighbours));
    addRoundCommands(console, t);
    addCurrencyCommands(console, t);
    addCollectionCommands(console, t);
    addPlayerStateCommands(console, t);
    for (const auto& line : historySeed()) console.addCommandToHistory(line);
}

void ConsoleCommands::addRoundCommands(fw::ConsoleCore& console, const Target& t) {
    using H = fw::ConsoleHandler;
    // Asks the round afresh at each call and gives 0 without one, so loops bounded by it simply
    // don't run.
    const auto cards = [t] { return t->round ? t->round->cardCount() : 0; };

    console.addCommand("win", H::of<>([t, cards] {
        if (!t->round) return;
        // A blackout room needs all 25 cells. Elsewhere cells 0 to 4 are enough, which is the
        // first column in columnBingo's numbering.
        const bool blackout = t->round->blackoutRoom();
        for (int card = 0; card < cards(); ++card)
            for (int cell = 0; cell < (blackout ? kCells : 5); ++cell)
                if (!t->round->covered(card, cell)) t->round->daub(card, cell);
    }));
    console.addCommand("lose", H::of<>([t] {
        run(*t, t->root, [](ConsoleRootServices& root) { root.lose(); }, "lose", "the level flow");
    }));
    console.addCommand("activatePowerUp", H::of<std::uint32_t>([t](std::uint32_t index) {
        if (!t->root || !t->root->developerBuild()) return;
        // The index is unsigned, so only the upper end needs a test: with nine ids, 8 is the last
        // accepted and 9 is refused.
        if (!t->round || !t->round->inGame() || index >= powerUps().size()) return;
        const std::string id = powerUps()[index];
        run(*t, t->powerUps, [&id](ConsolePowerUps& room) { room.activatePowerUp(id); }, "activatePowerUp",
            "the live room");
    }, std::uint32_t{0}));
    console.addCommand("cornerBingo", H::of<>([t] { daubCells(*t, {0, 4, 20, 24}); }));
    console.addCommand("columnBingo", H::of<std::int32_t>([t](std::int32_t column) {
        if (column < 1 || column > 5) return;
        std::vector<int> cells;
        // Cells are numbered down the columns, five to each, and the typed column counts from 1:
        // column 3 gives 10, 11, 12, 13 and 14.
        for (int row = 0; row < 5; ++row) cells.push_back((column - 1) * 5 + row);
        daubCells(*t, cells);
    }, std::int32_t{1}));
    console.addCommand("diagonalBingo", H::of<>([t, cards] {
        if (!t->round) return;
        for (int card = 0; card < cards(); ++card) {
            // The diagonal is drawn separately for each card, and is the first one when there is
            // no root to flip the coin. Cell 12, the centre both diagonals share, is in neither
            // list.
            const bool first = !t->root || t->root->coinFlip();
            for (int cell : first ? std::vector<int>{0, 6, 18, 24} : std::vector<int>{4, 8, 16, 20})
                t->round->daub(card, cell);
        }
    }));
    console.addCommand("nofill", H::of<std::int32_t>([t, cards](std::int32_t keep) {
        // The cell to leave open is counted from 1, so 13 spares cell 12. A spared cell that was
        // already covered stays covered.
        if (keep < 1 || keep > kCells || !t->round) return;
        for (int card = 0; card < cards(); ++card)
            for (int cell = 0; cell < kCells; ++cell)
                if (cell != keep - 1 && !t->round->covered(card, cell)) t->round->daub(card, cell);
    }, std::int32_t{1}));
    console.addCommand("check", H::of<std::int32_t>([t, cards](std::int32_t card) {
        // Without a round cards() is 0 and no number passes, so this range test also guards the
        // use of the round. A typed 1 becomes card 0.
        if (card >= 1 && card <= cards()) t->round->checkBingo(card - 1);
    }, std::int32_t{1}));
    console.addCommand("heartBingo", H::of<>([t] {
        // Read by columns of five, the heart is rows 2-3, 1-4, 2-5, 1-4 and 2-3.
        daubCells(*t, {1, 2, 5, 6, 7, 8, 11, 12, 13, 14, 15, 16, 17, 18, 21, 22});
    }));
    console.addCommand("fillBingo", H::of<>([t] {
        std::vector<int> all;
        for (int cell = 0; cell < kCells; ++cell) all.push_back(cell);
        daubCells(*t, all);
    }));
    // Unlike fillBingo, this goes through tap, the player's own hover and click, rather than
    // covering the cells directly.
    console.addCommand("daubAll", H::of<>([t, cards] {
        if (!t->round) return;
        for (int card = 0; card < cards(); ++card)
            for (int cell = 0; cell < kCells; ++cell) t->round->tap(card, cell);
    }));
    console.addCommand("play", H::of<std::int32_t>([t](std::int32_t room) {
        if (t->root) t->root->playRoom(room);
    }, std::int32_t{1}));
    console.addCommand("doReconnect", H::of<>([t] {
        // The overlay is hidden even when the economy is absent and the reconnect itself only logs
        // a line.
        if (t->root) t->root->hideLoading();
        run(*t, t->economy, [](ConsoleEconomy& economy) { economy.doReconnect(); }, "doReconnect", "the session room");
    }));
}

void ConsoleCommands::addCurrencyCommands(fw::ConsoleCore& console, const Target& t) {
    using H = fw::ConsoleHandler;
    const auto refresh = [t](const std::string& kind) {
        if (t->root) t->root->refreshTopBar(kind);
    };
    console.addCommand("payAnswer", H::of<std::string>([t](std::string answer) {
        // The match is exact and case matters, so "Completed" is refused.
        if (answer != "completed" && answer != "initiated" && answer != "cancelled") {
            if (t->log) t->log("payAnswer: completed, initiated or cancelled");
            return;
        }
        if (t->payments) t->payments->payAnswer(answer);
    }, std::string("completed")));
    console.addCommand("money", H::of<std::int32_t>([t](std::int32_t amount) {
        if (t->economy) t->economy->addCoins(amount, "cheat");
    }, std::int32_t{10000}));
    console.addCommand("coins", H::of<std::int32_t>([t](std::int32_t amount) {
        if (!t->economy) return;
        // The amount is added in five separate calls, so "coins 10" adds 50 in all.
        for (int i = 0; i < 5; ++i) t->economy->addCoins(amount, "test");
        // Card 0 is checked only when the round has at least one card.
        if (t->round && t->round->cardCount() > 0) t->round->checkBingoBlackout(0);
    }, std::int32_t{1}));
    console.addCommand("addXP", H::of<std::int32_t>([t, refresh](std::int32_t xp) {
        // Leaving here also skips the redraw, so the top bar is refreshed only after XP was added.
        if (!t->economy) return;
        t->economy->addXP(xp);
        refresh("XP");
    }, std::int32_t{100}));
    console.addCommand("addTickets", H::of<std::int32_t>([t, refresh](std::int32_t tickets) {
        if (!t->economy) return;
        t->economy->addTickets(tickets);
        t->economy->ticketLog("doAddTickets(cheat)", tickets);
        refresh("Tickets");
    }, std::int32_t{5}));
    console.addCommand("addPowerUp", H::of<std::uint32_t, std::uint32_t>([t, refresh](std::uint32_t index,
                                                                                       std::uint32_t amount) {
        // The bound is tested before the list is read, since operator[] doesn't check it. Index 8
        // with amount 3 adds three double_xp.
        if (index >= powerUps().size() || !t->economy) return;
        t->economy->addPowerUp(powerUps()[index], amount);
        refresh("PowerUps");
    }, std::uint32_t{0}, std::uint32_t{1}));
}

} // namespace bingo
