// The summary's conditions in the running game, headless: the service
// judges the conditions it counts from its own rounds when a round ends,
// records what they give and tells it; the summary gives the player what
// the service gave, even where the client's own counters fall short.
#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>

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

// Room 1's items of this run are on what stood behind its rounds: four
// four-card rounds in a row, and five bingos won on bought extra balls. The
// service counted two four-card rounds before, where the client knows none;
// the client's own record claims nine bingos on extra balls, which the
// service never confirmed.
TEST(ConditionItemFlow, ConditionsOnWhatTheRoundsPlayedArePaidAsTheServiceCountedNotAsTheClientSays) {
    bingo::ShellOptions options = apptest::slowBotsOptions("web", "causeplayer", 20270106);
    options.embeddedBingo->achievementOnCardProbability = 0;
    apptest::StartupWorld w("condition-causes", options);
    const auto store = w.copyContent();
    {
        const auto path = store / "content" / "collections.xml";
        std::stringstream text;
        text << std::ifstream(path).rdbuf();
        std::string xml = text.str();
        const auto recondition = [&xml](const std::string& key, const std::string& condition) {
            const std::regex item("(<item key=\"" + key + "\"[^>]*condition=\")[^\"]*(\")( showInDays=\"[^\"]*\")?");
            const std::string before = xml;
            xml = std::regex_replace(xml, item, "$1" + condition + "$2");
            EXPECT_NE(xml, before) << key;
        };
        recondition("r1_item5", "WinXBingosLottery,5");
        recondition("r1_item6", "PlayXConsecutive4Cards,3");
        std::ofstream(path, std::ios::trunc) << xml;
    }
    w.shellOptions.embeddedBingo->dataDir = store.string();
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_NO_FATAL_FAILURE(apptest::reachTheRenderedLobbyWithTickets(w));
    eco::Collections& collections = w.shell->summary()->collections().collections();
    eco::Achievements& achievements = w.shell->summary()->achievements();
    gs::Service* service = w.shell->embeddedService();
    ASSERT_NE(service, nullptr);
    gs::Database& db = service->ledger().database();
    const std::string user = w.shell->login().connectionUserId();
    gs::setRoundCounter(db, user, "lastRoomPlayed", 1);
    gs::setRoundCounter(db, user, "consecutiveGames4Cards_1", 2);
    gs::setRoundCounter(db, user, "wasLastGame4Cards_1", 1);
    achievements.setValue("bingosLottery_1", 9);

    rt::TestDriver driver(w.shell->stage());
    ASSERT_NO_FATAL_FAILURE(apptest::playToSummary(w, driver, {}, 1, 4));
    auto* world = w.shell->roomLink()->world();
    ASSERT_NE(world, nullptr);
    ASSERT_TRUE(world->roundItemsTold());
    const auto& judged = world->roundItemsTold()->judged;
    for (const char* key : {"r1_item5", "r1_item6"})
        EXPECT_EQ(std::count(judged.begin(), judged.end(), key), 1) << key << ": the service judged it";
    EXPECT_EQ(gs::roundCounter(db, user, "consecutiveGames4Cards_1"), 3);
    EXPECT_EQ(achievements.get(eco::Achievements::CONSECUTIVE_GAMES_4_CARDS, 1), 1u) << "the client's own streak";
    const auto record = gs::collectionItemsOf(db, user);
    EXPECT_EQ(record.count("r1_item6"), 1u) << "the service's streak of four-card rounds gave it";
    EXPECT_EQ(collections.count("r1_item6"), 1) << "and the summary gave what the service gave";
    EXPECT_EQ(record.count("r1_item5"), 0u);
    EXPECT_EQ(collections.count("r1_item5"), 0) << "the client's nine extra-ball bingos give nothing";
    // The cards showed the thunder cells the service drew: the bingos through
    // one, as the client counted them from its cards, are the service's count.
    for (const char* key : {"bingosThunder_1", "bingosCenter_1", "bingosB_1", "bingosO_1", "bingosHorizontal_1"})
        EXPECT_EQ(achievements.value(key), gs::roundCounter(db, user, key)) << key;
    EXPECT_GT(gs::roundCounter(db, user, "bingos_1"), 0) << "the round had a bingo of the player's";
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
