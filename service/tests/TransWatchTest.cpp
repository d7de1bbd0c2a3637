// The transaction registry: both copies of an entry, the 100-entry limit,
// ids that never collide, and the reconciliation at start.
#include <gtest/gtest.h>

#include <set>

#include "runtime/store/LocalStores.h"
#include "service/Save.h"
#include "service/TransWatch.h"
#include "ServiceTestFolder.h"

namespace svc {
namespace {

using nlohmann::json;

// Records save requests without carrying them out. The using declaration for save keeps the base
// overloads visible, which the override below would otherwise hide.
struct CountingSave : Save {
    using Save::Save;
    using Save::save;
    bool isLoggedIn() const override { return true; }
    // Neither callback is run, so the tests see the registry's state without any answer from a
    // save.
    void save(SaveCallback, ErrorCallback) override { ++requests; }
    void load(std::function<void(const SaveResult&)>) override {}
    int requests = 0;
};

struct TransWatchTest : ::testing::Test {
    testing::FreshFolder folder{"transwatch"};
    rt::LocalStores stores{folder.path};
    CountingSave save{SaveContext{}, SaveParams{}};
    // Read through a lambda at the moment of each call, so changing it between begin and end gives
    // the entry two different player statuses.
    std::string status = "25T 1500C 340X";

