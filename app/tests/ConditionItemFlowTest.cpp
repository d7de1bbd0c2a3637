// The summary's conditions in the running game, headless: the service
// judges the conditions it counts from its own rounds when a round ends,
// records what they give and tells it; the summary gives the player what
// the service gave, even where the client's own counters fall short.
#include <algorithm>

#include <gtest/gtest.h>

#include "RoundPlay.h"
#include "StartupWorld.h"
#include "app/summary/ShellSummary.h"
#include "economy/collections/Achievements.h"
#include "economy/collections/Collections.h"
#include "standins/gameservice/service/CollectionItems.h"
#include "standins/gameservice/service/Service.h"
#include "standins/gameservice/service/bingo/RoundConditions.h"

namespace {

// Room 1's crown: 1,000 coins gathered within three consecutive rounds.
constexpr const char* kCrown = "r1_premium1";

TEST(ConditionItemFlow, AnItemTheServicesCountersGiveReachesTheCollectionOnce) {
    apptest::StartupWorld w("condition-item", apptest::slowBotsOptions("web", "gatherer", 20270104));
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_NO_FATAL_FAILURE(apptest::reachTheRenderedLobbyWithTickets(w));
    eco::Collections& collections = w.shell->summary()->collections().collections();
    gs::Service* service = w.shell->embeddedService();
    ASSERT_NE(service, nullptr);
    gs::Database& db = service->ledger().database();
    const std::string user = w.shell->login().connectionUserId();
    // Two rounds of room 1 played before, 999 coins gathered in them by the
    // service's counting; the client's own streak knows none of them.
    const std::string seed = "CREATE TABLE IF NOT EXISTS round_counters(user TEXT NOT NULL, key TEXT NOT NULL,"
                             " value INTEGER NOT NULL, PRIMARY KEY(user, key));"
                             "INSERT OR REPLACE INTO round_counters VALUES('" + user + "', 'lastRoomPlayed', 1),"
                             "('" + user + "', 'consecutiveGamesCoinsGained_1', 2),"
                             "('" + user + "', 'consecutiveCoinsGained_1', 999);";
    db.exec(seed.c_str());
    ASSERT_EQ(collections.count(kCrown), 0);

    rt::TestDriver driver(w.shell->stage());
    ASSERT_NO_FATAL_FAILURE(apptest::playToSummary(w, driver, {}, 1));
    auto* world = w.shell->roomLink()->world();
    ASSERT_NE(world, nullptr);
    ASSERT_TRUE(world->roundItemsTold()) << "told before the summary opened";
    const auto record = gs::collectionItemsOf(db, user);
    ASSERT_EQ(record.count(kCrown), 1u) << "the service gave the crown";
    EXPECT_EQ(collections.count(kCrown), 1) << "the summary gave what the service gave";
    const auto won = w.shell->summary()->collections().roundItems();
    EXPECT_EQ(std::count(won.begin(), won.end(), kCrown), 1) << "shown as the round's item";
    for (const std::string& key : world->roundItemsTold()->judged)
        EXPECT_EQ(collections.count(key), record.count(key) ? record.at(key) : 0) << key << ": the client holds what the service gave";
}

// Room 1's charm: ten cards played there. The service counts the cards its
// rounds charged; the client's own count is two. No card hides an item (a
// round whose cards gave one finds none by its conditions).
TEST(ConditionItemFlow, AnItemOfTheCardsTheServiceCountedReachesTheCollectionOnce) {
    bingo::ShellOptions options = apptest::slowBotsOptions("web", "cardplayer", 20270105);
    options.embeddedBingo->achievementOnCardProbability = 0;
    apptest::StartupWorld w("condition-cards", options);
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_NO_FATAL_FAILURE(apptest::reachTheRenderedLobbyWithTickets(w));
    const std::string charm = "r1_item2";
    eco::Collections& collections = w.shell->summary()->collections().collections();
    gs::Service* service = w.shell->embeddedService();
    ASSERT_NE(service, nullptr);
    gs::Database& db = service->ledger().database();
    const std::string user = w.shell->login().connectionUserId();
    gs::setRoundCounter(db, user, "playCards_1", 8);
    ASSERT_EQ(collections.count(charm), 0);

    rt::TestDriver driver(w.shell->stage());
    ASSERT_NO_FATAL_FAILURE(apptest::playToSummary(w, driver, {}, 1));
    auto* world = w.shell->roomLink()->world();
    ASSERT_NE(world, nullptr);
    ASSERT_TRUE(world->roundItemsTold());
    EXPECT_EQ(gs::roundCounter(db, user, "playCards_1"), 10) << "the round's two cards";
    EXPECT_EQ(w.shell->summary()->achievements().get(eco::Achievements::PLAY_CARDS, 1), 2u)
        << "the client's own count falls short";
    const auto record = gs::collectionItemsOf(db, user);
    ASSERT_EQ(record.count(charm), 1u) << "the service gave the charm";
    EXPECT_EQ(record.at(charm), 1);
    EXPECT_EQ(collections.count(charm), 1) << "the summary gave what the service gave, once";
    const auto won = w.shell->summary()->collections().roundItems();
    EXPECT_EQ(std::count(won.begin(), won.end(), charm), 1) << "shown as the round's item";
}

// Against a release build's service, which bounds a save's items by its
// record: the item its counters gave reaches the stored record, and one the
// client adds that it never gave is clipped there, with a logged reason.
TEST(ConditionItemFlow, UnderTheBoundTheStoredRecordHoldsWhatTheServiceGaveOnly) {
    bingo::ShellOptions options = apptest::slowBotsOptions("web", "boundplayer", 20270106);
    options.embeddedBingo->achievementOnCardProbability = 0;
    options.embeddedCheats = false;
    apptest::StartupWorld w("condition-bound", options);
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_NO_FATAL_FAILURE(apptest::reachTheRenderedLobbyWithTickets(w));
    const std::string charm = "r1_item2";
    eco::Collections& collections = w.shell->summary()->collections().collections();
    gs::Service* service = w.shell->embeddedService();
    ASSERT_NE(service, nullptr);
    gs::Database& db = service->ledger().database();
    const std::string user = w.shell->login().connectionUserId();
    gs::setRoundCounter(db, user, "playCards_1", 8);

    rt::TestDriver driver(w.shell->stage());
    ASSERT_NO_FATAL_FAILURE(apptest::playToSummary(w, driver, {}, 1));
    ASSERT_EQ(gs::collectionItemsOf(db, user).count(charm), 1u) << "the service gave the charm";
    const auto storedCount = [&](const std::string& key) {
        const auto record = service->objects().load("PlayerObjects", user);
        const gs::DbObject* data = record ? record->props.getObject("data") : nullptr;
        const gs::DbObject* held = data ? data->getObject("collections") : nullptr;
        return held ? held->getInt(key, 0) : 0;
    };
    ASSERT_TRUE(w.runUntil([&] { return !w.shell->save()->unsaved(); }, 600));
    EXPECT_EQ(collections.count(charm), 1);
    EXPECT_EQ(storedCount(charm), 1) << "the service's item is kept";

    const std::string gem = "r1_rare";
    ASSERT_EQ(collections.count(gem), 0);
    collections.add(gem);
    ASSERT_TRUE(w.runUntil([&] { return !w.shell->save()->unsaved(); }, 600));
    EXPECT_EQ(storedCount(gem), 0) << "an item the service never gave";
    EXPECT_EQ(storedCount(charm), 1);
    const auto entries = service->errorLog().entries();
    EXPECT_TRUE(std::any_of(entries.begin(), entries.end(), [&](const gs::ErrorLogEntry& e) {
        return e.user == user && e.error == "ItemsClipped" && e.details.find(gem) != std::string::npos;
    })) << "the clip is logged";
}

} // namespace
