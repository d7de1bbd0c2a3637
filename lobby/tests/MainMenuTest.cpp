/*
 * Drives the real main menu through its build, its door carousel and the info popup, using button
 * events, direct calls and virtual time. Most tests set the level and the rooms first, build the
 * lobby through the fixture, act, advance the loop and then read the menu's state or what the
 * callbacks recorded. The level decides which door is centred, so it also decides which room a
 * test works on. Clocks and transports installed globally from a test's locals are cleared again
 * before that test returns.
 */
#include <gtest/gtest.h>

#include "LobbyWorld.h"
#include "framework/tests/FakeSave.h"
#include "lobby/InfoPopup.h"
#include "lobby/NewFlag.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/BitmapData.h"
#include "runtime/display/TextField.h"
#include "runtime/display/Event.h"
#include "runtime/loader/SourceTransport.h"

#include <filesystem>
#include <tuple>

namespace {

using lobbytest::LobbyWorld;

// A null button is ignored silently, so a test that relies on the press should assert the button
// first; otherwise a door without one looks like a press that did nothing.
void click(const std::shared_ptr<fw::Button>& button) {
    if (!button) return;
    rt::MouseEvent event(rt::MouseEvent::CLICK);
    button->clip()->dispatchEvent(event);
}

TEST_F(LobbyWorld, BuildsInSixStagesOneFrameApartAndHandsOverFromTheLoadingScreen) {
    preloader = true;
    int rendered = 0, replaced = 0;
    // What each stage asks of its neighbours, with the stage it was in.
    std::vector<std::string> calls;
    std::shared_ptr<lobby::MainMenu> menu;
    // The calls of stage 1 happen inside open(), before menu is assigned, so a null menu is
    // written down as stage 1.
    const auto note = [&](const std::string& what) {
        calls.push_back(std::to_string(menu ? menu->stage() : 1) + " " + what);
    };
    auto& n = setup.neighbours;
    // The queue records the id and drops the action, so the team board and the daily spinner are
    // requested here but not run.
    n.queue = [&](std::function<void()>, const std::string& id) { note("queue " + id); };
    n.adContentSupported = [] { return true; };
    n.isExpenderCheck = [] { return false; };
    n.requestAdContent = [&](const std::string& placement, bool now) { note(placement + (now ? " now" : "")); };
    n.listenAdContent = [&](const std::string& event) { note("listen " + event); };
    n.doAnimations = [&] { note("pass"); };
    n.popupsShowed = [] { return false; };
    n.loadSaveGameCompleted = [] { return true; };
    n.firstTimeSpin = [] { return true; };
    n.registerNotifications = [&] { note("notifications"); };
    // The second registration replaces the first: at the end rendered is 1 and replaced is still
    // 0.
    lobby::MainMenu::onMenuRendered([&] { ++replaced; });
    lobby::MainMenu::onMenuRendered([&] { ++rendered; });
    menu = open();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->stage(), 1);
    EXPECT_FALSE(menu->content()->visible());
    // open() leaves the menu in stage 1 and each frame moves it on by one. The content stays
    // hidden and the loading screen stays up until stage 6, so the player does not see a
    // half-built lobby.
    for (int stage = 2; stage <= 6; ++stage) {
        loop.advanceFrames(1);
        EXPECT_EQ(menu->stage(), stage);
        EXPECT_EQ(startups, stage == 6 ? 1 : 0) << stage;
        EXPECT_EQ(menu->content()->visible(), stage == 6) << stage;
        EXPECT_EQ(lobby::MainMenu::hasBeenRendered(), stage == 6);
    }
    // hasBeenRendered() is already true here, but the callback comes later, within the next two
    // frames.
    EXPECT_EQ(rendered, 0);
    loop.advanceFrames(2);
    EXPECT_EQ(rendered, 1);
    EXPECT_EQ(replaced, 0);
    EXPECT_EQ(calls, (std::vector<std::string>{"1 pre_game now", "1 listen DID_DISPLAY_CONTENT",
                                               "1 listen DID_DISMISS_CONTENT", "1 listen CONTENT_FAILED", "5 pass",
                                               "6 queue dailySpinFirstTime", "6 notifications",
                                               "6 queue createTeamBoard"}));
    // The "-" between 3/5 and 4/5 is a progress call without a message, so six calls carry five
    // texts.
    EXPECT_EQ(progress, (std::vector<std::string>{"initializing lobby 1/5", "initializing lobby 2/5",
                                                  "initializing lobby 3/5", "-", "initializing lobby 4/5",
                                                  "initializing lobby 5/5"}));
    loop.advanceFrames(5);
    EXPECT_EQ(rendered, 1);
}

