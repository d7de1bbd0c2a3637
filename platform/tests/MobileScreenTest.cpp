/*
 * Drives the mobile platform on a simulated host and checks how it handles the screen, keys,
 * gestures and activation. Each test builds a host from a device profile, calls the static
 * Platform functions and reads the effect back from the host or from recorded calls. Sizes and
 * orientation that start-up depends on are set before Platform::initialize. Callbacks are
 * registered with a Lifetime, and once it ends they must no longer run.
 */
#include <gtest/gtest.h>

#include "platform/MobilePlatform.h"
#include "tests/PlatformFixture.h"

using namespace bingo;
using bingo::testing::FakeScreenObject;
using bingo::testing::PlatformOnHost;

TEST(MobileScreen, MaximizeHeightLetterboxesOrStretches) {
    struct Case { const char* profile; int stageW, stageH; std::uint32_t designW, designH; double x, y, sx, sy; };
    // Letterboxing takes the smaller of the two ratios and centres the rest, cut to whole pixels.
    // For 1024 x 768 and a 960 x 640 design that is 1024/960, a height of 682.67, a gap of 85.33
    // and so y = 42. In the iphone5 and retina tablet rows each axis has its own ratio and the
    // position is 0.
    const Case cases[] = {
        {"desktop", 1024, 768, 960, 640, 0, 42, 1024.0 / 960, 1024.0 / 960},
        {"android-phone", 1280, 720, 960, 640, 100, 0, 1.125, 1.125},
        {"desktop", 960, 640, 960, 640, 0, 0, 1, 1},
        {"iphone5", 1136, 640, 1136, 640, 0, 0, 1, 1},
        {"iphone5", 1200, 700, 1136, 640, 0, 0, 1200.0 / 1136, 700.0 / 640},
        {"ios-retina-tablet", 1024, 700, 2048, 1536, 0, 0, 0.5, 700.0 / 1536},
        {"ios-tablet", 1024, 700, 960, 640, 0, 8, 1024.0 / 960, 1024.0 / 960}, // not retina: letterbox
        {"desktop", 1024, 768, 0, 0, -1, -1, -1, -1}, // no design size: left as it is
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.profile) + " " + std::to_string(c.stageW) + "x" + std::to_string(c.stageH));
        PlatformOnHost p(c.profile);
        p.host.setFullScreenSize(c.stageW, c.stageH);
        p.host.resizeStage(c.stageW, c.stageH);
        Platform::initialize(nullptr, c.designW, c.designH);
        FakeScreenObject obj;
        Platform::maximizeHeight(obj);
        EXPECT_DOUBLE_EQ(obj.x, c.x);
        EXPECT_DOUBLE_EQ(obj.y, c.y);
        EXPECT_DOUBLE_EQ(obj.sx, c.sx);
        EXPECT_DOUBLE_EQ(obj.sy, c.sy);
    }
    PlatformOnHost p("desktop");
    FakeScreenObject orphan;
    orphan.parented = false;
    // Caught by hand rather than with EXPECT_THROW, because the message text is checked too.
    try {
        Platform::maximizeHeight(orphan);
        ADD_FAILURE() << "no error";
    } catch (const PlatformError& e) {
        EXPECT_STREQ(e.what(), "maximizeHeight() requires a parented displayObject");
    }
}

TEST(MobileScreen, StartUpWaitsForTheFullScreenSize) {
    rt::Lifetime life; // the owner of the callbacks handed to the platform
    // The odd resize is one that does not reach the full-screen size; the last field tells whether
    // start-up ends on it anyway.
    struct Case { const char* profile; int resizeW, resizeH; bool readyAfterOddResize; };
    // The stage starts at 500 x 300 while the full screen is 960 x 640.
    const Case cases[] = {
        {"android-phone", 500, 300, true}, // any resize finishes on Android
        {"ios-phone", 500, 301, false},
        {"desktop", 700, 400, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.profile);
        PlatformOnHost p(c.profile);
        p.host.resizeStage(500, 300);
        p.host.setFullScreenSize(960, 640);
        // A counter and not a flag, so that a second call would show.
        int ready = 0;
        Platform::initialize(life, nullptr, [&] { ++ready; });
        EXPECT_TRUE(p.host.fullScreenRequested());
        EXPECT_EQ(p.host.stageColor(), 0u);
        EXPECT_EQ(p.host.stageQuality(), "low");
        p.loop.advanceFrames(1); // the full-screen switch arrives
        EXPECT_EQ(p.host.stageAlign(), "TL");
        EXPECT_EQ(p.host.stageScaleMode(), "noScale");
        EXPECT_EQ(ready, 0) << "the stage is not at full size and no resize came yet";
        p.host.resizeStage(c.resizeW, c.resizeH);
        EXPECT_EQ(ready, c.readyAfterOddResize ? 1 : 0);
        // The count is read after both sizes, so this proves a single call in all, not which of
        // the two brought it. On Android the call came earlier and these resizes must add none.
        p.host.resizeStage(640, 960); // the full-screen size, turned
        p.host.resizeStage(960, 640);
        EXPECT_EQ(ready, 1) << "called exactly once";
    }
}

