/*
 * Checks screen switching, popup handling and teardown by driving the manager on a virtual clock
 * and reading back a text log of events. A switch with no current screen finishes inside the call.
 * Otherwise the outgoing screen stays in screen() and the incoming one waits in newScreen() until
 * loop.advanceMs carries the fade to its end. Log entries name screens by labels A, B, C, given
 * out in order of creation, so an extra or reordered creation changes the expected strings.
 * takeLog() also empties the log, so its placement decides which events a later comparison sees.
 */
#include <gtest/gtest.h>

#include "framework/assets/EmbeddedAssets.h"
#include "framework/screens/FadeTransition.h"
#include "framework/tests/display/ScreenFixture.h"

using fwtest::PlainScreen;

namespace {

// Asks for a resource that its test keeps unavailable, so that building an instance fails in the
// middle of a switch.
class BrokenScreen : public fw::BaseUIScreen {
protected:
    BrokenScreen() : fw::BaseUIScreen(fw::PropertySet::withRes("MissingScreen")) {}
};

class FwUIManagerTest : public fwtest::ScreenFixture {
protected:
    // Switches to a first screen A (at once) and then starts a fade to B.
    void fadingFromAToB() {
        // With no current screen this completes at once, which is what makes the second call a
        // real fade instead of another immediate switch.
        manager->switchScreen(plainKind);
        manager->switchScreen(plainKind, nullptr, done("B shown"));
        // Drops the entries of the setup, so tests see only what happens after the fade has begun.
        takeLog();
    }
};

} // namespace

TEST_F(FwUIManagerTest, LayersAreStackedInOrder) {
    // An ASSERT, because the indexed lookups below need all four children to exist.
    ASSERT_EQ(stage.numChildren(), 4);
    EXPECT_EQ(stage.getChildAt(0), manager->uiContainer);
    EXPECT_EQ(stage.getChildAt(1), manager->middleContainer);
    EXPECT_EQ(stage.getChildAt(2), manager->popupContainer);
    EXPECT_EQ(stage.getChildAt(3), manager->overlayContainer);
    EXPECT_EQ(fw::UIManager::i(), manager);
}

TEST_F(FwUIManagerTest, TheFirstSwitchCompletesInsideTheCall) {
    manager->switchScreen(plainKind, nullptr, done("shown"));
    // The clock is not advanced here: start, completion callback and end event all happen before
    // switchScreen returns, with the callback ahead of the end event.
    EXPECT_EQ(takeLog(), "started, shown, ended");
    EXPECT_EQ(labelOf(manager->screen()), "A");
    EXPECT_EQ(manager->newScreen(), nullptr);
    EXPECT_EQ(manager->screen()->content()->parent(), manager->uiContainer.get());
    EXPECT_EQ(manager->screen()->content()->alpha(), 1);
}

TEST_F(FwUIManagerTest, ACrossFadeRunsOnTheVirtualClock) {
    fadingFromAToB();
    auto a = manager->screen();
    auto b = manager->newScreen();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(manager->uiContainer->getChildIndex(*b->content()), 1); // above the outgoing one
    // The default fade lasts about 500 ms, so 250 ms is its midpoint and both alphas are near 0.5.
    // The tolerance leaves room for the clock's steps.
    loop.advanceMs(250);
    EXPECT_NEAR(a->content()->alpha(), 0.5, 0.05);
    EXPECT_NEAR(b->content()->alpha(), 0.5, 0.05);
    EXPECT_EQ(takeLog(), "");
    loop.advanceMs(300);
    // Pins the order at the end of a fade: the outgoing screen is destroyed first, then the
    // callback runs, then the end is reported. Code in the callback can therefore rely on the old
    // screen being gone.
    EXPECT_EQ(takeLog(), "A destroyed, B shown, ended");
    EXPECT_EQ(manager->screen(), b);
    EXPECT_EQ(manager->newScreen(), nullptr);
    EXPECT_EQ(a->content(), nullptr);
    EXPECT_EQ(manager->uiContainer->numChildren(), 1);
    EXPECT_EQ(b->content()->alpha(), 1);
}

TEST_F(FwUIManagerTest, ASwitchDuringAFadeCompletesTheRunningOneFirst) {
    fadingFromAToB();
    loop.advanceMs(250);
    auto b = manager->newScreen();
    manager->switchScreen(derivedKind, nullptr, done("C shown"));
    // The running fade is closed in full, callback included, before the new switch reports its
    // start. B thus becomes the current screen without any time passing.
    EXPECT_EQ(takeLog(), "A destroyed, B shown, ended, started");
    EXPECT_EQ(manager->screen(), b);
    EXPECT_EQ(labelOf(manager->newScreen()), "C");
    // Completing a fade early does not jump B to full alpha. It keeps roughly 0.5, and its own
    // fade-out goes down from there.
    const double halfFaded = b->content()->alpha();
    EXPECT_NEAR(halfFaded, 0.5, 0.05); // stopped where it was
    loop.advanceMs(250);
    EXPECT_LT(b->content()->alpha(), halfFaded);
    loop.advanceMs(300);
    EXPECT_EQ(takeLog(), "B destroyed, C shown, ended");
}

