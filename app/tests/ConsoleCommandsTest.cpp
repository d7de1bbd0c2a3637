/*
 * Runs console command lines through a real console core and checks what they change in the game
 * around them. ConsoleCommands::registerAll puts the commands on the core with a set of
 * neighbours; sayCommand runs a line, the commands call LedgerNeighbours, and that writes into a
 * plain ConsoleLedger which the test compares. ConsoleWorld ties these together, and a fresh world
 * starts from a fresh ledger. Two tables of cases cover the cells daubed and the ordered calls.
 * The later tests leave neighbours out and check the logged line or the wiring entry that reports
 * it.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>

#include "app/console/ConsoleCommands.h"
#include "app/console/ConsoleModule.h"
#include "app/tests/ModuleNeighboursCheck.h"
#include "runtime/core/Wiring.h"
#include "runtime/store/LocalStores.h"

namespace {

using bingo::ConsoleCommands;

// Two cards of 25 cells and a ledger of what the commands changed.
struct ConsoleLedger {
    void note(std::string line) { record.push_back(std::move(line)); }
    // Hands out a copy, so a test can compare it freely. The card index is zero-based and must
    // stay below the four sets held in daubed.
    std::set<int> cells(int card = 0) const { return daubed[card]; }
    int cards = 2, taps = 0, tickets = 0;
    bool flip = false, blackout = false;
    // Four sets, because the diagonal test raises cards to 4; a test with more cards would index
    // past the end.
    std::set<int> daubed[4];
    std::vector<int> checks, blackoutChecks, rooms;
    std::vector<std::pair<long long, std::string>> coins;
    std::vector<std::pair<std::string, unsigned>> powerUps;
    std::vector<std::string> tutorials;
    // The calls that go through note, in the order they came. Daubs, taps, checks, coin amounts,
    // ticket counts, power-ups, rooms and tutorial resets have their own fields, so a command that
    // does nothing but those leaves this list empty.
    std::vector<std::string> record;
    // With these defaults the power-up cheat is allowed and discoDay does not go back to the
    // lobby; single tests flip one flag to see the other branch.
    bool inGame = true, developer = true, lobbyShown = false;
    // Both numbers must be keys of items below, or the pattern and puppy commands find nothing to
    // add. A test sets them to -1 for a game without such rooms.
    int patternRoom = 13, puppyRoom = 20;
    // Room 2 holds three items, the pattern room three, the puppies room
    // nine: two groups of four and one left over.
    std::map<int, std::vector<std::string>> items{
        {2, {"a", "b", "c"}},
        {13, {"p1", "p2", "p3"}},
        {20, {"d0", "d1", "d2", "d3", "d4", "d5", "d6", "d7", "d8"}}};
    // Counts chosen to steer the bulk commands: "a" is already held, so filling room 2 skips it;
    // "p1" at 2 needs three more to reach five, and "p2" at 5 needs none. Keys not named here
    // count as zero.
    std::map<std::string, long long> owned{{"a", 1}, {"p1", 2}, {"p2", 5}};
};

// Every neighbour the commands reach but the payment desk, over one ledger:
// the cards' and currencies' own counts, the rest one record in order.
class LedgerNeighbours final : public bingo::ConsoleRound,
                               public bingo::ConsolePowerUps,
                               public bingo::ConsoleEconomy,
                               public bingo::ConsoleCollections,
                               public bingo::ConsoleMegaCard,
                               public bingo::ConsoleSpecialRooms,
                               public bingo::ConsoleTournament,
                               public bingo::ConsoleBonus,
                               public bingo::ConsolePlayerRecord,
                               public bingo::ConsoleTutorial,
                               public bingo::ConsoleInbox,
                               public bingo::ConsoleRootServices {
public:
    // Keeps a reference, not a copy, so the ledger must outlive this object and whatever shares
    // it.
    explicit LedgerNeighbours(ConsoleLedger& ledger) : w(ledger) {}

    int cardCount() override { return w.cards; }
    bool covered(int card, int cell) override { return w.daubed[card].count(cell) > 0; }
    void daub(int card, int cell) override { w.daubed[card].insert(cell); }
    // Leaves the same mark as daub but also counts the tap, so a test can tell whether a command
    // went through the tap path.
    void tap(int card, int cell) override { ++w.taps, w.daubed[card].insert(cell); }
    void checkBingo(int card) override { w.checks.push_back(card); }
    void checkBingoBlackout(int card) override { w.blackoutChecks.push_back(card); }
    bool blackoutRoom() override { return w.blackout; }
    bool inGame() override { return w.inGame; }
    void activatePowerUp(const std::string& id) override { w.note("activate " + id); }

    // A fixed balance that addCoins does not change: clearData has to take exactly these 250
    // coins, which shows as an entry of -250.
    long long coinBalance() override { return 250LL; }
    void addCoins(long long amount, const std::string& reason) override { w.coins.emplace_back(amount, reason); }
    void addTickets(long long n) override { w.tickets += static_cast<int>(n); }
    void ticketLog(const std::string& reason, long long n) override {
        w.note("ticketLog " + reason + " " + std::to_string(n));
    }
    void addXP(long long xp) override { w.note("xp " + std::to_string(xp)); }
    void addPowerUp(const std::string& id, unsigned n) override { w.powerUps.emplace_back(id, n); }
    void doReconnect() override { w.note("reconnect"); }

    // A room without an entry, -1 included, yields an empty list instead of the exception that
    // at() would throw.
    std::vector<std::string> collectionItems(int room) override {
        return w.items.count(room) ? w.items.at(room) : std::vector<std::string>{};
    }
    // The subscript creates a zero entry for an unknown key, so "b" and "c" read as not owned.
    long long ownedCount(const std::string& key) override { return w.owned[key]; }
    // Raises the count as well as noting the call, so a command that reads ownedCount again
    // between two adds sees its own progress.
    void addCollection(const std::string& key) override { ++w.owned[key], w.note("add " + key); }
    int patternRoomId() override { return w.patternRoom; }
    int puppyRoomId() override { return w.puppyRoom; }
    // The stored text that addCompletedCollection extends: "_5" plus room 12 is saved as "_5_12".
    std::string lastRoomCompleted() override { return "_5"; }
    void saveLastRoomCompleted(const std::string& text) override { w.note("completed " + text); }
    void megaCardDaub(int n) override { w.note("megaDaub " + std::to_string(n)); }
    void setMegaCard(int n) override { w.note("megaCard " + std::to_string(n)); }
    void completeMegaCardItems() override { w.note("megaItems"); }

    void discoDay() override { w.note("discoDay"); }
    void refreshMegaCardScreen() override { w.note("megaScreen"); }
    void clearTournament() override { w.note("clearTournament"); }
    void lastTournament() override { w.note("lastTournament"); }
    void extraRound() override { w.note("extraRound"); }
    void forgetDailyBonus() override { w.note("dailyBonus"); }
    void earnWeeklyBonus() override { w.note("weeklyBonus"); }
    void forgetDailySpin() override { w.note("dailySpin"); }
    void slotWin(int icon, int line) override { w.note("slot " + std::to_string(icon) + " " + std::to_string(line)); }

    void clearPlayerObject() override { w.note("clearObject"); }
    void resetTutorial(const std::string& id) override { w.tutorials.push_back(id); }
    void clearTutorialStore() override { w.note("clearTutorial"); }
    void addMessages(int n) override { w.note("messages " + std::to_string(n)); }

    // Alternates from true, the ledger's flip starting as false, instead of drawing at random. Two
    // flips in a row therefore differ, which is what lets the diagonal test expect different cells
    // on cards 0 and 1 on each run.
    bool coinFlip() override { return w.flip = !w.flip; }
    void lose() override { w.note("lose"); }
    bool developerBuild() override { return w.developer; }
    void refreshTopBar(const std::string& kind) override { w.note("refresh " + kind); }
    void refreshLobbyBoard() override { w.note("board"); }
    void openRestartNotice() override { w.note("restartNotice"); }
    void toggleFrameStats() override { w.note("frameStats"); }
    void backToLobby() override { w.note("lobby"); }
    bool lobbyCurrent() override { return w.lobbyShown; }
    void playRoom(int room) override { w.rooms.push_back(room); }
    void hideLoading() override { w.note("hideLoading"); }
    void makeTestUsers(int n) override { w.note("makeUsers " + std::to_string(n)); }
    void listTestUsers() override { w.note("listUsers"); }
    void deleteTestUsers() override { w.note("deleteUsers"); }

private:
    ConsoleLedger& w;
};

// Every neighbour filled from one object but the payment desk.
bingo::ConsoleNeighbours everyNeighbour(const std::shared_ptr<LedgerNeighbours>& all) {
    // One object stands behind all these slots, so calls to different neighbours land in one
    // record and their order across neighbours can be checked. The payments slot stays empty here;
    // a test that needs a full set has to fill it itself.
    bingo::ConsoleNeighbours n;
    n.round = all;
    n.powerUps = all;
    n.economy = all;
    n.collections = all;
    n.megaCard = all;
    n.specialRooms = all;
    n.tournament = all;
    n.bonus = all;
    n.record = all;
    n.tutorial = all;
    n.inbox = all;
    n.root = all;
    return n;
}

// The ledger is the base class, so it is complete before any member is built on it. The neighbours
// and the log function both point back into this object, so a world must stay where it was made
// and not be copied.
struct ConsoleWorld : ConsoleLedger {
    ConsoleWorld() {
        bingo::ConsoleNeighbours n = everyNeighbour(neighbours);
        n.log = [this](const std::string& line) { note("log " + line); };
        ConsoleCommands::registerAll(core, std::move(n));
    }
    std::shared_ptr<LedgerNeighbours> neighbours = std::make_shared<LedgerNeighbours>(*this);
    // Must be declared before core, whose initializer takes a store from it. Members are destroyed
    // in reverse, so the core and its commands also go before the stores.
    rt::LocalStores stores{std::filesystem::path(BINGO_TEST_OUTPUT_DIR) / "console"};
    fw::ConsoleCore core{stores.store("history")};
};

// Both ends belong to the set: range(0, 4) is the five cells of the first column.
std::set<int> range(int from, int to) {
    std::set<int> s;
    for (int i = from; i <= to; ++i) s.insert(i);
    return s;
}

// A command line and the zero-based cells it must leave daubed. Cells run down the columns, five
// to a column, so cell 12 is the centre and 0, 4, 20 and 24 are the corners.
struct CardCase {
    const char* line;
    std::set<int> daubed;
};

class CardCommands : public ::testing::TestWithParam<CardCase> {};

// Compares whole sets, so a stray extra cell fails as well as a missing one. Both cards are
// checked because a command that served card 0 alone would otherwise pass.
TEST_P(CardCommands, DaubTheirCellsOnEveryCard) {
    ConsoleWorld w;
    w.core.sayCommand(GetParam().line);
    EXPECT_EQ(w.cells(0), GetParam().daubed) << GetParam().line;
    EXPECT_EQ(w.cells(1), GetParam().daubed) << GetParam().line;
}

// Arguments count from one while cells count from zero: columnBingo 3 starts at (3 - 1) * 5 = 10
// and covers 10 to 14. Without an argument the first column is taken. Column 6 and nofill 0 or 26
// lie outside their ranges and must leave the cards untouched rather than be clamped.
INSTANTIATE_TEST_SUITE_P(
    ConsoleCommands, CardCommands,
    ::testing::Values(CardCase{"cornerBingo", {0, 4, 20, 24}}, CardCase{"columnBingo", range(0, 4)},
                      CardCase{"columnBingo 3", range(10, 14)}, CardCase{"columnBingo 6", {}},
                      CardCase{"nofill 0", {}}, CardCase{"nofill 26", {}},
                      CardCase{"heartBingo", {1, 2, 5, 6, 7, 8, 11, 12, 13, 14, 15, 16, 17, 18, 21, 22}},
                      CardCase{"fillBingo", range(0, 24)}, CardCase{"win", range(0, 4)}),
    [](const auto& param) {
        // Test names in gtest may hold letters, digits and underscores but no spaces. The index at
        // the end keeps names unique even if a line appears twice in the table.
        std::string name = param.param.line;
        for (char& ch : name)
            if (ch == ' ') ch = '_';
        return name + "_" + std::to_string(param.index);
    });

TEST(ConsoleCommands, NofillLeavesOneCellAndDiagonalsNeverTouchTheCentre) {
    ConsoleWorld w;
    // The argument counts from one, so 13 leaves out cell 12.
    w.core.sayCommand("nofill 13");
    auto all = range(0, 24);
    all.erase(12);
    EXPECT_EQ(w.cells(0), all);
    ConsoleWorld d;
    d.cards = 4;
    d.core.sayCommand("diagonalBingo");
    for (int card = 0; card < 4; ++card) {
        // A diagonal has five cells and the centre is one of them, which leaves four. By the
        // column numbering they are 0, 6, 18, 24 or 4, 8, 16, 20; the test accepts either but
        // wants cards 0 and 1 to differ.
        EXPECT_EQ(d.cells(card).count(12), 0u);
        EXPECT_EQ(d.cells(card).size(), 4u);
    }
    EXPECT_NE(d.cells(0), d.cells(1)) << "each card draws its own diagonal";
}

TEST(ConsoleCommands, CurrencyAndRoomCommandsUseTheirDefaultsAndBounds) {
    // One world takes all ten lines, so the totals below are sums over the run. The lines pair an
    // accepted value with a refused one: power-up 8 is the last that is given and 9 adds nothing;
    // check 2 reaches card index 1, while check 3 finds no third card.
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
    // "money" makes one entry of 10,000 and "coins 7" makes five more. The loop checks their
    // total, 5 * 7 = 35, and their reason, not how the amount is split among them.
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

// With no cards the commands must not touch any card index, not even card 0, so the cells, the
// taps and both kinds of check stay empty. The second world has run no command, so what its
// history holds at both ends comes from the seed lines.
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

// Repeats one expected entry. Patterns are topped up to five copies, so "p1", held twice, needs
// times(3, "add p1").
std::vector<std::string> times(int n, const std::string& line) { return std::vector<std::string>(static_cast<std::size_t>(n), line); }

std::vector<std::string> join(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The mega card's 75 numbers are daubed from the highest to the lowest, so the expected lines
// count down too.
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

// A command line and the full list of noted calls it must cause, in order; an empty list means
// that nothing noted may happen.
struct RecordCase {
    const char* line;
    std::vector<std::string> record;
};

class RecordCommands : public ::testing::TestWithParam<RecordCase> {};

// Compares the whole record, so an extra call or a swapped pair fails. For example, doReconnect
// must hide the loading overlay before it reconnects.
TEST_P(RecordCommands, ReachTheirOwnersInOrder) {
    ConsoleWorld w;
    w.core.sayCommand(GetParam().line);
    EXPECT_EQ(w.record, GetParam().record) << GetParam().line;
}

// Bulk adds go from the last item to the first, skip what is held and end with one board refresh:
// room 2 gives c, then b, and passes over a. Patterns are numbered from one, so 0 and 4 add
// nothing; 2 adds nothing because "p2" already has five. Puppies go in groups of four numbered
// from zero: group 0 is d0 to d3, group 1, the default, is d4 to d7, and group 2 has only d8 left,
// so it is refused.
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

// The coin change is kept outside the record, so the table above cannot see it and this test does.
// The second world has the lobby on screen, where discoDay must also go back to the lobby; the
// table's case covers the other branch, with no such call.
TEST(ConsoleCommands, ClearDataTakesEveryCoinAndLobbyResetsFollowOnlyWhereTheyShould) {
    ConsoleWorld w;
    w.core.sayCommand("clearData");
    EXPECT_EQ(w.coins, (std::vector<std::pair<long long, std::string>>{{-250, "clear_data"}}));
    ConsoleWorld lobby;
    lobby.lobbyShown = true;
    lobby.core.sayCommand("discoDay");
    EXPECT_EQ(lobby.record, (std::vector<std::string>{"discoDay", "lobby"})) << "a fresh lobby shows the disco day";
}

// Each world fails just one of the two conditions while the other holds, so dropping either check
// from the command would be noticed.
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

// The commands for a single pattern or group do nothing at all without a room, while the two bulk
// commands add nothing but still refresh the board once each.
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
    bingo::ConsoleNeighbours n;
    n.log = [&](const std::string& line) { lines.push_back(line); };
    ConsoleCommands::registerAll(core, std::move(n));
    // Arguments are given where a command would stop early without them: slotWin needs two
    // numbers, and addCollection and resetTutorial need a word. Otherwise the missing owner might
    // not be reached.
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
        // For a line without a space find gives npos, and substr then takes the whole line.
        // Searching with rfind from position 0 accepts a match at the very start only, so the
        // logged line must open with the command's own name.
        const std::string word = command.substr(0, command.find(' '));
        EXPECT_EQ(lines[0].rfind(word + ": ", 0), 0u) << lines[0];
        EXPECT_NE(lines[0].find("is not part of this build"), std::string::npos) << lines[0];
    }
    // clearData has several owners and must go on after the first one is missing, so it logs more
    // than one line. The economy is missing too, but the count of three holds no line for it.
    lines.clear();
    core.sayCommand("clearData");
    EXPECT_EQ(lines.size(), 3u) << "the save, the tutorial and the notice each say so";
}

// The commands' wiring check names each neighbour left out that this build
// should have, while the commands live: a developer build's cheats only in
// a build that compiles them in, the tournament's only in a developer run.
struct MissingCase {
    // The slot's name as the wiring check prints it, after "console neighbours: ".
    const char* name;
    // A plain function pointer, which the table's lambdas convert to because they capture nothing.
    void (*leaveOut)(bingo::ConsoleNeighbours&);
    bool developerCheats, developerRun;
    bool listed;
};

class MissingNeighbours : public ::testing::TestWithParam<MissingCase> {};

// Fills the payments slot that everyNeighbour leaves empty, so that a set can be complete before
// one neighbour is taken out.
struct NoDesk final : bingo::ConsolePayments {
    void payAnswer(const std::string&) override {}
};

TEST_P(MissingNeighbours, AreListedByNameWhileTheCommandsLive) {
    const MissingCase& c = GetParam();
    ConsoleLedger ledger;
    bingo::ConsoleNeighbours n = everyNeighbour(std::make_shared<LedgerNeighbours>(ledger));
    n.payments = std::make_shared<NoDesk>();
    n.developerCheats = c.developerCheats;
    n.developerRun = c.developerRun;
    // The starting set must report nothing, or the exact comparison after leaveOut could not pin
    // the result on the one slot emptied.
    EXPECT_TRUE(n.missingSlots().empty()) << "every neighbour set";
    c.leaveOut(n);
    const std::string slot = std::string("console neighbours: ") + c.name;
    EXPECT_EQ(n.missingSlots(), c.listed ? std::vector<std::string>{slot} : std::vector<std::string>{}) << c.name;
    // Reads the process-wide list of empty slots and looks for this one name, so entries from
    // elsewhere do not disturb the result.
    const auto reported = [&] {
        const auto slots = rt::Wiring::emptySlots();
        return std::count(slots.begin(), slots.end(), slot) > 0;
    };
    {
        rt::LocalStores stores{std::filesystem::path(BINGO_TEST_OUTPUT_DIR) / "console"};
        fw::ConsoleCore core{stores.store("history")};
        // Passes n without moving it, so the set lives on past this block. The entry therefore has
        // to disappear with the core and its commands, not with the neighbours.
        ConsoleCommands::registerAll(core, n);
        EXPECT_EQ(reported(), c.listed) << c.name;
    }
    EXPECT_FALSE(reported()) << c.name << ": the commands are gone";
}

using N = bingo::ConsoleNeighbours;

// Neighbours that depend on the build appear twice, each time with just one flag set. Power-ups,
// the mega card and the bonus are expected under developerCheats and ignored under developerRun
// alone; the tournament is the reverse. The others are listed with both flags off.
INSTANTIATE_TEST_SUITE_P(
    ConsoleCommands, MissingNeighbours,
    ::testing::Values(MissingCase{"round", [](N& n) { n.round.reset(); }, false, false, true},
                      MissingCase{"economy", [](N& n) { n.economy.reset(); }, false, false, true},
                      MissingCase{"payments", [](N& n) { n.payments.reset(); }, false, false, true},
                      MissingCase{"collections", [](N& n) { n.collections.reset(); }, false, false, true},
                      MissingCase{"specialRooms", [](N& n) { n.specialRooms.reset(); }, false, false, true},
                      MissingCase{"record", [](N& n) { n.record.reset(); }, false, false, true},
                      MissingCase{"tutorial", [](N& n) { n.tutorial.reset(); }, false, false, true},
                      MissingCase{"root", [](N& n) { n.root.reset(); }, false, false, true},
                      MissingCase{"powerUps", [](N& n) { n.powerUps.reset(); }, true, false, true},
                      MissingCase{"powerUps", [](N& n) { n.powerUps.reset(); }, false, true, false},
                      MissingCase{"megaCard", [](N& n) { n.megaCard.reset(); }, true, false, true},
                      MissingCase{"megaCard", [](N& n) { n.megaCard.reset(); }, false, true, false},
                      MissingCase{"bonus", [](N& n) { n.bonus.reset(); }, true, false, true},
                      MissingCase{"bonus", [](N& n) { n.bonus.reset(); }, false, true, false},
                      MissingCase{"tournament", [](N& n) { n.tournament.reset(); }, false, true, true},
                      MissingCase{"tournament", [](N& n) { n.tournament.reset(); }, true, false, false},
                      MissingCase{"inbox", [](N& n) { n.inbox.reset(); }, false, false, true}),
    [](const auto& param) {
        return std::string(param.param.name) + (param.param.listed ? "_listed" : "_left_out_by_the_build") + "_" +
               std::to_string(param.index);
    });

// The console module's own set, which its side (the commands' root) reads:
// the main object's loading overlay.
TEST(ConsoleCommands, TheModulesOwnNeighbourLeftOutIsListedWhileTheModuleHoldsIt) {
    using Set = bingo::ConsoleModuleNeighbours;
    // The first lambda builds the complete set, and the list pairs each slot's name with the
    // lambda that empties it. A neighbour added to the set needs a value in the former and a pair
    // in the latter to be covered here.
    bingo::tests::expectEachLeftOutListedWhileHeld<Set>(
        "console module neighbours", [] { return Set{.overlay = bingo::mainLoadingOverlay()}; },
        {{"overlay", [](Set& n) { n.overlay.reset(); }}});
}

} // namespace