TEST_F(LobbyWorld, DoorsCentreOnTheHighestUnlockedRoomAndArrowsMoveOncePerTenthOfASecond) {
    counters.levelValue = 11;  // Jade (10) is the highest unlocked
    auto menu = built();
    ASSERT_NE(menu, nullptr);
    // Sorted by rising level the rooms are 1, 2, 3, 6, 4 in a ring. With 3 in the middle slot, the
    // three to its left are 4, 1, 2 and the three to its right 6, 4, 1, so with five doors for
    // seven slots two rooms show twice.
    EXPECT_EQ(menu->centreRoom(), 3);
    // Lower levels on the left, higher on the right, wrapping around.
    EXPECT_EQ(doorRooms(*menu), (std::vector<std::int32_t>{4, 1, 2, 3, 6, 4, 1}));
    EXPECT_TRUE(menu->entry()->unlocked());
    EXPECT_TRUE(menu->canChangeDoor());
    ASSERT_NE(menu->rightArrow(), nullptr);
    ASSERT_NE(menu->leftArrow(), nullptr);

    click(menu->rightArrow());
    // Had this press counted, the centre would be room 4 already. The lock is shorter than the
    // slide, which is why a press after 150 ms is accepted while the doors still move.
    click(menu->rightArrow());  // within 0.1 s: ignored
    EXPECT_EQ(menu->centreRoom(), 6);
    loop.advanceMs(150);
    EXPECT_TRUE(menu->canChangeDoor());
    click(menu->rightArrow());  // the first move still animates: it stops where it is
    EXPECT_EQ(menu->centreRoom(), 4);
    // The 700 ms let the slide end before the slots are read; the centre room itself changes at
    // the press.
    loop.advanceMs(700);
    EXPECT_EQ(doorRooms(*menu), (std::vector<std::int32_t>{2, 3, 6, 4, 1, 2, 3}));
    EXPECT_FALSE(menu->entry()->unlocked());  // Sapphire is level 15
    click(menu->leftArrow());
    loop.advanceMs(700);
    EXPECT_EQ(menu->centreRoom(), 6);
    // The index counts from zero in rising level order, 1, 2, 3, 6, 4, so 3 means room 6 here and
    // not the room with id 3.
    EXPECT_EQ(lobby::MainMenuMgr::current_room, 3);  // Emerald in the sorted list
}

TEST_F(LobbyWorld, PlayOnAnOpenDoorEntersTheRoomAndALockedDoorDoesNothing) {
    counters.levelValue = 5;
    int hidden = 0;
    setup.entry.hideButtonSetting = [&] { ++hidden; };
    auto menu = built();
    ASSERT_NE(menu, nullptr);
    // Ruby Room needs level 5 and the player has exactly 5, so a room opens at its own level and
    // not one above.
    EXPECT_EQ(menu->centreRoom(), 2);
    ASSERT_NE(menu->entry()->playButton(), nullptr);
    click(menu->entry()->playButton());
    EXPECT_EQ(entry.played, (std::vector<std::int32_t>{2}));
    EXPECT_EQ(hidden, 1);
    click(menu->rightArrow());
    loop.advanceMs(200);
    EXPECT_EQ(menu->centreRoom(), 3);
    EXPECT_EQ(menu->entry()->playButton(), nullptr);
    // A locked door offers no play button, so play() is called directly to show that the method
    // itself refuses too: the list of played rooms keeps its single entry.
    menu->entry()->play();
    EXPECT_EQ(entry.played.size(), 1u);
}

