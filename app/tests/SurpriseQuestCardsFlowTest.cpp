// Today's quest counts the cards played in the surprise room. A player past
// the newbie level opens the quest's room and plays in its pro copy; its
// round's two cards reach the target. The client pays the reward at the
// round's end; the service, which dealt the cards in the pro copy, paid it
// as the client first showed them, so the client's save holds its medals and
// the service's record equals the client's balance.
#include <fstream>
#include <regex>
#include <sstream>

#include <gtest/gtest.h>

#include "RoundPlay.h"
#include "StartupWorld.h"
#include "app/economy/ShellEconomy.h"
#include "app/room/RoomLink.h"
#include "app/specialrooms/ShellSurprise.h"
#include "runtime/testdriver/TestDriver.h"
#include "standins/gameservice/service/Service.h"

namespace {

constexpr int kSettleFrames = 24 * 60;

std::int64_t medalsOfRecord(gs::Service& service, const std::string& user) {
    auto record = service.objects().load("PlayerObjects", user);
    const gs::DbObject* data = record ? record->props.getObject("data") : nullptr;
    const gs::DbObject* medals = data ? data->getObject("bingoMedals") : nullptr;
    const gs::Value* count = medals ? medals->find("bingoMedals") : nullptr;
    return count && count->asNumber() ? static_cast<std::int64_t>(*count->asNumber()) : 0;
}

TEST(SurpriseQuestCardsFlow, TheCardsOfARoundInTheQuestRoomsProCopyPayTheMedalsOnBothSides) {
    apptest::StartupWorld w("surprise-quest-cards", apptest::slowBotsOptions("android-phone", "u11", 20270105));
    // Today's quest: two cards played in room 1 pay 4 medals.
    const std::filesystem::path game = w.copyContent() / "content" / "game.xml";
    std::stringstream text;
    text << std::ifstream(game).rdbuf();
    const std::string xml = std::regex_replace(
        text.str(), std::regex("<quest [^>]*/>"),
        R"(<quest id="PlayCards" desc="Play 2 cards in the Gold Room" target="2" reward="4" startTime="0" endTime="0" questVersion="9" quest_playable_count="3" quest_room_id="1" quest_room_name="Gold Room"/>)");
    ASSERT_NE(xml, text.str());
    std::ofstream(game) << xml;
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_NO_FATAL_FAILURE(apptest::reachTheRenderedLobbyWithTickets(w));
    w.reachLevel(12); // past the newbie rooms' level
    gs::Service* service = w.shell->embeddedService();
    ASSERT_NE(service, nullptr);
    const std::string user = w.shell->login().connectionUserId();
    const rooms::QuestData today = w.shell->surprise()->manager().quest();
    ASSERT_EQ(today.id, "PlayCards");
    ASSERT_EQ(service->grants().surpriseQuest.kind, "PlayCards") << "the service reads the same quest";
    bingo::ShellEconomy* economy = w.shell->economy();
    const std::int64_t before = economy->bingoMedals();

    rt::TestDriver driver(w.shell->stage());
    int playedIn = 0;
    apptest::playToSummary(w, driver, [&](bingo::round::BingoWorld& world) { playedIn = world.room().roomId; }, 1, 2);
    EXPECT_EQ(playedIn, 1001) << "the pro copy of the quest's room";
    apptest::summaryToLobby(w);
    ASSERT_TRUE(w.runUntil([&] {
        return economy->session() && economy->session()->connected() && !w.shell->save()->unsaved() &&
               economy->coinMirror().inFlight() == 0;
    }, kSettleFrames));
    EXPECT_EQ(economy->bingoMedals(), before + 4) << "the client's completion";
    EXPECT_EQ(medalsOfRecord(*service, user), before + 4) << "the service kept what the client saved";
    EXPECT_EQ(service->ledger().allowance(user, gs::Ledger::kMedals), 0) << "the save used what the quest paid";
}

} // namespace
