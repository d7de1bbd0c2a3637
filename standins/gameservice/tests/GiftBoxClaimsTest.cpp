// The summary's gift boxes are the room's to draw: a gift box power-up's
// cells each give one box, told to the player with its kind and amount (and a
// smiley box's smiley, one of the player's own) and recorded for exactly what
// it holds. The client's claim of the room's
// largest prize row is refused; the drawn box is paid once.
#include <algorithm>
#include <cctype>
#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <sstream>

#include "standins/gameservice/service/SmileyCauses.h"
#include "standins/gameservice/tests/LedgerFixture.h"

namespace gs::test {
namespace {

struct GiftTableCase {
    const char* what;
    const char* table;      // the game data's "giftBox" element
    bool ownsSmiley;        // the player's stored record holds a smiley
    std::vector<std::string> kinds;  // the four boxes the room draws, in order
};

// The game data of the ledger's tests with another gift table, in the
// case's own folder beside the level table the rules read with it.
ServiceSettings withGiftTable(const char* table) {
    ServiceSettings s = ledgerSettings();
    const auto folder = caseFolder("GiftBoxClaims");
    std::ifstream in(s.gameDocumentPath);
    std::stringstream text;
    text << in.rdbuf();
    const std::string game = std::regex_replace(text.str(), std::regex("<giftBox>[\\s\\S]*?</giftBox>"), table);
    EXPECT_NE(game, text.str()) << "the game data has a gift table to replace";
    std::ofstream(folder / "game.xml") << game;
    std::filesystem::copy_file(std::string(BINGO_DATA_DIR) + "/content/levelProgression.xml",
                               folder / "levelProgression.xml", std::filesystem::copy_options::overwrite_existing);
    s.gameDocumentPath = (folder / "game.xml").string();
    return s;
}

class GiftBoxClaims : public LedgerFlow, public ::testing::WithParamInterface<GiftTableCase> {
protected:
    GiftBoxClaims() : LedgerFlow(withGiftTable(GetParam().table)) {}
};

// Room 1 of the test's rooms: its last prize row pays 200 coins and no
// tickets, its largest 300 coins and 4 tickets, and its boxes give one
// power-up a round.
constexpr std::int64_t kLastRowCoins = 200, kLargestRowCoins = 300, kLargestRowTickets = 4;

TEST_P(GiftBoxClaims, EachBoxIsPaidExactlyWhatTheRoomDrewAndToldAndNoClaimBeyondIt) {
    const GiftTableCase& c = GetParam();
    const std::string user = "mbgiftclaim";
    std::int64_t ticketsBefore = 0;
    BingoClient ann = usesPowerUp(user, "gift_box", "1", 4, [&](BingoClient& p) {
        if (c.ownsSmiley) {
            recordSmiley(service.ledger(), user, "a smiley bought before the case", "smile");
            DbObject smilies;
            smilies.set("smile", Value(1));
            EXPECT_FALSE(saveData(*p.client, "smilies", Value(smilies)));
        }
        ticketsBefore = service.ledger().allowance(user, Ledger::kTickets);
    });
    if (HasFailure()) return;
    daubWhenCalled(ann, markedCells(ann));
    const auto told = ann.of("giftBoxPowerUp");
    ASSERT_EQ(told.size(), c.kinds.size()) << "one box for each of the four cards' gift cells";
    std::int64_t coins = 0;
    const std::int64_t tickets = 0;
    std::vector<std::string> kinds, powerUps;
    for (const Message& box : told) {
        ASSERT_EQ(box.size(), 5u);
        const std::string id = box.stringAt(0).value_or("?"), kind = box.stringAt(1).value_or("?");
        const std::int32_t amount = box.intAt(2).value_or(-1);
        kinds.push_back(kind);
        EXPECT_EQ(!id.empty(), kind == "powerup") << "a power-up box alone names an id";
        // A smiley box names the one smiley the stored record holds; no other box names one.
        EXPECT_EQ(box.stringAt(3).value_or("?"), kind == "smiley" ? "smile" : "") << kind;
        if (kind == "coins") {
            EXPECT_EQ(amount, kLastRowCoins) << "the last row's coins, not the largest";
            coins += amount;
        } else {
            EXPECT_EQ(amount, 1) << kind;
        }
        if (kind == "powerup") powerUps.push_back(id);
    }
    EXPECT_EQ(kinds, c.kinds);
    // The ledger holds exactly the boxes told: the coins a "gift" change may
    // credit, no tickets (the last row gives none), one of each told id.
    EXPECT_EQ(service.ledger().allowance(user, Ledger::kGiftCoins), coins);
    EXPECT_EQ(service.ledger().allowance(user, Ledger::kTickets) - ticketsBefore, tickets);
    EXPECT_EQ(service.ledger().allowance(user, Ledger::kPowerUps), static_cast<std::int64_t>(powerUps.size()));
    for (const std::string& id : powerUps) EXPECT_EQ(service.ledger().allowance(user, Ledger::powerUp(id)), 1) << id;

    RoomPtr session = joinSession(*ann.client, "ss_giftclaim");
    ASSERT_TRUE(session);
    std::int64_t stamp = 9000;
    const auto credit = [&](std::int64_t amount) {
        const std::int64_t before = service.vault().coins(user);
        changeCoins(*session, amount, "gift", ++stamp);
        return service.vault().coins(user) - before;
    };
    const auto boxes = static_cast<std::int64_t>(told.size());
    EXPECT_EQ(credit(boxes * kLargestRowCoins), 0) << "every box claimed at the largest row's coins";
    ASSERT_GT(coins, 0) << "every table here opens a box into coins";
    EXPECT_EQ(credit(coins), coins) << "the boxes drawn";
    EXPECT_EQ(credit(1), 0) << "the boxes are paid once";
    // The largest row's tickets for every box: nothing pays them.
    ObjectPtr mine = loadMine(*ann.client);
    ASSERT_TRUE(mine);
    const DbObject* data = mine->props().getObject("data");
    const DbObject* held = data ? data->getObject("tickets") : nullptr;
    const Value* count = held ? held->find("tickets") : nullptr;
    const auto now = static_cast<std::int64_t>(count ? count->asNumber().value_or(0) : 0);
    DbObject raised;
    raised.set("tickets", Value(now + boxes * kLargestRowTickets + service.ledger().allowance(user, Ledger::kTickets)));
    EXPECT_TRUE(refusedAsStale(saveData(*ann.client, "tickets", Value(raised))));
    // A power-up box is paid for its id, once.
    for (const std::string& id : powerUps) {
        EXPECT_FALSE(raise(*ann.client, id, 1)) << id;
        EXPECT_TRUE(refusedAsStale(raise(*ann.client, id, 1))) << id << " again";
    }
    EXPECT_TRUE(refusedAsStale(raise(*ann.client, "instant_win", 1))) << "no box of any other id";
}

// Room 1's four boxes under each table: a kind the rules refuse (a tickets
// box where the last row gives none, a second power-up past the room's one,
// a smiley the player owns none of, a second smiley) is drawn again among
// what the table allows, coins when nothing is left.
INSTANTIATE_TEST_SUITE_P(
    Tables, GiftBoxClaims,
    ::testing::Values(
        GiftTableCase{"coins", R"(<giftBox><reward id="coins" chances="3"/></giftBox>)", false,
                      {"coins", "coins", "coins", "coins"}},
        GiftTableCase{"tickets", R"(<giftBox><reward id="tickets" chances="1"/></giftBox>)", false,
                      {"coins", "coins", "coins", "coins"}},
        GiftTableCase{"powerups", R"(<giftBox><reward id="powerup" chances="2"/></giftBox>)", false,
                      {"powerup", "coins", "coins", "coins"}},
        GiftTableCase{"smileys, none owned", R"(<giftBox><reward id="smiley" chances="1"/></giftBox>)", false,
                      {"coins", "coins", "coins", "coins"}},
        GiftTableCase{"smileys, one owned", R"(<giftBox><reward id="smiley" chances="1"/></giftBox>)", true,
                      {"smiley", "coins", "coins", "coins"}},
        GiftTableCase{"no table", "<giftBox/>", false, {"coins", "coins", "coins", "coins"}}),
    [](const ::testing::TestParamInfo<GiftTableCase>& param) {
        std::string name = param.param.what;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

struct FindCase {
    const char* what;
    std::vector<std::size_t> daubed; // the cards whose marked cell the player daubs (twice)
};

class GiftBoxFinds : public LedgerFlow, public ::testing::WithParamInterface<FindCase> {};

// A gift box marks a cell on each of the four cards; a box is found, and
// paid, only when the player daubs its cell, once however often it is
// daubed. The round runs to its end with every other marked cell called and
// never daubed: those pay nothing.
TEST_P(GiftBoxFinds, OnlyAMarkedCellTheDaubsFindPaysItsBoxAndOnce) {
    const std::string user = "mbgiftfind";
    BingoClient ann = usesPowerUp(user, "gift_box", "1", 4);
    if (HasFailure()) return;
    const auto marked = markedCells(ann);
    ASSERT_EQ(marked.size(), 4u) << "one marked cell on each card";
    EXPECT_TRUE(ann.of("giftBoxPowerUp").empty()) << "a marked cell is no box before a daub finds it";
    std::vector<std::pair<int, int>> found;
    for (std::size_t card : GetParam().daubed) found.push_back(marked[card]);
    daubWhenCalled(ann, found);
    daubWhenCalled(ann, found);
    runBalls(75);
    EXPECT_EQ(ann.last("bingoBall").value_or(Message("none")).intAt(0), 75) << "the round called every ball";

    const auto told = ann.of("giftBoxPowerUp");
    ASSERT_EQ(told.size(), found.size()) << "one box for each cell the daubs found";
    std::int64_t coins = 0, powerUps = 0;
    for (const Message& box : told) {
        if (box.stringAt(1) == "coins") coins += box.intAt(2).value_or(0);
        if (box.stringAt(1) == "powerup") ++powerUps;
    }
    EXPECT_EQ(service.ledger().allowance(user, Ledger::kGiftCoins), coins);
    EXPECT_EQ(service.ledger().allowance(user, Ledger::kPowerUps), powerUps);

    RoomPtr session = joinSession(*ann.client, "ss_giftfind");
    ASSERT_TRUE(session);
    const auto kept = askSession(*session, Message("openGiftBoxes").addString(""), "openGiftBoxes");
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->size(), 1 + 3 * found.size()) << "kept as found, no box more";
    std::int64_t stamp = 9100;
    const auto credit = [&](std::int64_t amount) {
        const std::int64_t before = service.vault().coins(user);
        changeCoins(*session, amount, "gift", ++stamp);
        return service.vault().coins(user) - before;
    };
    EXPECT_EQ(credit(coins + kLastRowCoins), 0) << "a box more than the daubs found";
    if (coins > 0) {
        EXPECT_EQ(credit(coins), coins) << "the found boxes, exactly";
    }
    EXPECT_EQ(credit(kLastRowCoins), 0) << "paid once";
}

INSTANTIATE_TEST_SUITE_P(Daubs, GiftBoxFinds,
                         ::testing::Values(FindCase{"none_daubed", {}}, FindCase{"one_daubed", {2}},
                                           FindCase{"every_one_daubed", {0, 1, 2, 3}}),
                         [](const ::testing::TestParamInfo<FindCase>& param) { return std::string(param.param.what); });

// The extra balls daub the cards of the round the player lost, as its
// client's offer does: a marked cell they cover is a box of that round, the
// round's key and all; a marked cell they miss pays nothing. Rounds are
// played until the balls have covered some marked cell.
TEST_F(LedgerFlow, TheExtraBallsFindTheMarkedCellsTheyCoverAndNoOther) {
    std::size_t covered = 0;
    for (int n = 0; n < 20 && covered == 0; ++n) {
        SCOPED_TRACE("round " + std::to_string(n));
        const std::string user = "mbgiftextra" + std::to_string(n), winner = "mbgiftwin" + std::to_string(n);
        const std::string instance = "gift-extra-" + std::to_string(n);
        BingoClient ann = join(user, "Ann", "1", instance);
        BingoClient bob = join(winner, "Bob", "1", instance);
        ASSERT_FALSE(giveStock(*ann.client, user, 6, "gift_box"));
        storeTickets(user, 20);
        storeTickets(winner, 20);
        buyAndStart({&ann, &bob}, 4);
        runBalls(1);
        ann.send(Message("requestPowerUp").addInt(1));
        run(50);
        ASSERT_EQ(ann.lastText("requestPowerUp", 0), "gift_box");
        ann.send(Message("activePowerUp").addString("gift_box").addInt(0).addInt(2));
        run(50);
        ASSERT_EQ(ann.lastBool("activePowerUp", 2), true);
        const auto marked = markedCells(ann);
        runBalls(14); // the B column's numbers are out: Bob's first card wins
        select(bob, 0, bob.numbersAt(0, column(1)));
        bob.send(Message("bingo").addUInt(0));
        run(kBallMs + 100);
        ASSERT_FALSE(ann.of("gameOver").empty());
        ASSERT_TRUE(ann.of("giftBoxPowerUp").empty()) << "Ann daubed no marked cell in the round";
        // Bought as the next round waits, the balls still find the lost round's cells.
        const std::string lost = instance + "/" + ann.lastText("join", 7);
        run(5100);
        ASSERT_FALSE(ann.of("serverWaiting").empty());
        ASSERT_NE(instance + "/" + ann.lastText("serverWaiting", 0), lost);

        ann.send(Message("extraBalls").addInt(5));
        run(50);
        ASSERT_EQ(ann.lastBool("extraBalls", 0), true);
        std::set<int> drawn;
        for (const std::string& ball : rt::splitText(ann.lastText("extraBalls", 1), ",")) drawn.insert(std::stoi(ball));
        const auto hit = static_cast<std::size_t>(std::count_if(
            marked.begin(), marked.end(), [&](const std::pair<int, int>& cell) { return drawn.count(cell.second) > 0; }));
        const auto told = ann.of("giftBoxPowerUp");
        EXPECT_EQ(told.size(), hit) << "a box for each marked cell the balls covered";
        std::int64_t coins = 0;
        for (const Message& box : told) {
            EXPECT_EQ(box.stringAt(4), lost) << "kept under the lost round";
            if (box.stringAt(1) == "coins") coins += box.intAt(2).value_or(0);
        }
        EXPECT_EQ(service.ledger().allowance(user, Ledger::kGiftCoins), coins);
        covered += hit;
        ann.room->disconnect();
        bob.room->disconnect();
        run(kCountdownMs + 80 * kBallMs);
    }
    EXPECT_GT(covered, 0u) << "no round's extra balls covered a marked cell";
}

} // namespace
} // namespace gs::test
