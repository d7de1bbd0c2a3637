/*
 * Drives Splash with a frame loop and hand-sent clicks, checking the order of clips, the skipping
 * and the single done event. The start helper can listen only after make has returned, so the done
 * counter misses an event sent while the sequence is being made.
 */
#include "framework/controls/tests/ControlsFixture.h"
#include "framework/context/ScreenHooks.h"
#include "framework/templates/Splash.h"

namespace {

using fw::Splash;
using fw::SplashEntry;

class SplashTest : public fwtest::ControlsFixture {
protected:
    void TearDown() override {
        // The hook is shared, and a test's lambda captures its locals by reference, so it must not
        // outlive the test.
        fw::ScreenHooks::current().openUrl = {};
        ControlsFixture::TearDown();
    }
    std::shared_ptr<Splash> start(std::vector<SplashEntry> entries) {
        auto splash = Splash::make(std::move(entries));
        splash->addEventListener(Splash::SPLASH_DONE, [this](rt::Event&) { ++done; });
        stage->addChild(splash);
        return splash;
    }
    static void click(Splash& s) {
        rt::MouseEvent e(rt::MouseEvent::CLICK);
        // Sent to the clip itself, because that is where Splash listens for clicks.
        s.splash()->dispatchEvent(e);
    }
    int done = 0;
};

TEST_F(SplashTest, PlaysEachSplashToItsLastFrameThenReportsOnce) {
    auto splash = start({{"PublisherSplash", {}, 400, 300}, {"TaviIngame", {}, {}, {}}, {"NoSuchClip", {}, {}, {}}});
    ASSERT_TRUE(splash->splash());
    EXPECT_EQ(splash->splash()->x(), 400);
    EXPECT_EQ(splash->jumpTo(), "https://www.example.com/publisher");
    loop.advanceFrames(21); // 23 frames: 8 keyframes, three of them 6 frames long
    // From frame 1, 21 steps reach frame 22, one short of the end; the next step reaches 23 and
    // moves on.
    EXPECT_EQ(splash->currentSplashIndex(), 0);
    loop.advanceFrames(1);
    EXPECT_EQ(splash->currentSplashIndex(), 1);
    EXPECT_FALSE(splash->jumpTo());
    loop.advanceFrames(1); // a single frame ends at the first check; the missing one is skipped
    EXPECT_EQ(done, 1);
    EXPECT_EQ(splash->numChildren(), 0);
    loop.advanceFrames(40);
    EXPECT_EQ(done, 1);
}

TEST_F(SplashTest, ClicksOpenTheAddressOrCutTheSequenceShort) {
    std::vector<std::string> opened;
    fw::ScreenHooks::current().openUrl = [&](const std::string& url, const std::string& target) {
        opened.push_back(url + " " + target);
    };
    auto splash = start({{"PublisherSplash", {}, {}, {}}, {"TaviSplash", {}, {}, {}}, {"PublisherSplash", {}, {}, {}}});
    click(*splash);
    EXPECT_EQ(opened, std::vector<std::string>{"https://www.example.com/publisher _blank"});
    EXPECT_EQ(splash->currentSplashIndex(), 0);
    // More than the first clip needs, so the second is on show for the next click.
    loop.advanceFrames(28);
    ASSERT_EQ(splash->currentSplashIndex(), 1);
    click(*splash); // no address: everything left is skipped
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(splash->splash());
}

TEST_F(SplashTest, AnEmptyListIsDoneAtOnce) {
    auto splash = Splash::make({});
    // The index goes from -1 to 0, which already equals the list size, so no clip is tried.
    EXPECT_EQ(splash->currentSplashIndex(), 0);
    EXPECT_EQ(splash->numChildren(), 0);
}

} // namespace
