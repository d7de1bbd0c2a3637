/*
 * Checks which friends the lobby's door panel shows, first through the plain band selection and
 * then through a built menu. The world fixture hands its fields to the menu through callbacks, so
 * a test steers the strip by changing the list or the flags, and reads back the waiting callbacks
 * and the opened profiles. The order matters: flags are set before the menu is built or a callback
 * is run, and frames are advanced before the centre door or the current screen is read.
 */
#include <gtest/gtest.h>

#include "LobbyWorld.h"
#include "lobby/FriendsStrip.h"
#include "runtime/display/Event.h"
#include "runtime/display/MovieClip.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using lobbytest::LobbyWorld;

lobby::LobbyFriend pal(const char* id, std::int32_t level) { return {id, level, ""}; }

// The selection walks the list from its end, keeps levels from low to high, and stops at four.
// With 6 to 8 it meets d (8), c (7) and b (6); with 1 to 100 all six fit, so a and b fall off.
TEST(FriendsStrip, FriendsInTheBandFromTheLastOfTheList) {
    const std::vector<lobby::LobbyFriend> six{pal("a", 5), pal("b", 6), pal("c", 7), pal("d", 8), pal("e", 9), pal("f", 10)};
    struct Case {
        const char* name;
        std::int32_t low, high;
        std::vector<std::string> ids;
    };
    const std::vector<Case> cases = {
        {"six in the band: the last four", 1, 100, {"f", "e", "d", "c"}},
        {"both ends included", 6, 8, {"d", "c", "b"}},
        {"a comparison room below the room: nobody", 9, 5, {}},
        {"nobody at these levels", 20, 30, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> got;
        for (const auto& f : lobby::friendsInBand(six, c.low, c.high)) got.push_back(f.userId);
        EXPECT_EQ(got, c.ids);
    }
}

struct FriendsWorld : LobbyWorld {
    void SetUp() override {
        LobbyWorld::SetUp();
        setup.entry.maxLevel = [] { return 50; };
        setup.entry.friends = [this]() -> std::optional<std::vector<lobby::LobbyFriend>> {
            // No value means the list has not arrived yet, which is a different answer from an
            // empty list.
            if (!loaded) return std::nullopt;
            return list;
        };
        setup.entry.socialConnected = [this] { return connected; };
        setup.entry.awaitFriends = [this](std::function<void()> fn) { waiting.push_back(std::move(fn)); };
        setup.entry.profileOf = [this](const std::string& id) { profiles.push_back(id); };
    }
    std::shared_ptr<rt::MovieClip> strip(const lobby::MainMenu& menu) const {
        auto info = menu.entry()->content()->getChildByNameAs<rt::DisplayObjectContainer>("info");
        return info ? info->getChildByNameAs<rt::MovieClip>("friends") : nullptr;
    }
    // Levels are spread so that doors differ: up to 50 all five fit, while 5 to 10 takes c alone.
    std::vector<lobby::LobbyFriend> list{pal("a", 1), pal("b", 3), pal("c", 7), pal("d", 12), pal("e", 2)};
    bool loaded = true, connected = true;
    std::vector<std::function<void()>> waiting;
    std::vector<std::string> profiles;
};

// Centre room 1, the first door, has no comparison room: friends from its
// level 1 up to the highest, the last of the list first.
TEST_F(FriendsWorld, TheStripShowsTheFriendsOfTheLevelBand) {
    auto menu = built();
    ASSERT_EQ(menu->centreRoom(), 1);
    auto clip = strip(*menu);
    ASSERT_NE(clip, nullptr);
    EXPECT_TRUE(clip->visible());
    ASSERT_NE(menu->entry()->friendsStrip(), nullptr);
    EXPECT_EQ(menu->entry()->friendsStrip()->slotUsers(), (std::vector<std::string>{"e", "d", "c", "b"}));
    EXPECT_EQ(clip->currentLabel(), "normal");
    for (int i = 1; i <= 4; ++i) EXPECT_TRUE(clip->getChildByName("friend_" + std::to_string(i))->visible()) << i;
    // A picture sits in its slot; clicked while collapsed it expands the strip,
    // clicked again it opens that friend's profile.
    auto* strip = menu->entry()->friendsStrip();
    auto picture = strip->picture("d");
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(picture->parent(), nullptr);
    // The order is e, d, c, b, so d has the second slot. The same check after the click shows that
    // the picture still sits in the slot of that number once the strip has changed frame.
    EXPECT_EQ(picture->parent()->name(), "friend_2");
    EXPECT_EQ(picture->parent()->parent(), clip.get());
    rt::MouseEvent click(rt::MouseEvent::CLICK);
    picture->dispatchEvent(click);
    EXPECT_TRUE(strip->expanded());
    EXPECT_EQ(clip->currentLabel(), "expanded");
    EXPECT_EQ(picture->parent()->name(), "friend_2");
    EXPECT_EQ(picture->parent()->parent(), clip.get());
    EXPECT_TRUE(profiles.empty());
    rt::MouseEvent again(rt::MouseEvent::CLICK);
    picture->dispatchEvent(again);
    EXPECT_EQ(profiles, std::vector<std::string>{"d"});
    // Leaving the strip collapses it half a second later.
    rt::MouseEvent out(rt::MouseEvent::ROLL_OUT);
    clip->dispatchEvent(out);
    // 400 ms, then 200 more, put one check on each side of the half second.
    loop.advanceMs(400);
    EXPECT_TRUE(strip->expanded());
    loop.advanceMs(200);
    EXPECT_FALSE(strip->expanded());
    // The next door keeps the pictures already made.
    const auto before = strip->picture("c");
    counters.levelValue = 20;
    menu->onChangeDoor(lobby::Arrow::Right);
    loop.advanceFrames(30);
    ASSERT_EQ(menu->centreRoom(), 2);  // level 5 up to room 3's level 10
    // Of the levels 1, 3, 7, 12 and 2, only c's 7 lies within 5 to 10; the other three places stay
    // unfilled.
    EXPECT_EQ(strip->slotUsers(), (std::vector<std::string>{"c", "", "", ""}));
    EXPECT_EQ(strip->picture("c"), before);
}

TEST_F(FriendsWorld, NoStripOnDevicesOrForAPlayerNotConnected) {
    struct Case {
        const char* name;
        bool device, loaded, connected;
        bool waits;
    };
    for (const Case c : {Case{"device", true, true, true, false}, Case{"not connected, not loaded", false, false, false, false},
                         Case{"connected, not loaded yet", false, false, true, true}}) {
        SCOPED_TRACE(c.name);
        lobby::MainMenu::resetRun();
        loaded = c.loaded;
        connected = c.connected;
        waiting.clear();
        setup.entry.mobile = c.device;
        // The returned menu is dropped; the one under test is read from the manager once the
        // switch is over.
        built();
        // The lobby before is switched out first.
        loop.advanceFrames(48);
        auto menu = std::dynamic_pointer_cast<lobby::MainMenu>(manager->screen());
        ASSERT_NE(menu, nullptr);
        EXPECT_FALSE(strip(*menu)->visible());
        EXPECT_EQ(!waiting.empty(), c.waits);
        if (!c.waits) continue;
        // The first notification fills it; a second does nothing more. (Each
        // fill of the panel waits anew; only the latest counts.)
        loaded = true;
        // The list must count as loaded before these run, since the fixture's friends callback
        // gives no value until then.
        for (auto& fn : waiting) fn();
        EXPECT_TRUE(strip(*menu)->visible());
        ASSERT_NE(menu->entry()->friendsStrip(), nullptr);
        EXPECT_EQ(menu->entry()->friendsStrip()->slotUsers()[0], "e");
        // The new friend fits the band and is last in the list, so another fill would put z in the
        // first slot. That e stays there shows the second notification was ignored.
        list.push_back(pal("z", 1));
        for (auto& fn : waiting) fn();
        EXPECT_EQ(menu->entry()->friendsStrip()->slotUsers()[0], "e");
    }
}

} // namespace
