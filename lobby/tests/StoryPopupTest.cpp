// The paged story popups over the game's own art: the starting page counted
// from either end, the page buttons, the rescue room's story with its
// countdown and its play button, and the lobby going on when a player below
// the room's level presses it.
#include <gtest/gtest.h>

#include "LobbyWorld.h"
#include "framework/assets/Assets.h"
#include "framework/display/LibraryContent.h"
#include "framework/ui/Button.h"
#include "lobby/RoomStoryPopup.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"

namespace {

// Runs the popups over the real library files. The service callbacks write into the counters at
// the bottom, and gtest builds a new fixture for each test, so those start afresh.
class StoryPopupTest : public lobbytest::LobbyWorld {
protected:
    void SetUp() override {
        LobbyWorld::SetUp();
        loadDataLibrary("ui_extras", "content/ui_extras/library.xml");
        loadDataLibrary("rescueRoomStories", "content/rescueRoomStories/library.xml");
    }
    std::shared_ptr<lobby::MultiPanelPopup> panels(int startPage) {
        auto popup = fw::create<lobby::MultiPanelPopup>(
            fw::fromLibrary("ui_extras", "MultiPanelPopup", manager->popupContainer), 2, [this] { ++actions; }, startPage);
        manager->addPopUpScreen(popup);
        auto clip = std::dynamic_pointer_cast<rt::MovieClip>(
            fw::Assets::getLibraryClass("ui_extras", "AutoModeHowItWorksPanels").create());
        // The starting page is given at creation but the pages arrive only here, so page() is
        // meaningful to a test only after this call.
        popup->setPanels(clip);
        return popup;
    }
    // A button that is missing from the art also counts as not enabled, so a false result alone
    // does not prove that it is there.
    bool enabled(const lobby::MultiPanelPopup& popup, const char* name) const {
        auto clip = popup.content()->getChildByNameAs<rt::MovieClip>(name);
        return clip && clip->currentLabel() != "disabled";
    }
    // Looks for the first page directly inside the panel container that has a countdown, then
    // joins its two one-digit fields, so "0" and "1" read as "01". Without a countdown it returns
    // "?", which fails a comparison readably instead of following a null pointer.
    std::string digits(const lobby::RoomStoryPopup& story, const char* a, const char* b) const {
        auto view = story.content()->getChildByNameAs<rt::DisplayObjectContainer>("panelContainer");
        std::shared_ptr<rt::DisplayObjectContainer> countdown;
        for (int i = 0; view && i < view->numChildren() && !countdown; ++i)
            if (auto page = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(view->getChildAt(i)))
                countdown = page->getChildByNameAs<rt::DisplayObjectContainer>("countdown");
        if (!countdown) return "?";
        return countdown->getChildByNameAs<rt::TextField>(a)->text() + countdown->getChildByNameAs<rt::TextField>(b)->text();
    }
    // The end date is in seconds, on the same scale as now(). The default level 4 lies below the
    // fixture's player level of 10, so the room is open unless a test lowers the player.
    content::RoomData rescue(std::uint32_t endDate, int level = 4) {
        content::RoomData r;
        r.id = 36;
        r.name = "Rescue";
        r.level = level;
        r.endDate = endDate;
        return r;
    }
    std::shared_ptr<lobby::StoryServices> services() {
        auto s = std::make_shared<lobby::StoryServices>();
        // Reads the member when called, not when the services are built, so a test can change the
        // player's level at any time before the popup asks.
        s->playerLevel = [this] { return level; };
        s->playRoom = [this](std::int32_t id) { played.push_back(id); };
        s->lobbyContinue = [this] { ++continued; };
        s->showTopBar = [this] { ++topBars; };
        return s;
    }
    // The loop's clock counts milliseconds and the end dates count seconds. Using the loop's clock
    // lets advanceMs move the countdown without real waiting.
    std::uint32_t now() const { return static_cast<std::uint32_t>(fw::Countdown::loopClock(loop)() / 1000); }