TEST_F(FwUIManagerTest, ACompletionCallbackMayStartTheNextSwitch) {
    // The finished fade is dropped inside its own completion report.
    manager->switchScreen(plainKind);
    manager->switchScreen(plainKind, nullptr, [this] { manager->switchScreen(derivedKind, nullptr, done("C shown")); });
    takeLog();
    loop.advanceMs(550);
    // The nested switch starts from inside the callback, so its "started" comes before the "ended"
    // of the fade that is just finishing.
    EXPECT_EQ(takeLog(), "A destroyed, started, ended");
    EXPECT_EQ(labelOf(manager->screen()), "B");
    EXPECT_EQ(labelOf(manager->newScreen()), "C");
    loop.advanceMs(550);
    EXPECT_EQ(takeLog(), "B destroyed, C shown, ended");
    EXPECT_EQ(labelOf(manager->screen()), "C");
}

TEST_F(FwUIManagerTest, SwitchingToTheSameKindMakesASecondScreen) {
    manager->switchScreen(plainKind);
    auto first = manager->screen();
    manager->switchScreen(plainKind);
    loop.advanceMs(600);
    EXPECT_NE(manager->screen(), first);
    EXPECT_TRUE(plainKind.matches(manager->screen().get()));
    // The first switch logs "started, ended" with no destruction, as nothing was there to replace.
    // The second destroys A at the end of its fade, although both screens are of one kind.
    EXPECT_EQ(takeLog(), "started, ended, started, A destroyed, ended");
}

TEST_F(FwUIManagerTest, AfterClearScreenTheNextSwitchIsImmediate) {
    manager->switchScreen(plainKind);
    // Clearing destroys the current screen without start or end events. With no outgoing screen
    // left, the next switch needs no clock time.
    manager->clearScreen();
    EXPECT_EQ(manager->screen(), nullptr);
    EXPECT_EQ(manager->uiContainer->numChildren(), 0);
    manager->switchScreen(plainKind, nullptr, done("B shown"));
    EXPECT_EQ(takeLog(), "started, ended, A destroyed, started, B shown, ended");
}

TEST_F(FwUIManagerTest, FadesWithAMissingContentStillComplete) {
    // Incoming without content: only the outgoing content fades.
    manager->switchScreen(plainKind);
    manager->switchScreen(emptyKind, nullptr, done("empty shown"));
    // After 400 ms the content-less screen has still not taken over: the switch waits for the
    // fade-out of A. By 600 ms it has, and it holds label B although it shows nothing.
    loop.advanceMs(400);
    EXPECT_EQ(labelOf(manager->screen()), "A");
    loop.advanceMs(200);
    EXPECT_EQ(labelOf(manager->screen()), "B");
    // Outgoing without content: complete when the incoming fade ends; the
    // content-less screen is replaced without being destroyed.
    takeLog();
    manager->switchScreen(plainKind, nullptr, done("C shown"));
    loop.advanceMs(400);
    EXPECT_EQ(takeLog(), "started");
    loop.advanceMs(200);
    EXPECT_EQ(takeLog(), "C shown, ended");
    EXPECT_EQ(labelOf(manager->screen()), "C");
}

TEST_F(FwUIManagerTest, KindsMatchDerivedKinds) {
    manager->switchScreen(derivedKind);
    EXPECT_TRUE(plainKind.matches(manager->screen().get()));
    EXPECT_TRUE(derivedKind.matches(manager->screen().get()));
    // A derived screen is already current, so this one is still fading in and has to be read
    // through newScreen().
    manager->switchScreen(plainKind);
    EXPECT_FALSE(derivedKind.matches(manager->newScreen().get()));
    // A default-constructed kind does not match even a live screen, and a null screen does not
    // match a real kind.
    EXPECT_FALSE(fw::ScreenKind().matches(manager->newScreen().get()));
    EXPECT_FALSE(plainKind.matches(nullptr));
}

TEST_F(FwUIManagerTest, AFailingScreenLeavesThePreviousIncomingOneCurrent) {
    // Registers an empty table under the default path, so the lookup of the broken screen's
    // resource finds nothing. The registration outlives the manager's calls and is undone at the
    // end. The checks between are EXPECTs, which let the test go on to that line after a failure.
    fw::EmbeddedAssets::registerTable(fw::Assets::kDefaultClassPath, std::make_shared<fw::EmbeddedAssets>());
    fadingFromAToB();
    auto b = manager->newScreen();
    EXPECT_THROW(manager->switchScreen(fw::ScreenKind::of<BrokenScreen>("broken")), fw::ComponentError);
    // The switch closes the running fade before it builds the new screen. When the build throws, B
    // is already current and no incoming screen is left behind.
    EXPECT_EQ(manager->screen(), b);
    EXPECT_EQ(manager->newScreen(), nullptr);
    fw::EmbeddedAssets::unregisterTable(fw::Assets::kDefaultClassPath);
}

