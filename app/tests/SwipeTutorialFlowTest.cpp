// The phone's swipe steps in the running game: a player who has not seen
// them enters a room; the pre-swipe hint shows over the buy panel, a
// purchase of three cards opens the swipe step over demonstration cards,
// the holder's down button turns its page, and a vertical swipe ends it.
// A tablet shows neither.
#include <gtest/gtest.h>

#include <vector>

#include "StartupWorld.h"
#include "SwipeWorld.h"
#include "app/StartupShell.h"
#include "app/platform/HostInput.h"
#include "app/room/RoomLink.h"
#include "lobby/MainMenu.h"
#include "round/cards/FourCards.h"
#include "round/world/BingoWorld.h"
#include "runtime/display/Stage.h"
#include "runtime/testdriver/TestDriver.h"
#include "standins/hostfacts/HostProfile.h"
#include "tutorial/Steps.h"

namespace {

using apptest::popupOf;
constexpr int kFrames = 24;

bool shownOnStage(const rt::DisplayObject& o) {
    for (const rt::DisplayObject* at = &o; at; at = at->parent())
        if (!at->visible() || at->alpha() <= 0.02) return false;
    return o.stage() != nullptr;
}

// Where each card's BINGO button on show stands on the stage.
void bingoButtons(const rt::DisplayObject& o, const rt::Stage& stage, std::vector<rt::Rect>& out) {
    if (!o.visible() || o.alpha() <= 0.02) return;
    if (o.name() == "bingoBtn") {
        const rt::Rect r = o.getBounds(&stage);
        if (!r.isEmpty() && r.intersects(rt::Rect(0, 0, stage.stageWidth(), stage.stageHeight()))) out.push_back(r);
        return;
    }
    if (const auto* kids = o.childList())
        for (const auto& k : *kids) bingoButtons(*k, stage, out);
}

// What a guide box draws (its panel, words, hostess and buttons), a
// whole-stage shade excepted.
void drawnParts(const rt::DisplayObject& o, const rt::Stage& stage, std::vector<rt::Rect>& out) {
    if (!o.visible() || o.alpha() <= 0.02) return;
    const auto* kids = o.childList();
    if (!kids || kids->empty()) {
        const rt::Rect r = o.getBounds(&stage);
        if (!r.isEmpty() && !(r.width >= 0.9 * stage.stageWidth() && r.height >= 0.9 * stage.stageHeight())) out.push_back(r);
        return;
    }
    for (const auto& k : *kids) drawnParts(*k, stage, out);
}

// The guide box over the demonstration cards leaves every card's BINGO
// button in sight, on both of its pages.
void expectNoBingoButtonUnder(const std::shared_ptr<tutorial::TSwipe>& swipe, const rt::Stage& stage, const char* page) {
    ASSERT_NE(swipe->content(), nullptr);
    ASSERT_TRUE(shownOnStage(*swipe->content()));
    std::vector<rt::Rect> buttons, parts;
    bingoButtons(stage, stage, buttons);
    drawnParts(*swipe->content(), stage, parts);
    EXPECT_GE(buttons.size(), 2u) << page << ": the cards on show have their BINGO buttons";
    for (const auto& b : buttons)
        for (const auto& p : parts)
            EXPECT_FALSE(p.intersects(b)) << page << ": the guide box (" << p.x << ", " << p.y << ", " << p.width << " x "
                                          << p.height << ") over a BINGO button at (" << b.x << ", " << b.y << ")";
}

struct SwipeCase {
    const char* profile;
    bool shows;
};

class SwipeTutorialFlow : public ::testing::TestWithParam<SwipeCase> {};

TEST_P(SwipeTutorialFlow, ThreeCardsOnAPhoneTeachTheSwipe) {
    const SwipeCase c = GetParam();
    bingo::ShellOptions options;
    options.profile = *standin::findHostProfile(c.profile);
    apptest::StartupWorld w(std::string("swipe-") + c.profile, options);
    bingo::round::BingoWorld* world = apptest::enterRoomOneBeforeTheSwipeSteps(w, kFrames);
    ASSERT_TRUE(world) << w.error;
    tutorial::TutorialState& state = *w.shell->tutorialState();
    rt::TestDriver driver(w.shell->stage());
    if (!c.shows) {
        EXPECT_EQ(popupOf<tutorial::TSwipePre>(), nullptr);
        ASSERT_TRUE(w.runUntil([&] { return driver.find("buy_3") && driver.click("buy_3"); }, 600)) << driver.lastError();
        EXPECT_EQ(popupOf<tutorial::TSwipe>(), nullptr);
        EXPECT_EQ(world->options().boughtCards(), 3);
        return;
    }
    ASSERT_NE(popupOf<tutorial::TSwipePre>(), nullptr) << "the pre-swipe hint over the buy panel";
    EXPECT_TRUE(driver.screenshot((w.folder / "swipe-pre.png").string()));
    ASSERT_TRUE(w.runUntil([&] { return driver.find("buy_3") && driver.click("buy_3"); }, 600)) << driver.lastError();
    EXPECT_EQ(popupOf<tutorial::TSwipePre>(), nullptr) << "the purchase attempt closes the hint";
    auto swipe = popupOf<tutorial::TSwipe>();
    ASSERT_NE(swipe, nullptr);
    EXPECT_TRUE(state.flags.isShowingSwipeTutorial);
    ASSERT_NE(world->fourCards(), nullptr);
    EXPECT_EQ(world->fourCards()->cards().size(), 3u) << "the demonstration cards";
    EXPECT_EQ(swipe->frame(), 1);
    expectNoBingoButtonUnder(swipe, w.shell->stage(), "first page");

    // The holder's down button turns the page; the popup takes swipes 4 s later.
    ASSERT_TRUE(w.runUntil([&] { return driver.click("switchCards"); }, kFrames)) << driver.lastError();
    EXPECT_EQ(swipe->frame(), 2);
    EXPECT_TRUE(driver.screenshot((w.folder / "swipe-step.png").string()));
    expectNoBingoButtonUnder(swipe, w.shell->stage(), "second page");
    EXPECT_FALSE(swipe->takesSwipes());
    ASSERT_TRUE(w.runUntil([&] { return swipe->takesSwipes(); }, 5 * kFrames));
    // The gesture's offsets: a sideways swipe moves the cards and goes on,
    // the first vertical one ends the step 3 s later.
    swipe->swiped(1, 0);
    w.runUntil([] { return false; }, 4 * kFrames);
    EXPECT_FALSE(swipe->closed());
    swipe->swiped(0, 1);
    EXPECT_FALSE(swipe->closed());
    ASSERT_TRUE(w.runUntil([&] { return swipe->closed(); }, 4 * kFrames));
    EXPECT_TRUE(state.swipeTutorial());
    EXPECT_FALSE(state.flags.isShowingSwipeTutorial);
    EXPECT_TRUE(world->shown(bingo::round::BingoWorld::BUY_CARDS)) << "the buy options are back";
    EXPECT_EQ(popupOf<tutorial::TSwipe>(), nullptr);
}

// The press on the called-ball line that shows the board of called numbers
// does nothing while the swipe lesson shows (the board would stand over its
// demonstration cards); once the lesson is over it shows the board again.
TEST(SwipeTutorialFlow, TheBallLineOpensNoBoardOverTheLessonsCards) {
    bingo::ShellOptions options;
    options.profile = *standin::findHostProfile("android-phone");
    apptest::StartupWorld w("swipe-ball-line", options);
    bingo::round::BingoWorld* world = apptest::enterRoomOneBeforeTheSwipeSteps(w, kFrames);
    ASSERT_TRUE(world) << w.error;
    rt::TestDriver driver(w.shell->stage());
    ASSERT_TRUE(w.runUntil([&] { return driver.find("buy_3") && driver.click("buy_3"); }, 600)) << driver.lastError();
    auto swipe = popupOf<tutorial::TSwipe>();
    ASSERT_NE(swipe, nullptr);
    using bingo::round::BingoWorld;
    // A tap on the line, before and after the holder's down button turned the page.
    for (const char* before : {"", "switchCards"}) {
        if (*before) {
            ASSERT_TRUE(w.runUntil([&] { return driver.click(before); }, kFrames)) << driver.lastError();
        }
        auto line = driver.find("lineBalls");
        ASSERT_NE(line, nullptr) << driver.lastError();
        const rt::Rect r = line->getBounds(&w.shell->stage());
        driver.clickAt(r.x + r.width / 2, r.y + r.height / 2);
        w.runUntil([] { return false; }, 6);
        EXPECT_FALSE(world->shown(BingoWorld::RESUME)) << "the board of called numbers over the lesson " << before;
    }
    ASSERT_TRUE(w.runUntil([&] { return swipe->takesSwipes(); }, 5 * kFrames));
    swipe->swiped(0, 1);
    ASSERT_TRUE(w.runUntil([&] { return swipe->closed(); }, 4 * kFrames));
    // Past the lesson the three cards wait for the round under the buy panel; it goes as the round starts.
    ASSERT_TRUE(w.runUntil([&] { return world->gameStarted() && world->cardsView(); }, 60 * kFrames));
    ASSERT_TRUE(w.runUntil([&] { return driver.click("lineBalls"); }, 10 * kFrames)) << driver.lastError();
    EXPECT_TRUE(w.runUntil([&] { return world->shown(BingoWorld::RESUME); }, 6)) << "the press shows the board past the lesson";
}

// The lesson as a player meets it in a window: four cards bought, the
// holder's down button pressed, then a swipe through the window's own input
// (a mouse drag, or an arrow key after a press) over the lesson's words
// ends it, and the four cards stay bought.
struct WindowSwipe {
    const char* profile;
    bool drag; // a drag, else the down arrow
};

class SwipeLessonInAWindow : public ::testing::TestWithParam<WindowSwipe> {};

TEST_P(SwipeLessonInAWindow, ASwipeThroughTheWindowEndsTheLesson) {
    const WindowSwipe c = GetParam();
    bingo::ShellOptions options;
    options.profile = *standin::findHostProfile(c.profile);
    apptest::StartupWorld w(std::string("swipe-window-") + c.profile + (c.drag ? "-drag" : "-arrow"), options);
    bingo::round::BingoWorld* world = apptest::enterRoomOneBeforeTheSwipeSteps(w, kFrames);
    ASSERT_TRUE(world) << w.error;
    rt::TestDriver driver(w.shell->stage());
    ASSERT_TRUE(w.runUntil([&] { return driver.find("buy_4") && driver.click("buy_4"); }, 600)) << driver.lastError();
    auto swipe = popupOf<tutorial::TSwipe>();
    ASSERT_NE(swipe, nullptr) << "four cards open the lesson";
    ASSERT_TRUE(w.runUntil([&] { return driver.click("switchCards"); }, kFrames)) << driver.lastError();
    ASSERT_TRUE(w.runUntil([&] { return swipe->takesSwipes(); }, 5 * kFrames));
    // Over the lesson's words, where a player looks.
    auto words = swipe->content() ? swipe->content()->getChildByName("text") : nullptr;
    ASSERT_NE(words, nullptr);
    const rt::Rect r = words->getBounds(&w.shell->stage());
    const double x = r.x + r.width / 2, y = r.y + r.height / 2;
    bingo::HostInput& input = w.shell->hostInput();
    input.pointerDown({x, y});
    if (c.drag) {
        input.pointerUp({x + 5, y + 160});
    } else {
        input.pointerUp({x, y});
        input.keyDown(bingo::HostInput::kDown);
    }
    ASSERT_TRUE(w.runUntil([&] { return swipe->closed(); }, 5 * kFrames)) << "the lesson waits on \"Now you try!\"";
    EXPECT_TRUE(w.shell->tutorialState()->swipeTutorial());
    EXPECT_EQ(world->options().boughtCards(), 4) << "the cards bought with the lesson";
}

INSTANTIATE_TEST_SUITE_P(Hosts, SwipeLessonInAWindow,
                         ::testing::Values(WindowSwipe{"desktop", true}, WindowSwipe{"desktop", false},
                                           WindowSwipe{"android-phone", true}),
                         [](const auto& p) {
                             std::string n = p.param.profile;
                             for (char& ch : n)
                                 if (ch == '-') ch = '_';
                             return n + (p.param.drag ? "_drag" : "_arrow");
                         });

INSTANTIATE_TEST_SUITE_P(Profiles, SwipeTutorialFlow,
                         ::testing::Values(SwipeCase{"android-phone", true}, SwipeCase{"ios-tablet", false}),
                         [](const auto& p) { return std::string(p.param.shows ? "phone" : "tablet"); });

} // namespace