TEST_F(LobbyWorld, ASecondLobbyRecentresOnTheHighestUnlockedDoor) {
    counters.levelValue = 20;
    auto first = built();
    EXPECT_EQ(first->centreRoom(), 4);
    click(first->leftArrow());
    loop.advanceMs(200);
    EXPECT_EQ(first->centreRoom(), 6);
    // The lobby is left for a plain screen and given a second to go, so the next open() builds a
    // new menu instead of finding the old one.
    manager->switchScreen(fw::ScreenKind::of<fwtest::PlainScreen>("Plain"));
    loop.advanceMs(1000);
    EXPECT_FALSE(lobby::MainMenu::hasBeenRendered());
    auto second = open();
    ASSERT_NE(second, nullptr);
    // Two frames take the second lobby to stage 3, between the stage that restores the index and
    // the stage that recentres. The check on the kept room has to happen in that gap.
    loop.advanceFrames(2);
    EXPECT_EQ(second->centreRoom(), 6);  // stage 2 takes the kept index
    loop.advanceFrames(3);
    EXPECT_EQ(second->centreRoom(), 4);  // stage 4 recentres
}

TEST_F(LobbyWorld, ANewRoomShowsTheSignAndRecordsItsFirstSighting) {
    fwtest::FakeSave save;
    double now = 5000;
    // The clock reads the local now by reference, so the test moves time by assigning to it. It
    // has to be reset before the test returns, or it would refer to a variable that is gone.
    lobby::NewFlag::setClock([&] { return now; });
    counters.levelValue = 1;
    newRooms.insert(1);
    auto menu = built();
    auto sign = menu->content()->getChildByName("newSign");
    ASSERT_NE(sign, nullptr);
    EXPECT_TRUE(sign->visible());
    // The first sighting is stored under the room's name, with the clock's value at the time the
    // lobby was built.
    EXPECT_EQ(lobby::NewFlag::getRoom("Gold Room"), 5000);
    now = 5000 + 165601;
    // The sign is judged again when the entry is shown, so moving the clock has to be followed by
    // this call.
    menu->showEntry();
    EXPECT_FALSE(sign->visible());
    lobby::NewFlag::setClock({});
}

TEST_F(LobbyWorld, WithoutDoorArtTheLobbyStillBuilds) {
    // This loads a bare clip under the name "world", so the lobby finds no door art there. The
    // build must still reach its end, with no entry panel.
    loadLibrary("world", R"(<library name="world"><clip name="world"><frame/></clip></library>)");
    auto menu = built();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(lobby::MainMenu::hasBeenRendered());
    EXPECT_EQ(menu->entry(), nullptr);
    // Nothing is expected of the result: the call passes if a door change with no doors to move
    // returns normally.
    menu->onChangeDoor(lobby::Arrow::Left);
}

} // namespace