TEST(MobileScreen, AWindowAlreadyAtFullSizeStartsWithoutAResize) {
    rt::Lifetime life; // the owner of the callbacks handed to the platform
    for (const auto& profile : standin::hostProfiles()) {
        if (profile.hostKind != "Desktop") continue;
        SCOPED_TRACE(profile.name);
        PlatformOnHost p(profile.name);
        const auto [w, h] = Platform::designSize();
        // Stage and full screen get the same size before start-up, and no resize follows:
        // readiness has to come from the one frame below.
        p.host.resizeStage(static_cast<int>(w), static_cast<int>(h));
        p.host.setFullScreenSize(static_cast<int>(w), static_cast<int>(h));
        bool ready = false;
        Platform::initialize(life, nullptr, [&] { ready = true; }, w, h);
        p.loop.advanceFrames(1);
        EXPECT_TRUE(ready);
    }
}

TEST(MobileScreen, OrientationIsHeldInLandscapeOnPortraitDevices) {
    struct Case { int w, h; const char* current; const char* after; bool portrait; };
    // The last field tells whether the device's unturned position is upright. A 640 x 960 stage at
    // "default" is upright unturned, so it is true and the stage turns to "rotatedRight"; the same
    // stage at "rotatedRight" means a device that is wide unturned, so it is false and the stage
    // goes back to "default". An unknown orientation is left alone.
    const Case cases[] = {
        {960, 640, "default", "default", false},       {960, 640, "rotatedRight", "rotatedRight", true},
        {960, 640, "rotatedLeft", "rotatedLeft", true}, {960, 640, "upsideDown", "upsideDown", false},
        {640, 960, "default", "rotatedRight", true},   {640, 960, "rotatedRight", "default", false},
        {640, 960, "rotatedLeft", "default", false},   {640, 960, "upsideDown", "rotatedRight", true},
        {640, 960, "unknown", "unknown", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.current) + " " + std::to_string(c.w) + "x" + std::to_string(c.h));
        PlatformOnHost p("android-phone");
        p.host.resizeStage(c.w, c.h);
        p.host.setCurrentOrientation(c.current);
        Platform::initialize(nullptr);
        EXPECT_EQ(p.host.orientation(), c.after);
        EXPECT_EQ(static_cast<MobilePlatform&>(Platform::impl()).defaultPortrait(), c.portrait);
        // On an upright device the two unturned positions must be refused, and on a wide one
        // accepted; "rotatedLeft" is accepted on both.
        EXPECT_EQ(p.host.rotate("default"), !c.portrait);
        EXPECT_EQ(p.host.rotate("upsideDown"), !c.portrait);
        EXPECT_TRUE(p.host.rotate("rotatedLeft"));
    }
}

TEST(MobileScreen, BackKeyExitsExceptOnIOS) {
    for (const char* profile : {"android-phone", "desktop", "ios-phone"}) {
        SCOPED_TRACE(profile);
        PlatformOnHost p(profile);
        Platform::initialize(nullptr);
        // An ordinary key keeps its default action and does not end the client.
        EXPECT_TRUE(p.host.keyDown(65));
        EXPECT_FALSE(p.host.exited());
        const bool ios = std::string(profile) == "ios-phone";
        // keyDown gives false when the default action was cancelled, which is expected together
        // with the exit and not on iOS.
        EXPECT_EQ(p.host.keyDown(standin::kBackKeyCode), ios) << "default action cancelled";
        EXPECT_EQ(p.host.exited(), !ios);
    }
}

