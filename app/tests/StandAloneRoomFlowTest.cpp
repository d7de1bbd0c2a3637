// The web's stand-alone room from the app's wiring: its own in-room library
// ("ingameUI_" and its art id) comes with the room's batch, before play, and
// the room's hostess and daubs are drawn from it.
#include <gtest/gtest.h>

#include "StartupWorld.h"
#include "app/room/RoomLink.h"
#include "framework/assets/Assets.h"
#include "round/controls/PanelHostess.h"
#include "standins/hostfacts/HostProfile.h"

namespace {

TEST(StandAloneRoomFlow, TheWebsStandAloneRoomBringsItsOwnArtBeforePlay) {
    bingo::ShellOptions o;
    o.profile = *standin::findHostProfile("web");
    o.pageParameters = {{"guest", "true"}, {"userId", "u1"}, {"http_user_country", "us"}};
    apptest::StartupWorld w("standalone-room", o);
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    EXPECT_FALSE(fw::Assets::getLibraryContent("ingameUI_5")) << "only the room loads it";
    bingo::RoomLink* link = w.shell->roomLink();
    w.reachLevelOf(5);
    w.enterRoom(5);
    ASSERT_TRUE(w.runUntil([&] { return link->entry().stage() == bingo::RoomEntry::Stage::InRoom; }, 4000));
    EXPECT_TRUE(fw::Assets::getLibraryContent("ingameUI_5")) << "loaded before play";
    ASSERT_TRUE(w.runUntil([&] { return link->world() && link->world()->hostess(); }, 240));
    bingo::round::PanelHostess* hostess = link->world()->hostess();
    EXPECT_EQ(hostess->hostessClass(), "hostess_SA_5");
    EXPECT_NE(hostess->hostess(), nullptr) << "the room's own hostess is on the panel";
    EXPECT_TRUE(fw::Assets::getLibraryClass("ingameUI_5", "daubCover_SA_5", false)) << "its daub cover is there";
}

} // namespace