namespace {

TEST_F(LobbyWorld, TheInfoPopupOpensOnceAndClosesAgain) {
    loadDataLibrary("leaderBoard", "content/leaderBoard/library.xml");
    counters.levelValue = 5;
    // The popup's texts come from these values: four card prices from 1 to 4 give "1-4", the
    // tickets are 2 x (3 + 3 + 3 + 2) = 22 and give "1-22", and the first rank's 1500 becomes
    // "1,500 XP". They are set before the lobby is built.
    rooms[2].cardPrices = {1, 2, 3, 4};
    rooms[2].rankRewards = {{1, 3, 100, 1500}, {2, 3, 50, 0}, {3, 3, 20, 0}, {4, 2, 10, 0}};
    setup.rankDoorCoins = [](std::int32_t) { return std::string("25-800"); };
    auto menu = built();
    ASSERT_NE(menu->entry()->infoButton(), nullptr);
    // The manager may have no popup list at all, which counts as zero popups.
    auto popups = [this] { return manager->popupScreens() ? manager->popupScreens()->size() : 0u; };
    click(menu->entry()->infoButton());
    // The second press comes while the popup is open and must not stack another one on top.
    click(menu->entry()->infoButton());
    ASSERT_EQ(popups(), 1u);
    auto info = std::dynamic_pointer_cast<lobby::InfoPopup>(manager->popupScreens()->back());
    ASSERT_NE(info, nullptr);
    auto field = [&](const char* name) { return info->content()->getChildByNameAs<rt::TextField>(name)->text(); };
    EXPECT_EQ(field("txt_room"), "Ruby Room");
    EXPECT_EQ(field("txt_ticketsCost"), "1-4");
    EXPECT_EQ(field("txt_coins"), "25-800");
    EXPECT_EQ(field("txt_tickets"), "1-22");
    EXPECT_EQ(field("txt_xp"), "1,500 XP");
    EXPECT_EQ(info->previewLabel(), "pattern1");
    // In 2.1 s the preview moves two labels on, from pattern1 to pattern3, so it changes about
    // once a second.
    loop.advanceMs(2100);
    EXPECT_EQ(info->previewLabel(), "pattern3");
    EXPECT_EQ(info->lastPage(), 0);  // no items: the strip does not page
    info->pageRight();
    EXPECT_EQ(info->page(), 0);
    info->close();
    EXPECT_EQ(popups(), 0u);
    // Closing has to free the button again; if the popup still counted as open, this press would
    // do nothing.
    click(menu->entry()->infoButton());
    EXPECT_EQ(popups(), 1u);
}

TEST(InfoPopupText, NamesAndPatternsByKind) {
    EXPECT_EQ(lobby::infoRoomName("Ruby Room"), "Ruby Room");
    EXPECT_EQ(lobby::infoRoomName("Star Pattern Room"), "Star Pattern ");
    // The word is taken out in either case, inside "Rooms" as well, and the spaces around it stay,
    // which leaves two spaces after "The". "Ruby Room" above keeps its full name.
    EXPECT_EQ(lobby::infoRoomName("The room of Rooms and more"), "The  of s and more");
    struct Case {
        const char* type;
        std::int32_t id;
        const char* description;
        std::size_t labels;
        const char* first;
    };
    // The type normally picks the preview, but room 650 gets the blackout one although its type is
    // classic, so the id can override the type. The type disco gets the classic description and
    // its 13 labels, starting at pattern1.
    for (const Case c : {Case{"blackout", 20, "IDS_TAVI_PATTERN_DESCRIPTION_BLACKOUT", 1, "patternBlackout"},
                         Case{"classic", 650, "IDS_TAVI_PATTERN_DESCRIPTION_BLACKOUT", 1, "patternBlackout"},
                         Case{"pattern", 31, "IDS_TAVI_PATTERN_DESCRIPTION_PATTERNS", 12, "pattern14"},
                         Case{"puppies", 32, "IDS_TAVI_PATTERN_DESCRIPTION_PUPPIES", 1, "patternPuppies"},
                         Case{"caterpillar", 33, "IDS_TAVI_PATTERN_DESCRIPTION_CATERPILLAR", 1, "patternSnake"},
                         Case{"pandaJam", 34, "IDS_TAVI_PATTERN_DESCRIPTION_PANDA", 1, "patternPanda"},
                         Case{"disco", 30, "IDS_TAVI_PATTERN_DESCRIPTION_CLASSIC", 13, "pattern1"}}) {
        SCOPED_TRACE(c.type);
        const auto p = lobby::patternPreview(c.type, c.id);
        EXPECT_EQ(p.descriptionId, c.description);
        EXPECT_EQ(p.labels.size(), c.labels);
        EXPECT_EQ(p.labels.front(), c.first);
    }
}

} // namespace

namespace {

TEST_F(LobbyWorld, AVerticalSwipeChangesNothingAndAHorizontalOneMoves) {
    counters.levelValue = 11;
    auto menu = built();
    const std::int32_t centre = menu->centreRoom();
    menu->onSwipe(0, 1);
    EXPECT_TRUE(menu->canChangeDoor());
    EXPECT_EQ(menu->centreRoom(), centre);
    menu->onSwipe(1, 0);
    // A horizontal swipe takes the same short lock as the arrows and frees it within 150 ms. The
    // vertical one before it must not take the lock, or a stray gesture would block the next move.
    EXPECT_FALSE(menu->canChangeDoor());
    EXPECT_NE(menu->centreRoom(), centre);
    loop.advanceMs(150);
    EXPECT_TRUE(menu->canChangeDoor());
}

} // namespace