    int actions = 0, level = 10, continued = 0, topBars = 0;
    std::vector<std::int32_t> played;
};

TEST_F(StoryPopupTest, StartingPageCountsFromEitherEndAndThePageButtonsFollow) {
    struct Case {
        int start, page;
        bool next, prev;
    };
    // With three pages, 0 means the last and -1 the one before it, so they give 3 and 2, while 9
    // is held to 3. Each end page disables the one button that would lead past it.
    for (const Case c : {Case{1, 1, true, false}, Case{0, 3, false, true}, Case{-1, 2, true, true}, Case{9, 3, false, true}}) {
        auto popup = panels(c.start);
        EXPECT_EQ(popup->page(), c.page) << c.start;
        EXPECT_EQ(enabled(*popup, "nextBtn"), c.next) << c.start;
        EXPECT_EQ(enabled(*popup, "prevBtn"), c.prev) << c.start;
        popup->close();
    }
    auto popup = panels(1);
    popup->next();
    popup->next();
    popup->next(); // stays on the last
    EXPECT_EQ(popup->page(), 3);
    popup->previous();
    EXPECT_EQ(popup->page(), 2);
}

TEST_F(StoryPopupTest, RescueStoryCountsDownToTheRoomsEndAndPlaysTheRoom) {
    // One day, three hours, five minutes and thirty seconds ahead. The spare half minute keeps the
    // minutes at 05 even if a little time passes before the digits are read.
    const std::uint32_t end = now() + 86400 + 3 * 3600 + 5 * 60 + 30;
    auto story = lobby::RoomStoryPopup::show(rescue(end), 1, 1, services());
    ASSERT_TRUE(story);
    EXPECT_EQ(story->pageCount(), 1);
    // A one-page story: no page buttons, the play button at once.
    auto play = story->content()->getChildByName("playNowBtn");
    EXPECT_TRUE(play && play->visible());
    EXPECT_FALSE(story->content()->getChildByName("nextBtn")->visible());
    EXPECT_EQ(digits(*story, "days1", "days2"), "01");
    EXPECT_EQ(digits(*story, "hrs1", "hrs2"), "03");
    EXPECT_EQ(digits(*story, "mins1", "mins2"), "05");
    // Six minutes take 5:30 below zero, so an hour is borrowed: 3:05:30 becomes 2:59:30, read as
    // 02 and 59.
    loop.advanceMs(6 * 60 * 1000.0);
    EXPECT_EQ(digits(*story, "mins1", "mins2"), "59");
    EXPECT_EQ(digits(*story, "hrs1", "hrs2"), "02");
    // The player's level is high enough, so the button enters room 36 and shows the top bar, and
    // the lobby's own continuation must stay uncalled.
    story->act();
    EXPECT_EQ(played, std::vector<std::int32_t>{36});
    EXPECT_EQ(continued, 0) << "entering the room does not go on with the lobby";
    EXPECT_EQ(topBars, 1);
}

TEST_F(StoryPopupTest, ARoomThatHasEndedShowsZerosAndABelowLevelPlayerGoesBackToTheLobby) {
    // Below the room's level of 4, so the same button must not enter the room.
    level = 2;
    auto story = lobby::RoomStoryPopup::show(rescue(now() - 3600), 1, 0, services());
    ASSERT_TRUE(story);
    // An end date in the past is held at zero in every field and does not count on below it.
    for (const auto& [a, b] : {std::pair{"days1", "days2"}, std::pair{"hrs1", "hrs2"}, std::pair{"mins1", "mins2"}})
        EXPECT_EQ(digits(*story, a, b), "00") << a;
    story->act();
    EXPECT_TRUE(played.empty());
    // Instead of the room, the lobby's continuation runs exactly once and the story closes itself.
    EXPECT_EQ(continued, 1);
    EXPECT_TRUE(story->closed());
}

} // namespace

// The title is the room's name and " Room", saying "Room" once.
TEST_F(StoryPopupTest, TheTitleNamesTheRoomOnce) {
    const std::pair<const char*, const char*> cases[] = {{"Rescue", "Rescue Room"}, {"Rescue Room", "Rescue Room"}};
    for (const auto& [name, title] : cases) {
        content::RoomData room = rescue(now() + 3600);
        room.name = name;
        auto story = lobby::RoomStoryPopup::show(room, 1, 1, services());
        ASSERT_TRUE(story);
        auto field = story->content()->getChildByNameAs<rt::TextField>("title");
        ASSERT_TRUE(field) << "the story's art has its title";
        EXPECT_EQ(field->text(), title);
        story->close();
    }
}