TEST_F(FwUIManagerTest, ACustomTransitionAndDefault) {
    // Times are in seconds: with 2, the fade is still running at 1000 ms and is over at 2100 ms.
    manager->setDefaultTransition(&fw::FadeTransition::make, {.time = 2});
    manager->switchScreen(plainKind);
    manager->switchScreen(plainKind);
    loop.advanceMs(1000);
    EXPECT_NE(manager->newScreen(), nullptr);
    loop.advanceMs(1100);
    EXPECT_EQ(manager->newScreen(), nullptr);
    // A transition passed to the call wins over the default: 150 ms would be far too short for the
    // 2-second fade set above, but covers 0.1 s.
    manager->switchScreen(plainKind, fw::FadeTransition::make({.time = 0.1}));
    loop.advanceMs(150);
    EXPECT_EQ(manager->newScreen(), nullptr);
}

TEST_F(FwUIManagerTest, PopupListEdgeCases) {
    // The list is optional and has no value until the first popup is added. After that it stays
    // present even when emptied, as the last checks of this test show.
    EXPECT_FALSE(manager->popupScreens().has_value());
    EXPECT_FALSE(manager->hasPopupScreen());
    manager->removeAllPopupScreens();
    manager->removePopupScreen(nullptr);

    std::shared_ptr<fw::BaseUIScreen> popup =
        fw::create<PlainScreen>(fw::PropertySet::withContent(rt::make<rt::MovieClip>()));
    manager->popupContainer->addChild(popup->content());
    manager->addPopUpScreen(popup);
    // Duplicates are kept: the same popup is listed twice, and one removal takes out one entry.
    manager->addPopUpScreen(popup);
    EXPECT_EQ(manager->popupScreens()->size(), 2u);

    std::size_t listedDuringCallback = 0;
    manager->removePopupScreen(popup, [&] { listedDuringCallback = manager->popupScreens()->size(); });
    EXPECT_EQ(listedDuringCallback, 2u); // delisted after the callback
    EXPECT_EQ(manager->popupScreens()->size(), 1u);
    EXPECT_EQ(manager->popupContainer->numChildren(), 0);
    EXPECT_EQ(takeLog(), "A destroyed");

    auto stray = fw::create<PlainScreen>();
    manager->uiContainer->addChild(stray->content());
    bool called = false;
    // A popup that was not listed is still destroyed and its callback still runs; the only
    // difference is the logged message.
    manager->removePopupScreen(stray, [&] { called = true; });
    EXPECT_TRUE(called);
    EXPECT_EQ(takeLog(), "B destroyed");
    EXPECT_EQ(logLines, (std::vector<std::string>{
                            "Sorry, the popupScreen you tried to remove does not exist: [object BingoUIScreen]"}));

    manager->addPopUpScreen(fw::create<PlainScreen>());
    manager->removeAllPopupScreens();
    // A appears again because its second entry was still in the list, so it is destroyed a second
    // time.
    EXPECT_EQ(takeLog(), "A destroyed, C destroyed");
    ASSERT_TRUE(manager->popupScreens().has_value());
    EXPECT_TRUE(manager->popupScreens()->empty());
    EXPECT_FALSE(manager->hasPopupScreen());
}

TEST_F(FwUIManagerTest, NothingOfADestroyedScreenRunsAfterwards) {
    auto clip = rt::make<rt::MovieClip>();
    auto buttonClip = clip->addChild(rt::make<rt::MovieClip>());
    buttonClip->setName("goBtn");
    // Gives the instance below something to replace, so it comes in through an ordinary fade that
    // the 600 ms advance completes.
    manager->switchScreen(fw::ScreenKind::of<PlainScreen>("plain"));
    auto screen = fw::create<PlainScreen>(fw::PropertySet::withContent(clip));
    int clicks = 0, delayed = 0;
    auto button = screen->addButton("goBtn", [&](rt::Event&) { ++clicks; });
    // Bound to the lifetime of the screen. The advances below add up to 600 + 600 + 1000 = 2200
    // ms, past the 2-second delay, so a count of 0 proves that the call was dropped and not merely
    // still pending.
    tweener.delayedCall(2, [&] { ++delayed; }, screen->lifetime());
    manager->switchScreenInstance(screen);
    loop.advanceMs(600);
    rt::MouseEvent click(rt::MouseEvent::CLICK);
    buttonClip->dispatchEvent(click);
    EXPECT_EQ(clicks, 1);

    manager->switchScreen(plainKind); // the screen goes when this fade ends
    loop.advanceMs(600);
    EXPECT_EQ(screen->content(), nullptr);
    // The local pointer keeps the clip alive after its screen is gone, so this click really is
    // dispatched. The count stays at 1 because the button's handler went with the screen.
    buttonClip->dispatchEvent(click);
    loop.advanceMs(1000);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(delayed, 0);
}