TEST(MobileScreen, SwipesReachRegistrationsOfTheirOriginLatestFirst) {
    rt::Lifetime life; // the owner of the callbacks handed to the platform
    PlatformOnHost p("ios-phone");
    FakeScreenObject door, other;
    std::vector<std::string> calls;
    Platform::addTouchInputMode(life, &door, [&](int x, int y) { calls.push_back("first " + std::to_string(x) + "," + std::to_string(y)); });
    Platform::addTouchInputMode(life, &door, [&](int x, int y) { calls.push_back("second " + std::to_string(x) + "," + std::to_string(y)); });
    Platform::addTouchInputMode(life, &other, [&](int, int) { calls.push_back("other"); });
    EXPECT_EQ(p.host.multitouchMode(), "gesture");
    EXPECT_EQ(p.host.listenerCount(standin::HostEventType::Swipe), 2u) << "one listener per origin";
    // Offsets are cut toward zero, -1.7 to -1 and 0.4 to 0; rounding down would give -2.
    p.host.swipe(&door, -1.7, 0.4);
    EXPECT_EQ(calls, (std::vector<std::string>{"second -1,0", "first -1,0"}));

    // One removal drops both registrations of this origin and leaves the other origin's in place.
    Platform::removeTouchInputMode(&door);
    calls.clear();
    p.host.swipe(&door, 1, 0);
    p.host.swipe(&other, 1, 0);
    EXPECT_EQ(calls, (std::vector<std::string>{"other"}));

    Platform::addTouchInputMode(life, &door, [&](int, int) { calls.push_back("pinch"); }, "pinch");
    p.host.swipe(&door, 1, 0);
    // Still the one "other" from before: the swipe found no registration on door.
    EXPECT_EQ(calls.size(), 1u) << "an unknown gesture kind changes nothing";

    std::vector<bool> touches;
    Platform::addTouchInputMode(life, &door, [&](bool begin) { touches.push_back(begin); }, "touch");
    p.host.touch(&door, true);
    p.host.touch(&door, false);
    EXPECT_EQ(touches, (std::vector<bool>{true, false}));
    Platform::removeTouchInputMode(&door, "touch");
    p.host.touch(&door, true);
    EXPECT_EQ(touches.size(), 2u);
}

TEST(MobileScreen, OnlyTheLatestActivationPairListens) {
    rt::Lifetime life; // the owner of the callbacks handed to the platform
    PlatformOnHost p("android-phone");
    std::vector<std::string> calls;
    Platform::addActivateHandlers(life, [&] { calls.push_back("a1"); }, [&] { calls.push_back("d1"); });
    Platform::addActivateHandlers(life, [&] { calls.push_back("a2"); }, [&] { calls.push_back("d2"); });
    p.host.deactivate();
    p.host.activate();
    EXPECT_EQ(calls, (std::vector<std::string>{"d2", "a2"}));
    EXPECT_EQ(p.device->activations(), 1) << "activation is relayed to the device extension";
    // Empty handlers are enough to remove the pair, since only the latest one is held; the count
    // stays at 2 below.
    Platform::removeActivateHandlers({}, {});
    p.host.activate();
    EXPECT_EQ(calls.size(), 2u);

    Platform::activateKeepAwake(true);
    EXPECT_EQ(p.host.idleMode(), "keepAwake");
    Platform::activateKeepAwake(false);
    EXPECT_EQ(p.host.idleMode(), "normal");
    Platform::initializeSound();
    EXPECT_EQ(p.device->muteSwitchFixes(), 1);
}

// A screen that registered for gestures and activation and then went away
// is never called back, even if it never unregistered.
TEST(MobileScreen, CallbacksOfAGoneOwnerNeverRun) {
    PlatformOnHost p("android-phone");
    FakeScreenObject door;
    int calls = 0;
    // On the heap so that its end can be placed in the middle of the test, while the host still
    // raises events.
    auto owner = std::make_unique<rt::Lifetime>();
    Platform::addTouchInputMode(*owner, &door, [&](int, int) { ++calls; });
    Platform::addTouchInputMode(*owner, &door, [&](bool) { ++calls; }, "touch");
    Platform::addActivateHandlers(*owner, [&] { ++calls; }, [&] { ++calls; });
    p.host.swipe(&door, 1, 0);
    EXPECT_EQ(calls, 1); // registered and live
    // From here the swipe, touch and activation registrations are all without an owner, so the
    // four events below must leave the count at 1.
    owner.reset();
    p.host.swipe(&door, 1, 0);
    p.host.touch(&door, true);
    p.host.deactivate();
    p.host.activate();
    EXPECT_EQ(calls, 1);
}