    // The registry is reached through static calls and receives pointers to this fixture's stores
    // and save, so both must outlive its use. Calling this again after a reset plays the part of a
    // new run of the game.
    void start(const std::string& userId = "fb42") {
        TransWatchContext c;
        c.stores = &stores;
        c.userId = userId;
        c.save = &save;
        c.playerStatus = [this] { return status; };
        // The clock stands still, so entries of one test share the same second and their ids
        // cannot differ by time alone.
        c.now = [] { return std::string("2026-12-31 10:00:00"); };
        TransWatch::init(std::move(c));
    }
    // Runs before the members are destroyed, so the registry lets go of the stores and the save
    // while they still exist, and the next test starts with it off.
    ~TransWatchTest() override { TransWatch::reset(); }
};

TEST_F(TransWatchTest, OffUntilInitThenEntriesAreKeptTwiceAndClosed) {
    // Before init, begin gives no id, and end accepts that missing id without effect.
    EXPECT_FALSE(TransWatch::begin("Daily Bonus"));
    TransWatch::end(std::nullopt, "successful");
    start();
    ASSERT_TRUE(TransWatch::enabled());
    auto id = TransWatch::begin("Buy powerup", "randomizer");
    ASSERT_TRUE(id);
    EXPECT_EQ(id->size(), 32u);
    status = "20T 1500C 340X";
    // The third argument is appended to the extra text from begin as it stands, so the caller
    // supplies the space: "randomizer" and " paid" become "randomizer paid".
    TransWatch::end(id, "successful", " paid");
    for (const json& list : {TransWatch::localList(), TransWatch::remoteList()}) {
        ASSERT_EQ(list.size(), 1u);
        EXPECT_EQ(list[0], (json{{"hash", *id},
                                 {"id", "Buy powerup"},
                                 {"state", "successful"},
                                 {"beginDate", "2026-12-31 10:00:00"},
                                 {"endDate", "2026-12-31 10:00:00"},
                                 {"extra", "randomizer paid"},
                                 {"beginPlayerStatus", "25T 1500C 340X"},
                                 {"endPlayerStatus", "20T 1500C 340X"}}));
    }
    // An id that matches no entry leaves the existing ones unchanged.
    TransWatch::end(std::string("unknown"), "failed");
    EXPECT_EQ(TransWatch::localList()[0]["state"], "successful");
    EXPECT_GE(save.requests, 2) << "each change of the stored copy asks for a save";
}

TEST_F(TransWatchTest, SameSecondSameExtraStillGetsTwoEntriesAndTheLimitDropsTheOldest) {
    start();
    std::set<std::string> ids;
    // One more than the limit, with the same name, extra text and second, so only the id tells the
    // entries apart.
    for (int i = 0; i < 101; ++i) ids.insert(*TransWatch::begin("Slot Machine", "same"));
    EXPECT_EQ(ids.size(), 101u) << "ids never collide";
    json local = TransWatch::localList(), remote = TransWatch::remoteList();
    EXPECT_EQ(local.size(), 100u);
    EXPECT_EQ(remote.size(), 100u);
    EXPECT_FALSE(ids.count(""));
    TransWatch::saveError("Error saving tickets. User should have: 25");
    EXPECT_EQ(TransWatch::remoteList().size(), 101u) << "messages do not apply the limit";
    EXPECT_EQ(TransWatch::remoteList().back()["state"], "error");
    // The message had brought the remote list to 101. This begin adds another and applies the
    // limit again, so the list falls from 102 to 100.
    TransWatch::begin("LevelUp");
    EXPECT_EQ(TransWatch::remoteList().size(), 100u);
}

TEST_F(TransWatchTest, ReconciliationMovesOneSidedEntriesAndMarksUnfinishedOnes) {
    start();
    auto shared = TransWatch::begin("GameResume");  // stays "started" on both sides
    auto done = TransWatch::begin("Daily Bonus");
    TransWatch::end(done, "successful");
    auto lost = TransWatch::begin("Gift Screen");
    // The save of "Gift Screen" never reached the service; the service has
    // an entry this device never saw.
    json& remote = save.getAttribute("transWatch");
    // "Gift Screen" was begun last, so the last element is its entry. The reference edits the
    // save's own copy, which now holds "GameResume", "Daily Bonus" and the entry added next.
    remote.erase(remote.end() - 1);
    remote.push_back(json{{"hash", "remote-only"}, {"id", "Weekly Bonus"}, {"state", "successful"}});
    stores.flush();
    // Reconciliation happens in init, so both copies must be in their final shape before the
    // registry is reset and started again.
    TransWatch::reset();

    start();
    json disc = TransWatch::discrepancies();
    // Three entries on each side, two of them shared: the one left over on each side moves to the
    // discrepancies, and two remain in each list.
    ASSERT_EQ(disc.size(), 2u);
    EXPECT_EQ(disc[0]["hash"], *lost);
    EXPECT_EQ(disc[0]["foundAt"], "local");
    EXPECT_EQ(disc[1]["foundAt"], "remote");
    EXPECT_EQ(disc[1]["processed"], true);
    json local = TransWatch::localList();
    ASSERT_EQ(local.size(), 2u);
    EXPECT_EQ(local[0]["hash"], *shared);
    EXPECT_EQ(local[0]["processed"], true) << "a started entry is marked processed locally";
    EXPECT_FALSE(local[1].contains("processed")) << "a successful one is not";
    EXPECT_EQ(TransWatch::remoteList().size(), 2u);
    EXPECT_FALSE(TransWatch::remoteList()[0].contains("processed"));

    // Another player on this device starts with an empty local list.
    TransWatch::reset();
    start("fb77");
    EXPECT_EQ(TransWatch::localList().size(), 0u);
    // The save still holds the two shared entries, which the new player's empty local list lacks.
    // Both become discrepancies and join the two found before: 2 + 2 = 4.
    EXPECT_EQ(TransWatch::discrepancies().size(), 4u);
}

TEST_F(TransWatchTest, DamagedCopiesAreReadAsEmptyLists) {
    // The local list lies under "db" in a store named after the user id. Here a string and a
    // number stand where arrays are expected.
    stores.store("fb42_twdb").set("db", "garbage");
    save.setAttribute("transWatch", 12);
    start();
    EXPECT_TRUE(TransWatch::enabled());
    EXPECT_EQ(TransWatch::localList(), json::array());
    EXPECT_TRUE(TransWatch::begin("Items.buyCoins()"));
}

// An entry whose mark is not a boolean (written by an older or damaged copy)
// reads as unmarked; it must not keep the registry off run after run.
TEST_F(TransWatchTest, AnEntryWithAStrangeMarkStillReconciles) {
    const json odd = {{"hash", "h1"}, {"id", "Daily Bonus"}, {"state", "started"}, {"processed", "yes"}};
    // The same hash on both sides makes this a matched entry, so it stays in the lists and is
    // judged by its "started" state.
    stores.store("fb42_twdb").set("db", json::array({odd}));
    save.setAttribute("transWatch", json::array({odd}));
    start();
    ASSERT_TRUE(TransWatch::enabled());
    ASSERT_EQ(TransWatch::localList().size(), 1u);
    EXPECT_EQ(TransWatch::localList()[0]["processed"], true);
    EXPECT_EQ(TransWatch::remoteList(), json::array({odd})) << "the remote copy is left as it was";
}

} // namespace
} // namespace svc