namespace {

// Items "i0".."iN" of one room with the counts a test gives; the held figure
// of the room is given apart, as the owner counts disabled items too.
struct Shelf : lobby::CollectionCounts {
    int items = 0;
    std::map<std::string, std::int64_t> counts;
    // With -1 the popup counts the owned items itself; any other figure is shown as held for an
    // ordinary room. The other kinds ignore it, which the cases check by passing 99.
    std::int64_t held = -1;
    std::vector<lobby::CollectionItem> availableItems(std::int32_t) const override {
        std::vector<lobby::CollectionItem> out;
        // Each item is complete at 2 copies. That matters to the caterpillar case, where i1 with 3
        // and i3 with 7 qualify and the items held once do not, giving 2/8.
        for (int i = 0; i < items; ++i) out.push_back({"i" + std::to_string(i), 2});
        return out;
    }
    std::int64_t count(const std::string& key) const override {
        const auto it = counts.find(key);
        return it == counts.end() ? 0 : it->second;
    }
    std::int64_t countPerRoom(std::int32_t) const override { return held; }
};

TEST_F(LobbyWorld, TheInfoPopupCountsAndPagesTheCollectionByRoomKind) {
    loadDataLibrary("leaderBoard", "content/leaderBoard/library.xml");
    struct Case {
        const char* what;
        lobby::RoomKind kind;
        int items;
        std::int64_t held;
        const char* count;
        int lastPage;
        std::vector<std::int64_t> firstPage;  // the values of slots 1 to 3
    };
    // Counts: i0 x1, i1 x3, i2 x0, i3 x7, i4..i7 x1 (so the second pet is complete).
    const std::map<std::string, std::int64_t> counts{{"i0", 1}, {"i1", 3}, {"i3", 7}, {"i4", 1},
                                                     {"i5", 1}, {"i6", 1}, {"i7", 1}};
    // The pattern total is 1 + 3 + 0 + 5 + 4 x 1 = 13 of 8 x 5 = 40, with i3 cut from 7 to 5. For
    // pets, 24 items make 6 groups; the first lacks i2 and the second, i4 to i7, is full, so 1/6.
    // The strip moves one entry at a time over three slots, so the last page is entries minus 3
    // and not below 0: 8 gives 5, 6 gives 3, 2 gives 0.
    for (const Case& c : {
             Case{"ordinary, a disabled item held counts", lobby::RoomKind::Ordinary, 8, 8, "8/8", 5, {1, 3, 0}},
             Case{"ordinary, held counted from the items", lobby::RoomKind::Ordinary, 8, -1, "7/8", 5, {1, 3, 0}},
             Case{"caterpillar, items at their completed count", lobby::RoomKind::Caterpillar, 8, 99, "2/8", 5,
                  {1, 3, 0}},
             Case{"pattern, copies capped at five", lobby::RoomKind::Pattern, 8, 99, "13/40", 5, {1, 3, 0}},
             Case{"pets of four items", lobby::RoomKind::Pets, 24, 99, "1/6", 3, {0, 1, 0}},
             Case{"fewer entries than slots", lobby::RoomKind::Ordinary, 2, -1, "2/2", 0, {1, 3, -1}},
         }) {
        SCOPED_TRACE(c.what);
        Shelf shelf;
        shelf.items = c.items;
        shelf.counts = counts;
        shelf.held = c.held;
        lobby::InfoRoom room{rooms[2], "25-800", c.kind};
        int closed = 0;
        // The popup is given the address of the shelf, a local of this loop pass, so the shelf has
        // to outlive it. That is why the popup is closed before the pass ends.
        auto info = lobby::InfoPopup::show(room, [&] { ++closed; }, &shelf);
        ASSERT_NE(info, nullptr);
        auto ach = info->content()->getChildByNameAs<rt::DisplayObjectContainer>("achievements");
        ASSERT_NE(ach, nullptr);
        EXPECT_EQ(ach->getChildByNameAs<rt::TextField>("collectionsCount")->text(), c.count);
        EXPECT_EQ(info->lastPage(), c.lastPage);
        // Slots are numbered from 1 while the expected values sit at index 0, hence the n - 1. A
        // value of -1 means the slot has no entry, as opposed to 0 for an entry that is not owned.
        for (int n = 1; n <= 3; ++n) EXPECT_EQ(info->slotValue(n), c.firstPage[static_cast<std::size_t>(n - 1)]) << n;
        loop.advanceMs(300);
        // A slot not held turns grey; a held one keeps its colours.
        for (int n = 1; n <= 3; ++n) {
            auto slot = ach->getChildByNameAs<rt::DisplayObject>("item_" + std::to_string(n));
            ASSERT_NE(slot, nullptr);
            const std::int64_t value = c.firstPage[static_cast<std::size_t>(n - 1)];
            EXPECT_EQ(slot->visible(), value >= 0) << n;
            if (value >= 0) {
                EXPECT_EQ(slot->colorTransform().isIdentity(), value > 0) << n;
            }
        }
        // Two presses more than needed: with a last page of 5 the button is pressed 7 times and
        // the page must stop at 5.
        for (int i = 0; i < c.lastPage + 2; ++i) info->pageRight();
        EXPECT_EQ(info->page(), c.lastPage);
        info->close();
        EXPECT_EQ(closed, 1);
        loop.advanceMs(100);
    }
}

} // namespace

