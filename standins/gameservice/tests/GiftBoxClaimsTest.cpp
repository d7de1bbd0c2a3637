// The summary's gift boxes are the room's to draw: a gift box power-up's
// cells each give one box, told to the player with its kind and amount (and a
// smiley box's smiley, one of the player's own) and recorded for exactly what
// it holds. The client's claim of the room's
// largest prize row is refused; the drawn box is paid once.
#include <cctype>
#include <fstream>
#include <functional>
#include <regex>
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

} // namespace
} // namespace gs::test
