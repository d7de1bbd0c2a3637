// A room entered from the lobby's door, as a player clicks its Play, from the
// app's own wiring: once the room shows, nothing of the lobby's top bar lies
// over it, so the room's own Settings, Lobby and purchase buttons take the
// player's clicks where they are drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "StartupWorld.h"
#include "app/room/RoomEntry.h"
#include "app/room/RoomLink.h"
#include "framework/screens/UIManager.h"
#include "runtime/display/Stage.h"
#include "runtime/testdriver/TestDriver.h"
#include "standins/hostfacts/HostProfile.h"

namespace {

// The place of an object on the stage, by names from the stage down.
std::string placeOf(const rt::DisplayObject& object) {
    std::string path;
    for (const rt::DisplayObject* o = &object; o && o->parent(); o = o->parent())
        path = "/" + (o->name().empty() ? std::string("#") : o->name()) + path;
    return path;
}

// Where a click at the middle of each shown control of that name goes, when
// it goes to something outside the control.
std::vector<std::string> coveredControls(rt::Stage& stage, const std::vector<std::string>& names) {
    std::vector<std::string> covered;
    std::function<void(const rt::DisplayObject&)> walk = [&](const rt::DisplayObject& o) {
        if (!o.visible()) return;
        if (std::find(names.begin(), names.end(), o.name()) != names.end()) {
            const rt::Rect b = o.getBounds(&stage);
            const rt::InteractiveObject* hit = stage.hitTarget(b.x + b.width / 2, b.y + b.height / 2);
            const auto* self = dynamic_cast<const rt::DisplayObjectContainer*>(&o);
            if (hit && hit != &o && !(self && self->contains(*hit)))
                covered.push_back(o.name() + " under " + placeOf(*hit));
            return;
        }
        if (const auto* children = o.childList())
            for (const auto& child : *children) walk(*child);
    };
    walk(stage);
    return covered;
}

class RoomOverLobbyBar : public ::testing::TestWithParam<const char*> {};

TEST_P(RoomOverLobbyBar, TheRoomsControlsAreNotUnderTheLobbysTopBar) {
    bingo::ShellOptions options;
    options.profile = *standin::findHostProfile(GetParam());
    apptest::StartupWorld w(std::string("room-over-bar-") + GetParam(), options);
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    w.reachLevel(30);
    // Played as soon as the lobby stands: what the lobby still has to show
    // (its entry popups, their close) comes while the room is entered.
    w.runUntil([] { return false; }, 12);
    rt::TestDriver driver(w.shell->stage());
    // The jewel rooms' doors have a Play (the lobby may open on another tab).
    if (!driver.find("playBtn")) {
        ASSERT_TRUE(driver.click("jewelRooms")) << driver.lastError();
    }
    ASSERT_TRUE(w.runUntil([&] { return driver.click("playBtn"); }, 48)) << driver.lastError();
    auto* link = w.shell->roomLink();
    ASSERT_TRUE(w.runUntil([&] { return link->entry().stage() == bingo::RoomEntry::Stage::InRoom; }, 4000));
    // Let what follows the entry come up (the purchase panel, any notice).
    w.runUntil([] { return false; }, 240);
    fw::UIManager::i()->removeAllPopupScreens();
    w.runUntil([] { return false; }, 12);
    EXPECT_TRUE(driver.screenshot((w.folder / "room.png").string()));
    const std::vector<std::string> covered =
        coveredControls(w.shell->stage(), {"settingsOnBtn", "lobbyBtn", "buy_1", "buy_2", "buy_3", "buy_4"});
    EXPECT_TRUE(covered.empty()) << ::testing::PrintToString(covered);
}

INSTANTIATE_TEST_SUITE_P(Hosts, RoomOverLobbyBar, ::testing::Values("desktop", "android-phone", "web"),
                         [](const ::testing::TestParamInfo<const char*>& param) {
                             std::string name = param.param;
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });

} // namespace
