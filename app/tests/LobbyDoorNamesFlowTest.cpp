// The lobby's room-type tabs ("Jewel Rooms", "Special Rooms") stand in the
// top bar's column on the left, under the limited room's button; from the
// app's own wiring on the desktop and the tablets, the doors of the carousel
// at rest lie clear of them, so no door's name is hidden under a tab.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "HostWorld.h"
#include "framework/screens/UIManager.h"
#include "lobby/TopBar.h"
#include "runtime/display/Stage.h"

namespace {

// The union of the shown leaves below an object, in stage coordinates.
std::optional<rt::Rect> doorNamesShown(const rt::DisplayObject& o) {
    if (!o.visible() || o.alpha() <= 0.02) return std::nullopt;
    if (const auto* box = dynamic_cast<const rt::DisplayObjectContainer*>(&o); box && box->numChildren() > 0) {
        std::optional<rt::Rect> out;
        for (int i = 0; i < box->numChildren(); ++i)
            if (auto r = doorNamesShown(*box->getChildAt(i))) out = out ? out->unionWith(*r) : *r;
        return out;
    }
    const rt::Rect r = o.getRect(o.stage());
    if (r.isEmpty()) return std::nullopt;
    return r;
}

class LobbyDoorNames : public ::testing::TestWithParam<const char*> {};

TEST_P(LobbyDoorNames, NoDoorAtRestLiesUnderTheRoomTypeTabs) {
    apptest::HostWorld w("door-names-", GetParam());
    ASSERT_NO_FATAL_FAILURE(w.toTheBareLobby(0));
    w.runUntil([] { return false; }, 96);
    lobby::TopBar* bar = w.shell->topBar();
    ASSERT_TRUE(bar && bar->content());
    auto menu = fw::UIManager::i()->screen();
    ASSERT_TRUE(menu && menu->content());
    int tabs = 0, doors = 0;
    for (const char* tab : {"jewelRooms", "specialRooms"}) {
        auto group = bar->content()->getChildByName(tab);
        const auto t = group ? doorNamesShown(*group) : std::nullopt;
        if (!t) continue;
        ++tabs;
        for (int slot = 1; slot <= 6; ++slot) {
            auto holder = menu->content()->getChildByName("roomHolder" + std::to_string(slot));
            const auto d = holder ? doorNamesShown(*holder) : std::nullopt;
            if (!d) continue;
            ++doors;
            EXPECT_FALSE(t->intersects(*d)) << tab << " " << t->toString() << " lies over the door of slot " << slot << " "
                                            << d->toString();
        }
    }
    EXPECT_EQ(tabs, 2) << "both tabs show";
    EXPECT_GT(doors, 0) << "the carousel shows doors";
}

INSTANTIATE_TEST_SUITE_P(Hosts, LobbyDoorNames, ::testing::Values("desktop", "ios-retina-tablet", "android-phone"),
                         [](const ::testing::TestParamInfo<const char*>& p) {
                             std::string name = p.param;
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });

} // namespace