namespace {

// The digit pairs of the centre door's rescue countdown ("03 04 05"), or
// "hidden" when the panel shows none.
std::string digits(const lobby::MainMenu& menu) {
    // Each level of the panel may be absent, and an absent one reads as "hidden", the same as a
    // countdown that is switched off.
    const auto& panel = menu.entry()->content();
    auto info = panel ? panel->getChildByNameAs<rt::DisplayObjectContainer>("info") : nullptr;
    auto view = info ? info->getChildByNameAs<rt::DisplayObjectContainer>("countdown") : nullptr;
    if (!view || !view->visible()) return "hidden";
    std::string out;
    for (const char* unit : {"days", "hrs", "mins"}) {
        // Only the days pair goes without a leading space. Three blank pairs therefore give two
        // spaces, which is what the test expects of a room whose end has passed.
        if (unit[0] != 'd') out += " ";
        for (const char* n : {"1", "2"}) {
            auto field = view->getChildByNameAs<rt::TextField>(std::string(unit) + n);
            out += field ? field->text() : "?";
        }
    }
    return out;
}

TEST(DoorPanel, CountdownDigitPairs) {
    struct Case {
        std::int64_t value;
        const char* first;
        const char* second;
    };
    // A value above 99 keeps its first two digits, so 123 shows as 1 and 2, and a negative value
    // is shown as zero.
    for (const Case c : {Case{0, "0", "0"}, Case{3, "0", "3"}, Case{42, "4", "2"}, Case{123, "1", "2"}, Case{-5, "0", "0"}}) {
        SCOPED_TRACE(c.value);
        const auto [a, b] = lobby::digitPair(c.value);
        EXPECT_EQ(a, c.first);
        EXPECT_EQ(b, c.second);
    }
}

// A rescue room counts down to its end in days, hours and minutes on the
// virtual clock; a room whose end has passed ticks no digits; an ordinary
// room shows no countdown.
TEST_F(LobbyWorld, ARescueRoomCountsDownToItsEnd) {
    const double start = 1'900'000'000'000.0;  // ms since 1970
    // The panel's clock follows the test loop, so advancing the loop is what makes the countdown
    // tick.
    setup.entry.clock = [this, start] { return start + loop.nowMs(); };
    rooms[1].isRescueRoom = true;
    // The extra 30 s absorb the time the build takes, so the minutes still read 05. After 61 s
    // more, the 5 min 30 s have become at most 4 min 29 s and the pair reads 04.
    rooms[1].endDate = static_cast<std::uint32_t>(start / 1000 + 3 * 86400 + 4 * 3600 + 5 * 60 + 30);
    rooms[2].isRescueRoom = true;
    rooms[2].endDate = static_cast<std::uint32_t>(start / 1000 - 60);
    auto menu = built();
    ASSERT_NE(menu->entry(), nullptr);
    ASSERT_EQ(menu->centreRoom(), 1);  // the only unlocked door at level 1
    EXPECT_EQ(digits(*menu), "03 04 05");
    loop.advanceMs(61000);
    EXPECT_EQ(digits(*menu), "03 04 04");
    // At level 1 the next doors are locked. The counters are read live, so raising the level now
    // opens them without building the lobby again.
    counters.levelValue = 20;
    menu->onChangeDoor(lobby::Arrow::Right);
    loop.advanceFrames(30);
    ASSERT_EQ(menu->centreRoom(), 2);
    EXPECT_EQ(digits(*menu), "  ");  // blank pairs, no ticking
    menu->onChangeDoor(lobby::Arrow::Right);
    loop.advanceFrames(30);
    EXPECT_EQ(digits(*menu), "hidden");
}

// On the web the world library's wide picture goes behind the screens in the
// last stage; devices keep their own background.
TEST_F(LobbyWorld, TheWebLobbySetsItsWideBackground) {
    std::vector<std::pair<int, int>> pictures;
    // A null picture would be recorded as 0 by 0, so the size check also proves that a real
    // picture was handed over.
    setup.changeBackGround = [&pictures](std::shared_ptr<rt::BitmapData> picture) {
        pictures.emplace_back(picture ? picture->width() : 0, picture ? picture->height() : 0);
    };
    auto menu = built();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(pictures, (std::vector<std::pair<int, int>>{{1280, 720}}));
    // The menu already has its setup, so the flag is changed there and not in the fixture's copy.
    // Calling displayBG() again must then add no second picture.
    lobby::MainMenu::setup().device = true;
    menu->displayBG();
    EXPECT_EQ(pictures.size(), 1u);
}

// A downloaded room's door shows its picture from the content store over the
// placeholder, with "Loading" and a spinner until it is there; a picture that
// never comes leaves both. A built-in door gets its frame back.
TEST_F(LobbyWorld, DownloadedRoomsShowTheirDoorPictureFromTheContentStore) {
    loadDataLibrary("loadingOverlay", "content/loadingOverlay/library.xml");
    const auto root = std::filesystem::path(BINGO_TEST_OUTPUT_DIR) / "door-pictures";
    // Pictures left by an earlier run are deleted first; otherwise room 3 could find one and the
    // case of a picture that does not come would not be tested.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "mobile/btn_main");
    // One picture is copied to the path for room 2 and none for room 3. The directory is created
    // beforehand because copy_file does not create it.
    std::filesystem::copy_file(std::filesystem::path(BINGO_DATA_DIR) / "mobile/btn_main/btn_main_5_carrousel.png",
                               root / lobby::doorPicturePath(2));
    rt::SourceTransport transport(loop, root, nullptr);
    // The loader keeps a pointer to this local transport, so it is set back to null at the end of
    // the test.
    fw::LoadingImage::setTransport(&transport);
    setup.doorPictures.downloaded = [](std::int32_t id) { return id == 2 || id == 3; };
    // Room 3 counts as downloaded but gets an empty name, which is the case that hides the title
    // field later on.
    setup.doorPictures.name = [](std::int32_t id) { return id == 2 ? std::string("Amber Room") : std::string(); };
    auto menu = built();
    ASSERT_NE(menu, nullptr);
    loop.advanceFrames(4);
    const lobby::MainButton* withPicture = nullptr;
    const lobby::MainButton* missing = nullptr;
    const lobby::MainButton* builtIn = nullptr;
    // Seven slots show five rooms, so room 3 is on two doors. The loop does not stop at the first
    // match and keeps the last door it meets.
    for (const auto& door : menu->doors()) {
        if (door->room() == 2) withPicture = door.get();
        if (door->room() == 3) missing = door.get();
        if (door->room() == 1) builtIn = door.get();
    }
    ASSERT_TRUE(withPicture && missing && builtIn);
    const auto label = [](const lobby::MainButton& door) {
        auto button = door.content()->getChildByNameAs<rt::DisplayObjectContainer>("button");
        auto field = button ? button->getChildByNameAs<rt::TextField>("text_room") : nullptr;
        return field ? field->text() : std::string("?");
    };
    EXPECT_EQ(withPicture->content()->currentLabel(), "holder");
    ASSERT_NE(withPicture->picture(), nullptr);
    ASSERT_NE(withPicture->picture()->image(), nullptr);
    EXPECT_EQ(withPicture->picture()->image()->width(), 150);
    EXPECT_EQ(withPicture->picture()->spinner()->parent(), nullptr) << "the spinner goes once the picture is there";
    ASSERT_NE(missing->picture(), nullptr);
    EXPECT_EQ(missing->picture()->image(), nullptr);
    ASSERT_NE(missing->picture()->spinner(), nullptr);
    EXPECT_NE(missing->picture()->spinner()->parent(), nullptr);
    EXPECT_EQ(label(*missing), "Loading");
    EXPECT_EQ(builtIn->content()->currentLabel(), "d1");
    EXPECT_EQ(builtIn->picture(), nullptr);
    // The downloaded door's name is written in the built-in doors' lettering,
    // over a picture that bakes no lettering of its own into its top.
    const auto title = [](const lobby::MainButton& door) { return door.content()->getChildByNameAs<rt::TextField>("title"); };
    ASSERT_TRUE(title(*builtIn));
    ASSERT_TRUE(title(*withPicture)) << "the downloaded door has no title field";
    EXPECT_EQ(title(*withPicture)->text(), "Amber Room");
    // Font, size, weight, colour, alignment and placement are packed into one tuple, so a single
    // comparison shows whether both titles are drawn alike.
    const auto drawnIn = [](const rt::TextField& field) {
        const auto f = field.defaultTextFormat();
        return std::make_tuple(f.font, f.size, f.bold, f.color, f.align, field.x(), field.y(), field.width());
    };
    EXPECT_EQ(drawnIn(*title(*withPicture)), drawnIn(*title(*builtIn)));
    // A child with a higher index is drawn later and so on top; the title has to come after the
    // button that carries the picture.
    EXPECT_GT(withPicture->content()->getChildIndex(*title(*withPicture)),
              withPicture->content()->getChildIndex(*withPicture->content()->getChildByName("button")))
        << "the name lies under the picture";
    const auto bitmap = std::dynamic_pointer_cast<rt::Bitmap>(withPicture->picture()->image());
    ASSERT_TRUE(bitmap && bitmap->bitmapData());
    // Each pixel is compared with the one at x = 12 in its own row. A background that changes from
    // row to row passes, while lettering would break the evenness within a row.
    for (int y = 10; y < 50; ++y)
        for (int x = 12; x < 138; ++x)
            ASSERT_EQ(bitmap->bitmapData()->getPixel32(x, y), bitmap->bitmapData()->getPixel32(12, y))
                << "lettering baked into the picture at " << x << "," << y;
    // A room the rooms' data does not name leaves the field off, not empty;
    // the same door set to a built-in room shows that room's own title.
    ASSERT_TRUE(title(*missing));
    EXPECT_FALSE(title(*missing)->visible());
    // The pointer kept above is const, so the door is looked up again among the menu's doors to
    // call setDoor on it.
    for (const auto& door : menu->doors())
        if (door.get() == missing) door->setDoor(1);
    ASSERT_TRUE(title(*missing));
    EXPECT_TRUE(title(*missing)->visible());
    EXPECT_EQ(title(*missing)->text(), "Gold Room");
    fw::LoadingImage::setTransport(nullptr);
}

} // namespace

