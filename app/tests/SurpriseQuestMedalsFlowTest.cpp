// The surprise room's quest medals are the service's: a player whose earlier
// rounds made one bingo short of two completions (its client's count and the
// service's records alike; the client pays at a round's end) makes the bingo
// in the quest's room; the service's own claim records the second reward, the
// client's save keeps both, a restart loads them and a medal sale spends them.
#include <gtest/gtest.h>

#include "RoundPlay.h"
#include "StartupWorld.h"
#include "app/economy/ShellEconomy.h"
#include "app/specialrooms/ShellSurprise.h"
#include "app/summary/ShellSummary.h"
#include "economy/collections/Collections.h"
#include "runtime/testdriver/TestDriver.h"
#include "standins/gameservice/service/Service.h"

namespace {

// The single case plays in two worlds one after the other: the first earns the medals, the second
// starts from the first's options, finds them again and spends them. Each balance is checked
// twice, in the client's economy and in the service's stored record. The two sides agree only once
// a save has gone through, so saved() comes before each such comparison that follows a change.
constexpr int kFrames = 24;

// Waits up to 1440 frames (24 * 60) for a connected session, no unsaved changes and no coin
// movement in flight. An economy or session that does not exist yet counts as not settled, so this
// can be called right after a start.
bool saved(apptest::StartupWorld& w) {
    return w.runUntil([&] {
        auto* economy = w.shell->economy();
        return economy && economy->session() && economy->session()->connected() && !w.shell->save()->unsaved() &&
               economy->coinMirror().inFlight() == 0;
    }, kFrames * 60);
}

// Reads the stored record itself, not the client's view of it. The count sits two objects deep,
// under a key named like the object that holds it, and a missing record, object or number reads as
// 0.
std::int64_t storedMedals(gs::Service& service, const std::string& user) {
    auto record = service.objects().load("PlayerObjects", user);
    const gs::DbObject* data = record ? record->props.getObject("data") : nullptr;
    const gs::DbObject* medals = data ? data->getObject("bingoMedals") : nullptr;
    const gs::Value* count = medals ? medals->find("bingoMedals") : nullptr;
    // A record that never held medals holds none.
    return count && count->asNumber() ? static_cast<std::int64_t>(*count->asNumber()) : 0;
}

TEST(SurpriseQuestMedalsFlow, TheQuestsMedalsAreKeptAfterASaveAndARestartAndBuyARareItem) {
    // Both outlive the inner block, whose end destroys the first world before the second is built.
    bingo::ShellOptions first;
    std::int64_t medals = 0;
    {
        apptest::StartupWorld w("surprise-quest-medals", apptest::slowBotsOptions("ios-phone", "u9", 20270104));
        ASSERT_TRUE(w.start()) << w.error;
        ASSERT_NO_FATAL_FAILURE(apptest::reachTheRenderedLobbyWithTickets(w));
        w.giveXp(300);
        first = w.shellOptions;
        const std::string user = w.shell->login().connectionUserId();
        gs::Service* service = w.shell->embeddedService();
        ASSERT_NE(service, nullptr);
        rooms::SurpriseRoomQuestManager& quest = w.shell->surprise()->manager();
        const rooms::QuestData today = quest.quest();
        const gs::SurpriseQuest& served = service->grants().surpriseQuest;
        ASSERT_EQ(served.kind, today.id) << "the service reads the same quest";
        ASSERT_EQ(served.roomId, std::to_string(today.roomId));
        // The case needs two paid completions in one day.
        ASSERT_GE(today.playableCount, 2);
        const std::int64_t before = w.shell->economy()->bingoMedals();
        ASSERT_EQ(storedMedals(*service, user), before);

        // With a target of 5 this is 9 bingos: one full completion and 4 towards the next, so a
        // single bingo in the round makes the tenth.
        const auto earlier = static_cast<std::uint32_t>(2 * today.target - 1);
        quest.quests().count(today.id, earlier);
        // The service is given the same count directly and must answer with exactly one reward;
        // the second is left to the round.
        ASSERT_EQ(gs::countSurpriseQuest(service->ledger().database(), service->ledger(), served, user, served.roomId,
                                         served.kind, earlier),
                  today.reward)
            << "the earlier rounds' completion";
        rt::TestDriver driver(w.shell->stage());
        apptest::playToSummary(w, driver, {}, today.roomId);
        apptest::summaryToLobby(w);
        ASSERT_TRUE(saved(w));
        // Counting alone paid the client nothing, so its balance rises by both rewards at the
        // round's end.
        medals = before + 2 * today.reward;
        EXPECT_EQ(w.shell->economy()->bingoMedals(), medals) << "two completions paid";
        EXPECT_EQ(storedMedals(*service, user), medals) << "the service kept what its quest paid";
        EXPECT_EQ(service->ledger().allowance(user, gs::Ledger::kMedals), 0) << "the save used it all";
    }
    apptest::StartupWorld again("surprise-quest-medals-2", first);
    // Set again after construction, so start() works from the first run's options exactly.
    again.shellOptions = first;
    again.passGate = true;
    ASSERT_TRUE(again.start()) << again.error;
    ASSERT_TRUE(again.reachLobby());
    ASSERT_TRUE(saved(again));
    bingo::ShellEconomy* economy = again.shell->economy();
    EXPECT_EQ(economy->bingoMedals(), medals) << "the restart loads the quest's medals";

    eco::Collections& collections = again.shell->summary()->collections().collections();
    const std::string key = "r1_rare";
    const eco::CollectionItemPtr item = collections.getItem(key);
    ASSERT_NE(item, nullptr);
    // A free item would leave the balance unchanged and prove no spending.
    ASSERT_GT(item->rareItemPrice, 0);
    ASSERT_LE(item->rareItemPrice, medals);
    const std::int64_t held = collections.count(key);
    ASSERT_TRUE(collections.buyRareItem(key));
    // The condition is never true, so all 30 frames run before saved() looks at the state.
    again.runUntil([] { return false; }, 30);
    ASSERT_TRUE(saved(again));
    EXPECT_EQ(economy->bingoMedals(), medals - item->rareItemPrice);
    EXPECT_EQ(storedMedals(*again.shell->embeddedService(), again.shell->login().connectionUserId()),
              medals - item->rareItemPrice);
    EXPECT_EQ(collections.count(key), held + 1);
}

} // namespace
