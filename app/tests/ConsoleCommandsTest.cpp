#include <gtest/gtest.h>

#include <filesystem>

#include <map>
#include <set>

#include "app/console/ConsoleCommands.h"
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
        // The rest writes what it was asked into one record, in order.
        t.log = [this](const std::string& line) { note("log " + line); };
        t.lose = [this] { note("lose"); };
        t.inGame = [this] { return inGame; };
        t.developerBuild = [this] { return developer; };
        t.activatePowerUp = [this](const std::string& id) { note("activate " + id); };
        t.coinBalance = [] { return 250LL; };
        t.ticketLog = [this](const std::string& reason, long long n) { note("ticketLog " + reason + " " + std::to_string(n)); };
        t.addXP = [this](long long xp) { note("xp " + std::to_string(xp)); };
        t.refreshTopBar = [this](const std::string& kind) { note("refresh " + kind); };
        t.collectionItems = [this](int room) { return items.count(room) ? items.at(room) : std::vector<std::string>{}; };
        t.ownedCount = [this](const std::string& key) { return owned[key]; };
        t.addCollection = [this](const std::string& key) { ++owned[key], note("add " + key); };
        t.refreshLobbyBoard = [this] { note("board"); };
        t.patternRoomId = [this] { return patternRoom; };
        t.puppyRoomId = [this] { return puppyRoom; };
        t.lastRoomCompleted = [] { return std::string("_5"); };
        t.saveLastRoomCompleted = [this](const std::string& text) { note("completed " + text); };
        t.megaCardDaub = [this](int n) { note("megaDaub " + std::to_string(n)); };
        t.setMegaCard = [this](int n) { note("megaCard " + std::to_string(n)); };
        t.completeMegaCardItems = [this] { note("megaItems"); };
        t.refreshMegaCardScreen = [this] { note("megaScreen"); };
        t.clearPlayerObject = [this] { note("clearObject"); };
        t.clearTutorialStore = [this] { note("clearTutorial"); };
        t.openRestartNotice = [this] { note("restartNotice"); };
        t.toggleFrameStats = [this] { note("frameStats"); };
        t.backToLobby = [this] { note("lobby"); };
        t.lobbyCurrent = [this] { return lobbyShown; };
        t.forgetDailyBonus = [this] { note("dailyBonus"); };
        t.earnWeeklyBonus = [this] { note("weeklyBonus"); };
        t.forgetDailySpin = [this] { note("dailySpin"); };
        t.clearTournament = [this] { note("clearTournament"); };
        t.lastTournament = [this] { note("lastTournament"); };
        t.extraRound = [this] { note("extraRound"); };
        t.discoDay = [this] { note("discoDay"); };
        t.slotWin = [this](int icon, int line) { note("slot " + std::to_string(icon) + " " + std::to_string(line)); };
        t.addMessages = [this](int n) { note("messages " + std::to_string(n)); };
        t.hideLoading = [this] { note("hideLoading"); };
        t.doReconnect = [this] { note("reconnect"); };
        t.makeTestUsers = [this](int n) { note("makeUsers " + std::to_string(n)); };
        t.listTestUsers = [this] { note("listUsers"); };
        t.deleteTestUsers = [this] { note("deleteUsers"); };
        ConsoleCommands::registerAll(core, t);
    }
    void note(std::string line) { record.push_back(std::move(line)); }
    std::set<int> cells(int card = 0) const { return daubed[card]; }
    rt::LocalStores stores{std::filesystem::path(BINGO_TEST_OUTPUT_DIR) / "console"};
    fw::ConsoleCore core{stores.store("history")};
    int cards = 2, taps = 0, tickets = 0;
    bool flip = false, blackout = false;
    std::set<int> daubed[4];
    std::vector<int> checks, blackoutChecks, rooms;
    std::vector<std::pair<long long, std::string>> coins;
    std::vector<std::pair<std::string, unsigned>> powerUps;
    std::vector<std::string> tutorials;
    std::vector<std::string> record;
    bool inGame = true, developer = true, lobbyShown = false;
    int patternRoom = 13, puppyRoom = 20;
    // Room 2 holds three items, the pattern room three, the puppies room
    // nine: two groups of four and one left over.
    std::map<int, std::vector<std::string>> items{
        {2, {"a", "b", "c"}},
        {13, {"p1", "p2", "p3"}},
        {20, {"d0", "d1", "d2", "d3", "d4", "d5", "d6", "d7", "d8"}}};
    std::map<std::string, long long> owned{{"a", 1}, {"p1", 2}, {"p2", 5}};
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

