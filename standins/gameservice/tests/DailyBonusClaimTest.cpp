// The daily tickets bonus paid by the service over the session room: once
// in 23 hours, the build's base, the daily tickets of the collections the
// player's stored record completes, and the tier of the team mates the service
// counts itself (the player and the named friends of the social network
// with whose cards its rooms started a round in the last seven days). A claim
// too early, naming too many collection tickets or from an unknown build
// pays nothing; one asked again under its paid request id is answered from
// its record.
#include <functional>
#include <memory>
#include <set>

#include "standins/gameservice/service/CollectionItems.h"
#include "standins/gameservice/service/DailyBonusClaims.h"
#include "standins/gameservice/tests/LedgerFixture.h"

namespace gs::test {
namespace {

constexpr std::int64_t kClaimStartMs = 1'700'000'000'000;
constexpr std::int64_t kHourMs = 3'600'000;

ServiceSettings dailySettings(const std::shared_ptr<std::int64_t>& now, bool shippedRooms) {
    ServiceSettings s = ledgerSettings();
    s.nowMs = [now] { return *now; };
    // The game data's rooms, whose collections pay daily tickets (the
    // fixture's rooms pay none).
    if (shippedRooms) s.roomsDocumentPath = std::string(BINGO_DATA_DIR) + "/content/rooms.xml";
    return s;
}

struct BonusTold {
    bool answered = false, paid = false;
    std::int64_t tickets = -1;
};

class DailyBonusCollection : public LedgerFlow {
protected:
    explicit DailyBonusCollection(bool shippedRooms = false)
        : DailyBonusCollection(std::make_shared<std::int64_t>(kClaimStartMs), shippedRooms) {}
    DailyBonusCollection(std::shared_ptr<std::int64_t> now, bool shippedRooms)
        : LedgerFlow(dailySettings(now, shippedRooms)), m_now(std::move(now)) {}

    BonusTold claim(RoomConnection& session, const std::string& request, const std::string& build, bool withTeam,
                    std::int32_t collectionTickets, const std::string& friends) {
        BonusTold told;
        const auto answer = askSession(session,
                                       Message("collectDailyBonus")
                                           .addString(request)
                                           .addString(build)
                                           .addBool(withTeam)
                                           .addInt(collectionTickets)
                                           .addString(friends),
                                       "bonusCollected");
        if (!answer) return told;
        told.answered = true;
        EXPECT_EQ(answer->stringAt(2).value_or(""), "dailyTickets");
        told.paid = answer->stringAt(1).value_or("") == "paid";
        told.tickets = answer->intAt(3).value_or(-2);
        return told;
    }
    // A social player with whose cards a round of the service last started
    // this long ago.
    ClientPtr playerWhoPlayed(const std::string& socialId, std::int64_t agoMs) {
        ClientPtr c = socialPlayer(socialId);
        if (!c) return nullptr;
        recordRoundStarted(service.ledger().database(), "fb" + socialId, *m_now - agoMs);
        return c;
    }
    // Writes the client's own "bonus.weeklyTime": a round started now, as far
    // as the client says.
    void writeWeeklyTimeNow(Client& c) {
        DbObject bonus;
        bonus.set("weeklyTime", Value(static_cast<double>(*m_now / 1000)));
        EXPECT_FALSE(saveData(c, "bonus", Value(bonus)));
    }
    std::int64_t ticketsOwed(const std::string& userId) { return service.ledger().allowance(userId, Ledger::kTickets); }
    // The player's save holds one copy of each item of the game data's
    // collections document that `take` chooses, as causes before the case
    // gave them.
    void holdItems(Client& c, const std::function<bool(const CatalogueItem&)>& take) {
        DbObject held;
        for (const CatalogueItem& item : readCatalogueItems(gameDataText(ledgerSettings(), "collections.xml")))
            if (take(item)) {
                held.set(item.key, Value(1));
                allowCollectionItems(service.ledger().database(), c.connectUserId(), item.key, 1);
            }
        EXPECT_FALSE(saveData(c, "collections", Value(held)));
    }

