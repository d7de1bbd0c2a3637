/*
 * Checks that the application context reports what is missing, forgets everything when destroyed,
 * and that uncaught errors reach the crash overlay. The first tests build their contexts by hand
 * and compare the text of the ContextError each accessor throws. The reporter tests use the screen
 * fixture instead: they let a listener, a timer and a posted task throw, then read the overlay
 * from the manager's popup list.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "framework/context/AppContext.h"
#include "framework/locale/Locale.h"
#include "framework/screens/CrashReporter.h"
#include "framework/screens/CrashScreen.h"
#include "framework/screens/FadeTransition.h"
#include "framework/context/ScreenHooks.h"
#include "framework/screens/UIManager.h"
#include "framework/sound/SfxMgr.h"
#include "framework/tests/display/ScreenFixture.h"
#include "framework/time/TimeStamp.h"
#include "runtime/display/Stage.h"

namespace {

// The message a ContextError carries, or "" when the call did not throw one.
std::string contextError(const std::function<void()>& call) {
    // Only ContextError is caught, so another exception escapes and fails the test. A call that
    // does not throw yields an empty text, in which the searches below find nothing, so it fails
    // as well.
    try {
        call();
    } catch (const fw::ContextError& e) {
        return e.what();
    }
    return "";
}

} // namespace

// A test (or shell) that forgets the context hears which accessor needed it.
TEST(FwAppContext, EveryForwardFailsLoudlyWithoutAContext) {
    // A context left over from an earlier test would give the accessors something to find and
    // spoil every case below.
    ASSERT_FALSE(fw::AppContext::exists());
    const std::pair<const char*, std::function<void()>> forwards[] = {
        {"UIManager::i()", [] { fw::UIManager::i(); }},
        {"Locale::i()", [] { fw::Locale::i(); }},
        {"SfxMgr::i()", [] { fw::SfxMgr::i(); }},
        {"ScreenHooks::current()", [] { fw::ScreenHooks::current(); }},
        {"TimeStamp::uptimeMs()", [] { fw::TimeStamp::uptimeMs(); }},
        {"SfxMgr::create", [] { fw::SfxMgr::create({}); }},
    };
    // Each message must name the accessor that was called and also say what has to be built first.
    for (const auto& [name, call] : forwards) {
        const std::string message = contextError(call);
        EXPECT_NE(message.find(name), std::string::npos) << name << ": " << message;
        EXPECT_NE(message.find("builds fw::AppContext first"), std::string::npos) << message;
    }
}

TEST(FwAppContext, AMissingPartIsNamedAndNothingFallsBackSilently) {
    rt::Loop loop(true);
    // Only the loop is supplied, so the context itself is found and each accessor has to complain
    // about its own missing part.
    fw::AppContext context(loop);
    EXPECT_EQ(&fw::AppContext::current().loop(), &loop);
    const std::pair<const char*, std::function<void()>> parts[] = {
        {"no screen manager", [] { fw::UIManager::i(); }},
        {"no string tables", [] { fw::Locale::i(); }},
        {"no sound manager", [] { fw::SfxMgr::i(); }},
        {"no tweener", [&] { context.tweener(); }},
        {"no stage", [&] { context.stage(); }},
        // A switch without tweens would complete at once and hide the fault.
        {"no tweener", [] { fw::FadeTransition::make({.time = 0.5})->begin(nullptr, nullptr); }},
    };
    for (const auto& [part, call] : parts) {
        const std::string message = contextError(call);
        EXPECT_NE(message.find(part), std::string::npos) << part << ": " << message;
    }
    // The first context is still alive here, and a second one beside it is refused.
    EXPECT_NE(contextError([&] { fw::AppContext second(loop); }).find("second context"), std::string::npos);
}

// The inner block fills a context with string tables, a sound manager and a hook, then ends it. A
// fresh context on the same loop must start with none of them.
TEST(FwAppContext, DestroyingTheContextResetsTheRun) {
    rt::Loop loop(true);
    {
        fw::AppContext context(loop);
        fw::Locale::create({}, rt::XmlDocument::parseOrThrow(R"(<locale><lang id="en"><s id="A" t="a"/></lang></locale>)"));
        fw::SfxMgr::create({});
        fw::ScreenHooks::current().openUrl = [](const std::string&, const std::string&) {};
        EXPECT_EQ(fw::Locale::i()->getString("A"), "a");
    }
    EXPECT_FALSE(fw::AppContext::exists());
    fw::AppContext fresh(loop);
    EXPECT_FALSE(fresh.hasLocale());
    EXPECT_FALSE(fresh.hasSound());
    // The hook set in the inner block must not carry over: hooks last as long as their context.
    EXPECT_FALSE(static_cast<bool>(fw::ScreenHooks::current().openUrl));
}

namespace {

class FwCrashReporterTest : public fwtest::ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        // The base set-up runs first, since the reporter is installed on the fixture's context.
        fw::CrashReporter::install(context);
    }
    // Looks only at the newest popup: null when there is none or when it is of another kind.
    std::shared_ptr<fw::CrashScreen> shownCrash() const {
        if (!manager->popupScreens() || manager->popupScreens()->empty()) return nullptr;
        return std::dynamic_pointer_cast<fw::CrashScreen>(manager->popupScreens()->back());
    }
};

} // namespace

TEST_F(FwCrashReporterTest, AListenerThatThrowsShowsTheOverlayAndTheNextFrameRuns) {
    auto ticker = stage.addChild(rt::make<rt::Sprite>());
    int frames = 0;
    // The count rises before the throw, so the failing second frame is counted too: 1 + 1 + 3
    // further frames give the 5 expected below, which shows the listener stayed attached.
    ticker->addEventListener(rt::Event::ENTER_FRAME, [&](rt::Event&) {
        if (++frames == 2) throw std::runtime_error("the room list is empty");
    });
    loop.advanceFrames(1);
    EXPECT_EQ(shownCrash(), nullptr);
    loop.advanceFrames(1);
    auto crash = shownCrash();
    ASSERT_NE(crash, nullptr);
    EXPECT_EQ(crash->textField()->text(), "Error in listener for \"enterFrame\":\nthe room list is empty");
    EXPECT_EQ(crash->content()->parent(), manager->popupContainer.get());
    // The same text goes to the log exactly once.
    EXPECT_EQ(logCount("[DEV-TRACE] Error in listener for \"enterFrame\":\nthe room list is empty"), 1);
    loop.advanceFrames(3);
    EXPECT_EQ(frames, 5);
    EXPECT_EQ(manager->popupScreens()->size(), 1u); // it threw once, so one overlay
}

// The timer is set first, yet the posted task fails first, so its overlay is the older entry. Two
// frames are enough to pass the 10 ms timeout.
TEST_F(FwCrashReporterTest, TimersAndPostedTasksReachTheOverlayToo) {
    loop.setTimeout(10, [] { throw std::logic_error("stale round id"); });
    // An int carries no message, so the overlay shows a fixed text in its place.
    loop.post([] { throw 42; });
    loop.advanceFrames(2);
    ASSERT_EQ(manager->popupScreens()->size(), 2u);
    auto first = std::dynamic_pointer_cast<fw::CrashScreen>(manager->popupScreens()->at(0));
    auto second = std::dynamic_pointer_cast<fw::CrashScreen>(manager->popupScreens()->at(1));
    EXPECT_EQ(first->textField()->text(), "Error in posted task:\nan error that is not a std::exception");
    EXPECT_EQ(second->textField()->text(), "Error in timer:\nstale round id");
}
