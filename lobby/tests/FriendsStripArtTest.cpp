// The centre door's friends art: the strip "friends" inside "info" with its
// four slots in both frames, and the panel's own "friends" band behind it,
// in the web page's copy of "world" and in the devices' one; and the strip
// as the player sees it, shown and expanded.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "LobbyWorld.h"
#include "runtime/core/EmptyHook.h"
#include "runtime/core/Wiring.h"
#include "framework/assets/Assets.h"
#include "runtime/display/Event.h"
#include "runtime/render/RepaintCheck.h"
#include "runtime/render/Renderer.h"

namespace {

struct ArtCase {
    const char* name;
    const char* library;
    const char* path;
};

class FriendsArt : public lobbytest::LobbyWorld {
protected:
    void SetUp() override {
        LobbyWorld::SetUp();
        setup.entry.maxLevel = [] { return 50; };
        setup.entry.friends = [this]() -> std::optional<std::vector<lobby::LobbyFriend>> { return list; };
        setup.entry.socialConnected = [] { return true; };
    }
    std::shared_ptr<rt::MovieClip> strip(const lobby::MainMenu& menu) const {
        auto info = menu.entry()->content()->getChildByNameAs<rt::DisplayObjectContainer>("info");
        return info ? info->getChildByNameAs<rt::MovieClip>("friends") : nullptr;
    }
    std::vector<lobby::LobbyFriend> list{{"a", 1, ""}, {"b", 3, ""}, {"c", 7, ""}};
};

TEST_F(FriendsArt, BothCopiesCarryTheStripAndThePanelsOwnBandInEveryFrame) {
    const ArtCase cases[] = {{"web", "world", "content/world/world/library.xml"},
                             {"device", "worldDevice", "swf/world/library.xml"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (std::string(c.library) != "world") loadDataLibrary(c.library, c.path);
        auto panel = std::dynamic_pointer_cast<rt::MovieClip>(fw::LibraryClass(loads.library(c.library), "DoorPanel").create());
        ASSERT_NE(panel, nullptr);
        for (const char* frame : {"normal", "normal_small", "locked"}) {
            SCOPED_TRACE(frame);
            panel->gotoAndStop(std::string(frame));
            auto own = panel->getChildByName("friends");
            ASSERT_NE(own, nullptr) << "the panel's own friends band";
            EXPECT_FALSE(own->visible());
            auto info = panel->getChildByNameAs<rt::DisplayObjectContainer>("info");
            ASSERT_NE(info, nullptr);
            EXPECT_LT(panel->getChildIndex(*own), panel->getChildIndex(*info)) << "the band lies behind the strip";
            auto band = own->getBounds(panel.get());
            auto tabLabel = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(own)->getChildByName("label");
            ASSERT_NE(tabLabel, nullptr) << "the band's Friends tab";
            const auto tab = tabLabel->getBounds(panel.get());
            auto stripClip = info->getChildByNameAs<rt::MovieClip>("friends");
            ASSERT_NE(stripClip, nullptr);
            for (const char* state : {"expanded", "normal"}) {
                SCOPED_TRACE(state);
                stripClip->gotoAndStop(std::string(state));
                if (std::string(state) == "expanded") {
                    // The expanded strip grows below the band's tab.
                    const auto grown = stripClip->getBounds(panel.get());
                    EXPECT_GE(grown.y, tab.y + tab.height) << "the expanded strip covers the Friends tab";
                }
                for (int i = 1; i <= 4; ++i) {
                    auto slot = stripClip->getChildByName("friend_" + std::to_string(i));
                    ASSERT_NE(slot, nullptr) << i;
                    EXPECT_GT(slot->width(), 30) << i;
                    if (std::string(state) == "normal") {
                        const auto box = slot->getBounds(panel.get());
                        EXPECT_GE(box.x, band.x) << i;
                        EXPECT_LE(box.x + box.width, band.x + band.width) << i;
                        EXPECT_GE(box.y, band.y) << i;
                        EXPECT_LE(box.y + box.height, band.y + band.height) << i;
                        // A place with no friend in it still reads as a place
                        // for one: the band's empty seat lies under the slot.
                        auto seat = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(own)->getChildByName(
                            "seat_" + std::to_string(i));
                        ASSERT_NE(seat, nullptr) << "no empty seat under slot " << i;
                        const auto under = seat->getBounds(panel.get());
                        EXPECT_TRUE(seat->visible()) << i;
                        EXPECT_LE(std::abs(under.x - box.x) + std::abs(under.y - box.y), 4.0) << i;
                        EXPECT_GT(under.width, 30) << i;
                    }
                }
            }
        }
    }
}

// A player with no friends in the game (a fresh guest) sees the band with
// its four empty seats, not an empty box.
TEST_F(FriendsArt, APlayerWithoutFriendsSeesFourEmptySeats) {
    list.clear();
    auto menu = built();
    auto clip = strip(*menu);
    ASSERT_NE(clip, nullptr);
    auto own = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(menu->entry()->content()->getChildByName("friends"));
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(own->visible());
    for (int i = 1; i <= 4; ++i) {
        EXPECT_FALSE(clip->getChildByName("friend_" + std::to_string(i))->visible()) << i;
        auto seat = own->getChildByName("seat_" + std::to_string(i));
        EXPECT_TRUE(seat && seat->visible() && seat->width() > 30) << i;
    }
}

// Shown for the first door: the band and the strip together; expanded by a
// click; a picture clicked then, with no profile screens, logs one line.
TEST_F(FriendsArt, TheStripShowsOnItsBandAndExpands) {
    auto menu = built();
    ASSERT_EQ(menu->centreRoom(), 1);
    auto clip = strip(*menu);
    ASSERT_NE(clip, nullptr);
    ASSERT_TRUE(clip->visible());
    auto own = menu->entry()->content()->getChildByName("friends");
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(own->visible());
    rt::Renderer renderer(stage);
    // Each shot after the first also draws only what changed since the one
    // before and holds it to a whole repaint.
    rt::RepaintCheck repaints(stage, loop, std::numeric_limits<int>::max());
    const std::string dir = BINGO_TEST_OUTPUT_DIR;
    auto shot = [&](const std::string& name) {
        renderer.render();
        EXPECT_TRUE(repaints.check()) << name << ": drawing what changed differs from a whole repaint at "
                                      << (repaints.differences().empty() ? "" : repaints.differences().back());
        std::string error;
        EXPECT_TRUE(renderer.writeScreenshot(dir + "/" + name, &error)) << error;
    };
    shot("lobby_friends.png");
    auto* friends = menu->entry()->friendsStrip();
    ASSERT_NE(friends, nullptr);
    // Each frame of the strip has slots of its own: the friends' slots show
    // in both, the fourth stays empty.
    const auto slotsShown = [&clip] {
        std::vector<bool> shown;
        for (int i = 1; i <= 4; ++i) shown.push_back(clip->getChildByName("friend_" + std::to_string(i))->visible());
        return shown;
    };
    const std::vector<bool> three{true, true, true, false};
    EXPECT_EQ(slotsShown(), three);
    friends->expand();
    EXPECT_EQ(clip->currentLabel(), "expanded");
    EXPECT_EQ(slotsShown(), three);
    EXPECT_EQ(friends->picture("a")->parent()->parent(), clip.get());
    shot("lobby_friends_expanded.png");
    friends->collapse();
    EXPECT_EQ(slotsShown(), three);
    friends->expand();

    // A locked door shows the friends of its band as well.
    friends->collapse();
    menu->onChangeDoor(lobby::Arrow::Right);
    loop.advanceFrames(30);
    ASSERT_EQ(menu->centreRoom(), 2);
    EXPECT_FALSE(menu->entry()->unlocked());
    EXPECT_TRUE(menu->entry()->content()->getChildByName("friends")->visible());
    shot("lobby_friends_locked.png");
    menu->onChangeDoor(lobby::Arrow::Left);
    loop.advanceFrames(30);
    ASSERT_EQ(menu->centreRoom(), 1);
    friends->expand();

    // This lobby runs without the app's profile opener: a click on a friend
    // reaches it, and its absence is reported as a wiring fault.
    rt::Wiring::forget();
    rt::MouseEvent click(rt::MouseEvent::CLICK);
    friends->picture("c")->dispatchEvent(click);
    EXPECT_EQ(rt::wiringReached(), (std::vector<std::string>{"hook left empty: lobby doors: profileOf"}));
}

} // namespace
