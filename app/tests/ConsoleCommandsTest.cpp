#include <gtest/gtest.h>

#include <set>

#include "app/ConsoleCommands.h"
#include "runtime/store/LocalStores.h"

namespace {

using bingo::ConsoleCommands;

// Two cards of 25 cells and a ledger of what the commands changed.
struct ConsoleWorld {
    ConsoleWorld() {
        bingo::ConsoleTarget t;
        t.cardCount = [this] { return cards; };
        t.covered = [this](int card, int cell) { return daubed[card].count(cell) > 0; };
        t.daub = [this](int card, int cell) { daubed[card].insert(cell); };
        t.tap = [this](int card, int cell) { ++taps, daubed[card].insert(cell); };
        t.coinFlip = [this] { return flip = !flip; };
        t.checkBingo = [this](int card) { checks.push_back(card); };
        t.checkBingoBlackout = [this](int card) { blackoutChecks.push_back(card); };
        t.blackoutRoom = [this] { return blackout; };
        t.addCoins = [this](long long amount, const std::string& reason) { coins.emplace_back(amount, reason); };
        t.addTickets = [this](long long n) { tickets += n; };
        t.addPowerUp = [this](const std::string& id, unsigned n) { powerUps.emplace_back(id, n); };
        t.playRoom = [this](int room) { rooms.push_back(room); };
        t.resetTutorial = [this](const std::string& id) { tutorials.push_back(id); };
        ConsoleCommands::registerAll(core, t);
    }
    std::set<int> cells(int card = 0) const { return daubed[card]; }
    rt::LocalStores stores;
    fw::ConsoleCore core{stores.store("history")};
    int cards = 2, taps = 0, tickets = 0;
    bool flip = false, blackout = false;
    std::set<int> daubed[4];
    std::vector<int> checks, blackoutChecks, rooms;
    std::vector<std::pair<long long, std::string>> coins;
    std::vector<std::pair<std::string, unsigned>> powerUps;
    std::vector<std::string> tutorials;
};

std::set<int> range(int from, int to) {
    std::set<int> s;
    for (int i = from; i <= to; ++i) s.insert(i);
    return s;
}

struct CardCase {
    const char* line;
    std::set<int> daubed;
};

class CardCommands : public ::testing::TestWithParam<CardCase> {};

TEST_P(CardCommands, DaubTheirCellsOnEveryCard) {
    ConsoleWorld w;
    w.core.sayCommand(GetParam().line);
    EXPECT_EQ(w.cells(0), GetParam().daubed) << GetParam().line;
    EXPECT_EQ(w.cells(1), GetParam().daubed) << GetParam().line;
}

INSTANTIATE_TEST_SUITE_P(
    ConsoleCommands, CardCommands,
    ::testing::Values(CardCase{"cornerBingo", {0, 4, 20, 24}}, CardCase{"columnBingo", range(0, 4)},
                      CardCase{"columnBingo 3", range(10, 14)}, CardCase{"columnBingo 6", {}},
                      CardCase{"nofill 0", {}}, CardCase{"nofill 26", {}},
                      CardCase{"heartBingo", {1, 2, 5, 6, 7, 8, 11, 12, 13, 14, 15, 16, 17, 18, 21, 22}},
                      CardCase{"fillBingo", range(0, 24)}, CardCase{"win", range(0, 4)}),
    [](const auto& param) {
        std::string name = param.param.line;
        for (char& ch : name)
            if (ch == ' ') ch = '_';
        return name + "_" + std::to_string(param.index);
    });

TEST(ConsoleCommands, NofillLeavesOneCellAndDiagonalsNeverTouchTheCentre) {
    ConsoleWorld w;
    w.core.sayCommand("nofill 13");
    auto all = range(0, 24);
    all.erase(12);
    EXPECT_EQ(w.cells(0), all);
    ConsoleWorld d;
    d.cards = 4;
    d.core.sayCommand("diagonalBingo");
    for (int card = 0; card < 4; ++card) {
        EXPECT_EQ(d.cells(card).count(12), 0u);
        EXPECT_EQ(d.cells(card).size(), 4u);
    }
    EXPECT_NE(d.cells(0), d.cells(1)) << "each card draws its own diagonal";
}

TEST(ConsoleCommands, CurrencyAndRoomCommandsUseTheirDefaultsAndBounds) {
    ConsoleWorld w;
    w.core.sayCommand("money");
    w.core.sayCommand("coins 7");
    w.core.sayCommand("addTickets");
    w.core.sayCommand("addPowerUp 8 3");
    w.core.sayCommand("addPowerUp 9 3");
    w.core.sayCommand("play");
    w.core.sayCommand("check 2");
    w.core.sayCommand("check 3");
    w.core.sayCommand("resetTutorial");
    w.core.sayCommand("resetTutorial all");
    ASSERT_EQ(w.coins.size(), 6u);
    EXPECT_EQ(w.coins[0], std::make_pair(10000LL, std::string("cheat")));
    long long sum = 0;
    for (std::size_t i = 1; i < 6; ++i) {
        sum += w.coins[i].first;
        EXPECT_EQ(w.coins[i].second, "test");
    }
    EXPECT_EQ(sum, 35);
    EXPECT_EQ(w.blackoutChecks, std::vector<int>{0});
    EXPECT_EQ(w.tickets, 5);
    EXPECT_EQ(w.powerUps, (std::vector<std::pair<std::string, unsigned>>{{"double_xp", 3}}));
    EXPECT_EQ(w.rooms, std::vector<int>{1});
    EXPECT_EQ(w.checks, std::vector<int>{1});
    EXPECT_EQ(w.tutorials, std::vector<std::string>{"all"}) << "no word: nothing runs";
}

TEST(ConsoleCommands, CardCommandsWithoutCardsDoNothingAndTheHistoryHoldsTheNewestSeedLines) {
    ConsoleWorld w;
    w.cards = 0;
    for (const char* line : {"fillBingo", "daubAll", "win", "check", "coins 1"}) w.core.sayCommand(line);
    EXPECT_TRUE(w.cells(0).empty());
    EXPECT_EQ(w.taps, 0);
    EXPECT_TRUE(w.checks.empty());
    EXPECT_TRUE(w.blackoutChecks.empty());
    ConsoleWorld fresh;
    const auto history = fresh.core.history();
    ASSERT_EQ(history.size(), fw::ConsoleCore::kHistoryMax);
    EXPECT_EQ(history.front(), "addPowerUp");
    EXPECT_EQ(history.back(), "resetTutorial");
}

} // namespace