std::vector<std::string> times(int n, const std::string& line) { return std::vector<std::string>(static_cast<std::size_t>(n), line); }

std::vector<std::string> join(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

std::vector<std::string> megaDaubsDown() {
    std::vector<std::string> lines;
    for (int n = 75; n >= 1; --n) lines.push_back("megaDaub " + std::to_string(n));
    return lines;
}

std::vector<std::string> addEach(std::initializer_list<const char*> keys) {
    std::vector<std::string> lines;
    for (const char* key : keys) lines.push_back(std::string("add ") + key);
    return lines;
}

struct RecordCase {
    const char* line;
    std::vector<std::string> record;
};

class RecordCommands : public ::testing::TestWithParam<RecordCase> {};

TEST_P(RecordCommands, ReachTheirOwnersInOrder) {
    ConsoleWorld w;
    w.core.sayCommand(GetParam().line);
    EXPECT_EQ(w.record, GetParam().record) << GetParam().line;
}

INSTANTIATE_TEST_SUITE_P(
    ConsoleCommands, RecordCommands,
    ::testing::Values(
        RecordCase{"lose", {"lose"}},
        RecordCase{"addTickets", {"ticketLog doAddTickets(cheat) 5", "refresh Tickets"}},
        RecordCase{"addXP", {"xp 100", "refresh XP"}},
        RecordCase{"addPowerUp 2", {"refresh PowerUps"}},
        RecordCase{"activatePowerUp 3", {"activate randomizer"}},
        RecordCase{"activatePowerUp", {"activate single_cover"}},
        RecordCase{"activatePowerUp 9", {}},
        RecordCase{"clearData", {"clearObject", "clearTutorial", "restartNotice"}},
        RecordCase{"fps", {"frameStats"}},
        RecordCase{"earnDailyBonus", {"dailyBonus", "lobby"}},
        RecordCase{"earnWeeklyBonus", {"weeklyBonus", "lobby"}},
        RecordCase{"earnDailySpin", {"dailySpin", "lobby"}},
        RecordCase{"clearTournament", {"clearTournament"}},
        RecordCase{"lastTournament", {"lastTournament"}},
        RecordCase{"extraRound", {"extraRound"}},
        RecordCase{"discoDay", {"discoDay"}},
        RecordCase{"slotWin", {}},
        RecordCase{"slotWin 3", {}},
        RecordCase{"slotWin 3 2", {"slot 3 2"}},
        RecordCase{"addMessages", {"messages 1"}},
        RecordCase{"addMessages 4", {"messages 4"}},
        RecordCase{"doReconnect", {"hideLoading", "reconnect"}},
        RecordCase{"makeTestUsers", {"makeUsers 100"}},
        RecordCase{"makeTestUsers 3", {"makeUsers 3"}},
        RecordCase{"listTestUsers", {"listUsers"}},
        RecordCase{"deleteTestUsers", {"deleteUsers"}},
        RecordCase{"addCollection", {}},
        RecordCase{"addCollection x", {"add x", "board"}},
        RecordCase{"addAllCollections", {"board"}},
        RecordCase{"addAllCollections 2", {"add c", "add b", "board"}},
        RecordCase{"addAllCollectionsMinus 2 c", {"add b", "board"}},
        RecordCase{"addAllCollectionsMinus 2", {"add c", "add b", "board"}},
        RecordCase{"addCompletedCollection", {"completed _5_1"}},
        RecordCase{"addCompletedCollection 12", {"completed _5_12"}},
        RecordCase{"addPatternsById", times(3, "add p1")},
        RecordCase{"addPatternsById 2", {}},
        RecordCase{"addPatternsById 0", {}},
        RecordCase{"addPatternsById 4", {}},
        RecordCase{"addAllPatterns", join({times(5, "add p3"), times(3, "add p1"), {"board"}})},
        RecordCase{"addPuppiesById 0", addEach({"d0", "d1", "d2", "d3"})},
        RecordCase{"addPuppiesById", addEach({"d4", "d5", "d6", "d7"})},
        RecordCase{"addPuppiesById 2", {}},
        RecordCase{"addAllPuppies", join({addEach({"d4", "d5", "d6", "d7", "d0", "d1", "d2", "d3"}), {"board"}})},
        RecordCase{"addAllMegaCard", join({megaDaubsDown(), {"megaScreen"}})},
        RecordCase{"completeAllMegaCard", join({{"megaCard 18", "megaItems"}, megaDaubsDown(), {"megaScreen"}})}),
    [](const auto& param) {
        std::string name = param.param.line;
        for (char& ch : name)
            if (ch == ' ') ch = '_';
        return name + "_" + std::to_string(param.index);
    });

TEST(ConsoleCommands, ClearDataTakesEveryCoinAndLobbyResetsFollowOnlyWhereTheyShould) {
    ConsoleWorld w;
    w.core.sayCommand("clearData");
    EXPECT_EQ(w.coins, (std::vector<std::pair<long long, std::string>>{{-250, "clear_data"}}));
    ConsoleWorld lobby;
    lobby.lobbyShown = true;
    lobby.core.sayCommand("discoDay");
    EXPECT_EQ(lobby.record, (std::vector<std::string>{"discoDay", "lobby"})) << "a fresh lobby shows the disco day";
}

TEST(ConsoleCommands, PowerUpCheatNeedsADeveloperBuildAndTheInGameScreen) {
    ConsoleWorld release;
    release.developer = false;
    release.core.sayCommand("activatePowerUp 1");
    ConsoleWorld lobby;
    lobby.inGame = false;
    lobby.core.sayCommand("activatePowerUp 1");
    EXPECT_TRUE(release.record.empty());
    EXPECT_TRUE(lobby.record.empty());
}

TEST(ConsoleCommands, RoomsWithoutPatternsOrPuppiesGetNothing) {
    ConsoleWorld w;
    w.patternRoom = -1;
    w.puppyRoom = -1;
    for (const char* line : {"addPatternsById", "addPuppiesById 0"}) w.core.sayCommand(line);
    EXPECT_TRUE(w.record.empty());
    w.core.sayCommand("addAllPatterns");
    w.core.sayCommand("addAllPuppies");
    EXPECT_EQ(w.record, (std::vector<std::string>{"board", "board"}));
}

// Commands whose owner is missing say so in one line and change nothing.
TEST(ConsoleCommands, CommandsWithoutTheirOwnerLogOneLineEach) {
    rt::LocalStores stores{std::filesystem::path(BINGO_TEST_OUTPUT_DIR) / "console"};
    fw::ConsoleCore core{stores.store("history")};
    std::vector<std::string> lines;
    bingo::ConsoleTarget t;
    t.log = [&](const std::string& line) { lines.push_back(line); };
    ConsoleCommands::registerAll(core, t);
    const std::vector<std::string> commands{
        "lose",          "fps",            "earnDailyBonus",      "earnWeeklyBonus",       "earnDailySpin",
        "clearTournament", "lastTournament", "extraRound",        "discoDay",              "slotWin 1 1",
        "addMessages",   "makeTestUsers",  "listTestUsers",       "deleteTestUsers",       "addCollection k",
        "addAllCollections 1", "addAllCollectionsMinus 1 k", "addCompletedCollection", "addPatternsById",
        "addAllPatterns", "addPuppiesById", "addAllPuppies",      "addAllMegaCard",        "completeAllMegaCard",
        "doReconnect",   "resetTutorial all"};
    for (const auto& command : commands) {
        lines.clear();
        core.sayCommand(command);
        ASSERT_EQ(lines.size(), 1u) << command;
        const std::string word = command.substr(0, command.find(' '));
        EXPECT_EQ(lines[0].rfind(word + ": ", 0), 0u) << lines[0];
        EXPECT_NE(lines[0].find("is not part of this build"), std::string::npos) << lines[0];
    }
    lines.clear();
    core.sayCommand("clearData");
    EXPECT_EQ(lines.size(), 3u) << "the save, the tutorial and the notice each say so";
}

} // namespace
