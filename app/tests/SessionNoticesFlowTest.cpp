// The session room's server notices as a player meets them, from the app's
// wiring against the embedded service: a restart during a round gives the
// bought cards back and leaves for the lobby, a resynchronisation reloads
// the record under its notice, and a takeover by another device leaves the
// room with the other-session notice.
#include <gtest/gtest.h>

#include "StartupWorld.h"
#include "app/room/RoomEntry.h"
#include "lobby/Notices.h"
#include "round/world/BingoWorld.h"
#include "service/Session.h"
#include "standins/gameservice/service/Service.h"

namespace {

bool inGame() { return apptest::screenName() == "GameUIDummy"; }

// Into room 1 with two cards bought; false when a step does not happen.
bool buyTwoCards(apptest::StartupWorld& w) {
    w.giveTickets(50);
    w.enterRoom(1);
    auto* link = w.shell->roomLink();
    if (!w.runUntil([&] { return link->entry().stage() == bingo::RoomEntry::Stage::InRoom; }, 4000)) return false;
    if (!w.runUntil(inGame, 200)) return false;
    rt::TestDriver driver(w.shell->stage());
    const bool clicked = w.runUntil([&] { return driver.find("buy_2") && driver.click("buy_2"); }, 600);
    EXPECT_TRUE(clicked) << driver.lastError();
    EXPECT_EQ(link->world()->boughtCards(), 2);
    return clicked && link->world()->boughtCards() == 2;
}

std::shared_ptr<lobby::ServerRestart> openNotice() {
    auto notice = apptest::popupOf<lobby::ServerRestart>();
    return notice && !notice->closed() ? notice : nullptr;
}

TEST(SessionNoticesFlow, RestartDuringARoundGivesTheCardsBackAndShowsTheNotice) {
    apptest::StartupWorld w("session-restart");
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    ASSERT_TRUE(buyTwoCards(w));
    const std::int64_t before = w.shell->economy()->tickets() + w.shell->roomLink()->world()->options().boughtPrice();
    ASSERT_GT(w.shell->roomLink()->world()->options().boughtPrice(), 0) << "the room's cards cost tickets";

    ASSERT_EQ(w.shell->embeddedService()->operatorNotice("", "restart"), 1);
    ASSERT_TRUE(w.runUntil([] { return apptest::screenName() == "MainMenu"; }, 200));
    EXPECT_EQ(w.shell->economy()->tickets(), before);
    EXPECT_FALSE(w.shell->roomLink()->room().connected()) << "the room is left";
    EXPECT_NE(openNotice(), nullptr);
}

TEST(SessionNoticesFlow, ServerSyncReloadsTheRecordUnderItsNoticeAndTracksIt) {
    apptest::StartupWorld w("session-sync");
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    ASSERT_EQ(w.shell->embeddedService()->operatorNotice("", "serverSync"), 1);
    ASSERT_TRUE(w.runUntil([] { return openNotice() != nullptr; }, 60)) << "the notice shows";
    ASSERT_TRUE(w.runUntil([] { return openNotice() == nullptr; }, 300)) << "and closes once the record is back";
    EXPECT_EQ(w.shell->trackedFields("APP_ERROR"), nlohmann::json({{"error_cd", "SD"}}));
    EXPECT_EQ(apptest::screenName(), "MainMenu");
}

TEST(SessionNoticesFlow, ATakeoverByAnotherDeviceLeavesTheRoomWithTheOtherSessionNotice) {
    apptest::StartupWorld w("session-takeover");
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    ASSERT_TRUE(buyTwoCards(w));
    ASSERT_EQ(w.shell->embeddedService()->operatorNotice("", "sessionRemove"), 1);
    ASSERT_TRUE(w.runUntil([] { return apptest::screenName() == "MainMenu"; }, 200));
    EXPECT_NE(openNotice(), nullptr);
    EXPECT_FALSE(w.shell->roomLink()->room().connected()) << "the room is left";
}

} // namespace
