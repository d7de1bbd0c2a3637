/*
 * Checks how a room instance is picked from a listing, first through the static rule functions
 * with hand-made lists, then through a whole connect against fakes. The waiting rule goes by state
 * and wait time; the capacity rule weighs users against a cap that grows with the number of
 * instances, and against an average read from the database. In both, an empty id means that a new
 * instance is wanted. The flow tests answer a listing by calling its stored callback, and the join
 * follows inside that call.
 */
#include "round/engine/StatisticsRoom.h"
#include "RoomFixture.h"

using namespace bingo::round;
using namespace bingo::round::test;

namespace {
ListedInstance waiting(const char* id, int waitTime, int users = 10) { return {id, users, "waiting", waitTime, 0}; }
ListedInstance playing(const char* id, int bingosLeft, int users = 10) { return {id, users, "playing", 0, bingosLeft}; }
} // namespace

TEST(StatisticsRoomTest, WaitingRuleNeedsMoreThanFiveSecondsAndPrefersTheLastListed) {
    EXPECT_EQ(StatisticsRoom::chooseWaiting({waiting("a", 5)}), "");
    EXPECT_EQ(StatisticsRoom::chooseWaiting({waiting("a", 6)}), "a");
    // Both a and c wait longer than five seconds, so c wins by its place in the list although a
    // waits longer; b is passed over because it is playing.
    EXPECT_EQ(StatisticsRoom::chooseWaiting({waiting("a", 20), playing("b", 1), waiting("c", 9)}), "c");
    EXPECT_EQ(StatisticsRoom::chooseWaiting({}), "");
}

TEST(StatisticsRoomTest, CapacityRuleCapsGrowWithInstancesUpToTheMaximum) {
    EXPECT_EQ(StatisticsRoom::capFor(3, 50, 25), 100);
    // Two steps of 25 on top of 50 give the 100 above; ten instances would reach 275 at that pace,
    // but the cap stops at 175, the value five steps give.
    EXPECT_EQ(StatisticsRoom::capFor(10, 50, 25), 175);
    // Three instances, 100 users: limit 300, so one is chosen.
    std::vector<ListedInstance> some = {waiting("a", 20, 40), waiting("b", 10, 30), playing("c", 1, 30)};
    EXPECT_EQ(StatisticsRoom::chooseByCapacity(some, 50, 25, 0), "b");
    // 400 users in all reach the limit: a new instance.
    std::vector<ListedInstance> full = {waiting("a", 20, 150), waiting("b", 10, 150), playing("c", 1, 100)};
    EXPECT_EQ(StatisticsRoom::chooseByCapacity(full, 50, 25, 0), "");
}

TEST(StatisticsRoomTest, CapacityRuleOrdersWaitingBeforePlayingAndSkipsFullInstances) {
    // The 130 users in all stay below the limit of 300, so the choice falls to the single
    // instances. Of the playing ones, p1 with one bingo left is expected before p2 with three.
    std::vector<ListedInstance> list = {playing("p2", 3, 5), playing("p1", 1, 5), waiting("w", 12, 120)};
    // "w" comes first but holds the cap of three instances (100) already.
    EXPECT_EQ(StatisticsRoom::chooseByCapacity(list, 50, 25, 0), "p1");
    // An average above its users lets it in again.
    EXPECT_EQ(StatisticsRoom::chooseByCapacity(list, 50, 25, 150), "w");
}

TEST(StatisticsRoomTest, KeyIsTheUtcWeekdayAndHour) {
    // 2023-11-14 22:13:20 UTC, a Tuesday.
    EXPECT_EQ(StatisticsRoom::statisticsKey(1'700'000'000'000, 3), "tuesday_22_r3");
    // The epoch began on a Thursday at midnight, which also shows that the hour carries no leading
    // zero.
    EXPECT_EQ(StatisticsRoom::statisticsKey(0, 2), "thursday_0_r2");
}

class StatisticsRoomFlow : public RoomFixture {};