    std::shared_ptr<std::int64_t> m_now;
};

TEST_F(DailyBonusCollection, TheDaysTicketsArePaidOnceIn23HoursFromWhatTheServiceCounts) {
    const DailyBonusRules& rules = service.grants().dailyBonus;
    ASSERT_EQ(rules.deviceBase, 1) << "the game data's daily bonus";
    ASSERT_EQ(rules.tiers.size(), 4u);
    const std::int64_t most = rules.collectionsMost;
    ASSERT_GT(most, 0);
    const auto all = static_cast<std::int32_t>(most);
    // Ann played yesterday; of her friends Bob did too, Cy ten days ago;
    // Dee played but is no friend of hers.
    ClientPtr ann = playerWhoPlayed("1001", 24 * kHourMs);
    ASSERT_TRUE(playerWhoPlayed("1002", 2 * kHourMs));
    ASSERT_TRUE(playerWhoPlayed("1003", 240 * kHourMs));
    ASSERT_TRUE(playerWhoPlayed("1004", kHourMs));
    verifier.friends = {{"1001", "1002"}, {"1001", "1003"}};
    ASSERT_TRUE(ann);
    RoomPtr session = joinSession(*ann, "ss_1001");
    ASSERT_TRUE(session);
    // Ann and Bob: two team mates, the tier of one (2 tickets; three would
    // earn 5), however often or whoever else she names.
    const std::string named = "1002,1003,1004,1002,1001";

    struct Case {
        const char* what;
        std::int64_t atMs; // from the start
        const char* request;
        const char* build;
        bool withTeam;
        std::int32_t collections;
        bool paid;
        std::int64_t tickets; // what it pays now
    };
    const Case cases[] = {
        // The fixture's rooms pay no collection tickets, whatever is named.
        {"the day's bonus", 0, "d1", "device", true, all, true, 1 + 2},
        {"again within the hour", kHourMs, "d2", "device", true, all, false, 0},
        {"the same claim asked again", kHourMs, "d1", "device", true, all, true, 0},
        {"a millisecond before 23 hours", 23 * kHourMs - 1, "d3", "device", true, 0, false, 0},
        {"more collection tickets than the game data pays", 23 * kHourMs, "d4", "device", true, all + 1, false, 0},
        {"negative collection tickets", 23 * kHourMs, "d5", "device", true, -1, false, 0},
        {"a build that does not exist", 23 * kHourMs, "d6", "tablet", true, 0, false, 0},
        {"23 hours on, during the tutorial", 23 * kHourMs, "d7", "web", false, 0, true, 1},
        {"and again at once", 23 * kHourMs, "d8", "web", false, 0, false, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        *m_now = kClaimStartMs + k.atMs;
        const std::int64_t before = ticketsOwed("fb1001");
        const std::size_t logged = service.errorLog().entries().size();
        const BonusTold told = claim(*session, k.request, k.build, k.withTeam, k.collections, named);
        ASSERT_TRUE(told.answered);
        EXPECT_EQ(told.paid, k.paid);
        if (!k.paid) {
            EXPECT_EQ(told.tickets, 0);
        } else if (k.tickets > 0) {
            EXPECT_EQ(told.tickets, k.tickets);
        }
        EXPECT_EQ(ticketsOwed("fb1001") - before, k.tickets) << "what the next save may add";
        EXPECT_EQ(service.errorLog().entries().size(), logged + (k.paid ? 0 : 1));
    }
}

// The collection tickets are those of the rooms whose every item the
// player's stored record holds, whatever number the client names: the
// game data's room 200 has three items and pays 3, room 6 is listed twice
// at 3 each, every room together pays 69, the rooms without items pay 0.
class DailyBonusOfTheGameDataRooms : public DailyBonusCollection {
protected:
    DailyBonusOfTheGameDataRooms() : DailyBonusCollection(true) {}
};

TEST_F(DailyBonusOfTheGameDataRooms, TheCollectionTicketsAreThoseOfTheCollectionsTheRecordCompletes) {
    // The most a claim may name: the week's 5 and every room's together.
    const auto all = static_cast<std::int32_t>(service.grants().dailyBonus.collectionsMost);
    ASSERT_EQ(all, 5 + 69) << "the game data's collection tickets";
    constexpr std::int64_t kEveryRoom = 69;
    std::set<std::string> room200;
    for (const CatalogueItem& item : readCatalogueItems(gameDataText(ledgerSettings(), "collections.xml")))
        if (item.room == 200) room200.insert(item.key);
    ASSERT_EQ(room200.size(), 3u);
    const std::string oneOf200 = *room200.begin();

    const struct {
        const char* what;
        std::function<bool(const CatalogueItem&)> held;
        std::int32_t named;
        std::int64_t collections;
    } cases[] = {
        {"no item, the most named", [](const CatalogueItem&) { return false; }, all, 0},
        {"room 200's three items", [](const CatalogueItem& i) { return i.room == 200; }, all, 3},
        {"two of room 200's three",
         [&](const CatalogueItem& i) { return i.room == 200 && i.key != oneOf200; }, all, 0},
        {"room 6's items, the room listed twice", [](const CatalogueItem& i) { return i.room == 6; }, all, 6},
        {"every item, none named", [](const CatalogueItem&) { return true; }, 0, kEveryRoom},
        {"every item but one of room 200's", [&](const CatalogueItem& i) { return i.key != oneOf200; }, all,
         kEveryRoom - 3},
    };
    int n = 0;
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        const std::string id = std::to_string(2001 + n++);
        ClientPtr c = socialPlayer(id);
        ASSERT_TRUE(c && loadMine(*c));
        holdItems(*c, k.held);
        RoomPtr session = joinSession(*c, "ss_" + id);
        ASSERT_TRUE(session);
        // No team: the device's base of 1 and the collections alone.
        const std::int64_t before = ticketsOwed("fb" + id);
        const BonusTold told = claim(*session, "c" + id, "device", false, k.named, "");
        ASSERT_TRUE(told.paid);
        EXPECT_EQ(told.tickets, 1 + k.collections);
        EXPECT_EQ(ticketsOwed("fb" + id) - before, 1 + k.collections) << "what the next save may add";
    }
}

// The player counts itself as a team mate only when a room of the service
// started a round with its cards in the last seven days: a "weeklyTime" its
// client wrote counts for nothing. A guest with no team who played gets the
// first tier, one who did not gets none.
TEST_F(DailyBonusCollection, ThePlayerCountsItselfOnlyForARoundTheServiceStartedWithItsCards) {
    BingoClient ann = join("mbdailyteam", "Ann");
    ASSERT_TRUE(ann.client && ann.room);
    ASSERT_TRUE(loadMine(*ann.client));
    RoomPtr session = joinSession(*ann.client, "ss_dailyteam");
    ASSERT_TRUE(session);
    writeWeeklyTimeNow(*ann.client);

    struct Step {
        const char* what;
        bool playsARound;  // a round of room 1 with a card of hers first
        std::int64_t afterMs;  // since the last step
        std::int64_t tickets;  // the base 1, and the first tier's 2 when she counts
    };
    const Step steps[] = {
        {"no round played, a weeklyTime of now written", false, 0, 1},
        {"a day after a round of room 1", true, 23 * kHourMs, 1 + 2},
        {"eight days after it", false, 8 * 24 * kHourMs, 1},
    };
    int n = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        if (step.playsARound) {
            storeTickets("mbdailyteam", 10);
            buyAndStart({&ann});
            ASSERT_FALSE(ann.cards.empty()) << "the round started with her card";
        }
        *m_now += step.afterMs;
        const BonusTold told = claim(*session, "team" + std::to_string(++n), "device", true, 0, "");
        ASSERT_TRUE(told.paid);
        EXPECT_EQ(told.tickets, step.tickets);
    }
}

// The tier a count earns: the qualifying tier with the most team mates, the
// later among equals; none below the first.
TEST(DailyBonusTiers, ACountEarnsTheLargestTierItReaches) {
    DailyBonusRules rules;
    rules.tiers = {{2, 4}, {0, 1}, {5, 10}, {5, 12}, {10, 20}};
    const std::pair<std::int64_t, std::int64_t> cases[] = {{0, 1}, {1, 1}, {2, 4}, {4, 4}, {5, 12}, {9, 12}, {10, 20}, {99, 20}};
    for (const auto& [count, tickets] : cases) EXPECT_EQ(teamMateTickets(rules, count), tickets) << count;
    EXPECT_EQ(teamMateTickets(DailyBonusRules{}, 3), 0) << "no tiers";
    rules.tiers = {{3, 5}};
    EXPECT_EQ(teamMateTickets(rules, 2), 0) << "below the only tier";
}

} // namespace
} // namespace gs::test