TEST_F(StatisticsRoomFlow, WaitingRuleListsThenJoinsVisiblyAndIsNotRetried) {
    host.assignation = {"reduce=2=5"};
    room.connect(2, [this] { ++connects; });
    EXPECT_TRUE(room.roomReduce);
    ASSERT_EQ(mp.listings.size(), 1u);
    EXPECT_EQ(mp.listings[0].type, "Bingo_R2_v4");
    // A wait of 5 is not above five seconds, so the listed instance is refused and the join below
    // carries a new id, ending in 1700000000 instead of 1.
    mp.listings[0].done({{"Bingo_R2_1", "Bingo_R2_v4", 4, {{"state", "waiting"}, {"waitTime", "5"}}}});
    ASSERT_EQ(mp.joins.size(), 1u);
    EXPECT_EQ(mp.joins[0].id, "Bingo_R2_1700000000");
    EXPECT_TRUE(mp.joins[0].visible);
    // The test leaves the join unanswered; half a minute later there must be neither a second join
    // nor a popup.
    loop.advanceMs(30'000);
    EXPECT_EQ(mp.joins.size(), 1u);
    EXPECT_TRUE(host.popups.empty());
}

TEST_F(StatisticsRoomFlow, CapacityRuleReadsTheAverageOncePerHour) {
    host.assignation = {"mode=true=9", "base=50", "step=25"};
    struct Db : gs::ObjectDatabase {
        std::vector<std::string> keys;
        std::vector<double> saved;

    protected:
        void loadMyPlayerObjectUnowned(gs::ObjectCallback, gs::ErrorCallback) override {}
        // The service keeps the statistics: the room reads them only.
        void loadUnowned(const std::string& table, const std::string& key, gs::ObjectCallback done,
                         gs::ErrorCallback) override {
            keys.push_back(table + "/" + key);
            gs::DbObject kept;
            kept.set("average", gs::Value(150.0));
            // Answering inside the call lets the listing go out before connect returns, so the
            // test needs no loop turns.
            done(std::make_shared<gs::DatabaseObject>(table, key, "1", std::move(kept)));
        }
        void loadKeysUnowned(const std::string&, const std::vector<std::string>&, gs::ObjectsCallback,
                             gs::ErrorCallback) override {}
        void loadOrCreateUnowned(const std::string& table, const std::string& key, gs::ObjectCallback,
                                 gs::ErrorCallback) override {
            // The prefix makes a load that would create the record stand out when the keys are
            // compared.
            keys.push_back("created " + table + "/" + key);
        }
        void createObjectUnowned(const std::string&, const std::string&, gs::DbObject, gs::ObjectCallback,
                                 gs::ErrorCallback) override {}
        void deleteKeysUnowned(const std::string&, const std::vector<std::string>&, gs::DoneCallback,
                               gs::ErrorCallback) override {}
        void saveChangesUnowned(const gs::ObjectPtr& o, bool, bool, gs::DoneCallback done, gs::ErrorCallback) override {
            saved.push_back(o->props().getNumber("currentWeekPlayers"));
            done();
        }
    } db;
    host.db = &db;
    room.connect(2, nullptr);
    EXPECT_EQ(db.keys, (std::vector<std::string>{"StatisticsRooms/tuesday_22_r2"}));
    EXPECT_TRUE(db.saved.empty()) << "a client never writes the rooms' statistics";
    EXPECT_EQ(room.statistics().average(), 150.0);
    ASSERT_EQ(mp.listings.size(), 1u);
    mp.listings[0].done({{"Bingo_R2_5", "Bingo_R2_v4", 10, {{"state", "playing"}, {"bingosLeft", "1"}}}});
    ASSERT_EQ(mp.joins.size(), 1u);
    EXPECT_EQ(mp.joins[0].id, "Bingo_R2_5");
    EXPECT_TRUE(mp.joins[0].visible);
    room.disconnect(false);
    room.connect(2, nullptr);
    EXPECT_EQ(db.keys.size(), 1u) << "the same hour reuses the stored average";
    EXPECT_EQ(mp.listings.size(), 2u);
    mp.listings[1].failed(gs::Error{gs::ErrorCode::GeneralError, "down"});
}
