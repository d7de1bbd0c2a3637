/*
 * Checks the lobby's small notices by driving a simulated loop and reading what each one shows:
 * the saving indicator, the delayed network notice, the popups for errors and restarts, and the
 * web address check. Most tests build an object from the fixture's UI library, call it or click
 * it, advance the loop by hand and compare state, text or the number of open popups. Callbacks are
 * replaced by lambdas that record into locals. The loop, stage and popup manager come from the
 * fixture, while the reconnect handler, the URL hook and the shared indicator are reached through
 * static calls and need clearing.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/context/ScreenHooks.h"
#include "framework/tests/display/ScreenFixture.h"
#include "framework/ui/Button.h"
#include "lobby/NetworkError.h"
#include "lobby/Notices.h"
#include "lobby/SavingIcon.h"
#include "platform/Platform.h"
#include "standins/hostfacts/HostProfile.h"
#include "standins/hostfacts/SimulatedHost.h"
#include "runtime/display/Event.h"
#include "runtime/display/TextField.h"

namespace {

using lobby::SavingIcon;
using State = SavingIcon::State;

// Sets up the base screen first, then a platform backed by the simulated web host, then the UI
// library that the notices take their art from.
struct NoticeFixture : fwtest::ScreenFixture {
    void SetUp() override {
        fwtest::ScreenFixture::SetUp();
        bingo::PlatformServices services;
        services.host = &host;
        bingo::Platform::configure(services);
        loadUiLibrary();
    }
    void TearDown() override {
        // The platform was given a pointer to this fixture's host, so it is reset here while that
        // member still exists.
        bingo::Platform::reset();
        // The handler is set through a static call and may hold references to a test's locals. An
        // empty one replaces it so that nothing can call into a finished test.
        lobby::ErrorScreen::setReconnect({});
        fwtest::ScreenFixture::TearDown();
    }
    standin::SimulatedHost host{*standin::findHostProfile("web")};
    // A null popup list counts as zero open popups, so tests can compare the number without
    // checking the pointer.
    std::size_t popups() const { return manager->popupScreens() ? manager->popupScreens()->size() : 0; }
    static void click(const std::shared_ptr<rt::DisplayObject>& target) {
        // A failed ASSERT returns from this helper only. The calling test goes on, and its own
        // checks then report the missing click.
        ASSERT_NE(target, nullptr);
        rt::MouseEvent event(rt::MouseEvent::CLICK);
        target->dispatchEvent(event);
    }
};

// One step of a saving run: an operation, then time passing, then what shows.
struct IconStep {
    // The number is the flag's bit value in decimal, not its position: "+64" passes 64 to setFlag.
    const char* op;  // "+N" sets flag N, "-N" clears it, "" only waits
    double waitMs;
    State state;
    const char* frame;
    // Kept apart from the frame because a faded-out icon is no longer shown but still stands on
    // its last picture, as the end of the first case expects.
    bool shown;
};

struct IconCase {
    const char* name;
    std::vector<IconStep> steps;
};

// Each step's wait adds to the ones before it. In the first case the icon turns ok at 0 ms, is
// still ok at 900, is fading at 1100 and is off at 2100, which places the end of the ok picture
// between 900 and 1100 ms.
TEST_F(NoticeFixture, SavingIndicatorFollowsItsStates) {
    const unsigned T = SavingIcon::FLAG_TICKETS, C = SavingIcon::FLAG_COINS, E = SavingIcon::FLAG_ERROR;
    // Skips the sign character and parses the rest, so it must not be given the empty operation;
    // the loop below checks for that first.
    auto flag = [](const char* op) { return static_cast<unsigned>(std::stoul(op + 1)); };
    const std::vector<IconCase> cases = {
        {"coins and tickets: pulses until both confirmed, ok for a second, then fades",
         {{"+2", 0, State::Saving, "saving", true},
          {"+1", 100, State::Saving, "saving", true},
          {"-2", 100, State::Saving, "saving", true},
          {"-1", 0, State::Ok, "ok", true},
          {"", 900, State::Ok, "ok", true},
          {"", 200, State::FadingOut, "ok", true},
          {"", 1000, State::Off, "ok", false}}},
        {"a new save while ok fades goes back to saving at full opacity",
         {{"+1", 0, State::Saving, "saving", true},
          {"-1", 1150, State::FadingOut, "ok", true},
          {"+2", 0, State::Saving, "saving", true}}},
        {"a failure pulses on error while the failed save waits",
         {{"+2", 0, State::Saving, "saving", true},
          {"+64", 50, State::Error, "error", true},
          {"-64", 50, State::Error, "error", true},
          {"+1", 0, State::Error, "error", true},
          {"-1", 0, State::Error, "error", true}}},
        {"the retried save confirmed ends the error",
         {{"+2", 0, State::Saving, "saving", true},
          {"+64", 0, State::Error, "error", true},
          {"-2", 0, State::Ok, "ok", true}}},
        {"a save not confirmed in ten seconds shows the error picture, still saving",
         {{"+1", 9990, State::Saving, "saving", true}, {"", 50, State::Saving, "error", true}}},
        {"clearing a flag never set while off does nothing",
         {{"-4", 100, State::Off, "", false}}},
    };
    (void)T;
    (void)C;
    (void)E;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new icon for each case keeps flags and timers from leaking into the next one, though
        // the loop and the stage are shared.
        SavingIcon icon(loop);
        ASSERT_NE(icon.content(), nullptr);
        stage.addChild(icon.content());
        int i = 0;
        for (const auto& step : c.steps) {
            SCOPED_TRACE("step " + std::to_string(i++));
            const std::string op = step.op;
            if (!op.empty() && op[0] == '+') icon.setFlag(flag(step.op));
            if (!op.empty() && op[0] == '-') icon.unsetFlag(flag(step.op));
            // With a wait of 0 the loop does not run at all, so those steps prove that the state
            // changes within the call itself and not on the next frame.
            if (step.waitMs > 0) loop.advanceMs(step.waitMs);
            EXPECT_EQ(icon.state(), step.state);
            EXPECT_EQ(icon.frame(), step.frame);
            EXPECT_EQ(icon.shown(), step.shown);
        }
    }
}

TEST_F(NoticeFixture, SavingIndicatorPulsesBetweenHalfAndFullOpacity) {
    SavingIcon icon(loop);
    icon.setFlag(SavingIcon::FLAG_COINS);
    // Both start at the opposite end of the range, so the samples themselves have to move them.
    // Sampling after every frame catches the turning points that one long advance would skip.
    double low = 1, high = 0;
    for (int i = 0; i < 40; ++i) {
        loop.advanceFrames(1);
        low = std::min(low, icon.alpha());
        high = std::max(high, icon.alpha());
    }
    // The lower limit is exact, but the other two leave room because a frame need not land on the
    // peak or the trough.
    EXPECT_GE(low, 0.5);
    EXPECT_LT(low, 0.7);
    EXPECT_GT(high, 0.9);
}

TEST_F(NoticeFixture, SavingIndicatorWithoutArtKeepsItsState) {
    // Replaces the library loaded in SetUp with an empty one, so the icon finds no clip. Its flags
    // must still drive the state, going to ok once the only pending save is cleared.
    loadLibrary("ui", R"(<library name="ui"></library>)");
    SavingIcon icon(loop);
    EXPECT_EQ(icon.content(), nullptr);
    icon.setFlag(SavingIcon::FLAG_XP);
    icon.unsetFlag(SavingIcon::FLAG_XP);
    EXPECT_EQ(icon.state(), State::Ok);
}

TEST_F(NoticeFixture, NetworkNoticeAppearsAfterWholeSeconds) {
    struct Case {
        double delay;
        double shownByMs;  // shown after this much time, not before it
    };
    // Delays are cut down to whole seconds, not rounded: 1.9 is still hidden at 950 ms and shown
    // at 1050, where rounding would give 2000. By the same rule 0.25 becomes 0 and shows on the
    // next frame.
    for (const Case c : {Case{0.25, 0}, Case{1, 1000}, Case{1.9, 1000}, Case{5, 5000}}) {
        SCOPED_TRACE(c.delay);
        lobby::NetworkError notice(loop, stage, {}, std::string("text"), std::string("title"), c.delay);
        ASSERT_NE(notice.content(), nullptr);
        if (c.shownByMs > 0) {
            loop.advanceMs(c.shownByMs - 50);
            EXPECT_FALSE(notice.shown());
            loop.advanceMs(100);
        } else {
            loop.advanceFrames(1);
        }
        EXPECT_TRUE(notice.shown());
        EXPECT_EQ(notice.content()->getChildByNameAs<rt::TextField>("txt_title")->text(), "title");
        notice.hide();
        EXPECT_FALSE(notice.shown());
    }
}

TEST_F(NoticeFixture, NetworkNoticeRetriesOnceAndHideBeforeTheDelayShowsNothing) {
    int retries = 0;
    lobby::NetworkError notice(loop, stage, [&] { ++retries; }, std::nullopt, std::nullopt, 0);
    // Even a delay of 0 needs one frame before the notice is up and its button can be clicked.
    loop.advanceFrames(1);
    ASSERT_TRUE(notice.shown());
    click(notice.retryButton());
    EXPECT_EQ(retries, 1);
    EXPECT_FALSE(notice.shown());
    // The click has already used up the retry and hidden the notice, so this direct call must not
    // run the callback again.
    notice.retry();
    EXPECT_EQ(retries, 1);

    lobby::NetworkError early(loop, stage, {}, std::nullopt, std::nullopt, 1);
    // Hiding during the delay has to cancel the pending appearance as well; three seconds is far
    // past the one-second delay.
    early.hide();
    loop.advanceMs(3000);
    EXPECT_FALSE(early.shown());
}

TEST_F(NoticeFixture, TimedNoticesCloseThemselves) {
    auto fail = lobby::AssetFail::make(std::string("Error loading x"), 2);
    ASSERT_NE(fail, nullptr);
    manager->addPopUpScreen(fail);
    EXPECT_EQ(fail->content()->getChildByNameAs<rt::TextField>("text")->text(), "Error loading x");
    EXPECT_EQ(fail->content()->parent(), manager->overlayContainer.get());
    // The 2 given to make counts milliseconds: the popup is already gone after 50.
    loop.advanceMs(50);
    EXPECT_EQ(popups(), 0u);

    int closed = 0;
    auto restart = lobby::ServerRestart::make(std::string("Server is synchronizing, please wait"), [&] { ++closed; });
    ASSERT_NE(restart, nullptr);
    manager->addPopUpScreen(restart);
    // Closes between the two checks, at 4400 and 4600 ms, and must run the close callback exactly
    // once.
    restart->closePopUpInMilliseconds(4500);
    loop.advanceMs(4400);
    EXPECT_EQ(closed, 0);
    loop.advanceMs(200);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(popups(), 0u);

    // With no time given the popup has no end of its own and is still open after a minute.
    auto stays = lobby::AssetFail::make();
    manager->addPopUpScreen(stays);
    loop.advanceMs(60000);
    EXPECT_EQ(popups(), 1u);
}

TEST_F(NoticeFixture, ErrorPopupWithALinkOpensItEveryTimeAndStays) {
    std::vector<std::string> opened;
    fw::ScreenHooks::current().openUrl = [&](const std::string& url, const std::string&) { opened.push_back(url); };
    auto popup = lobby::ErrorScreen::make(std::string("Update"), std::string("https://example.org/app"));
    ASSERT_NE(popup, nullptr);
    manager->addPopUpScreen(popup);
    // With a link the close button opens the page and leaves the popup standing, so a second press
    // opens it again.
    popup->onCloseClick();
    popup->onCloseClick();
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/app", "https://example.org/app"}));
    EXPECT_EQ(popups(), 1u);

    auto unsafe = lobby::ErrorScreen::make(std::string("x"), std::string("javascript:alert(1)"));
    manager->addPopUpScreen(unsafe);
    unsafe->onCloseClick();
    // The scheme is neither http nor https, so the press adds nothing and the count stays at the
    // two earlier openings.
    EXPECT_EQ(opened.size(), 2u);
    // The hook refers to the local list, so it is emptied before that list goes out of scope.
    fw::ScreenHooks::current().openUrl = {};
}

TEST_F(NoticeFixture, ErrorPopupResendsTheCoinChangeAsItWasAndClosesOnJoin) {
    std::string sent, reason;
    std::function<void()> joined;
    lobby::ErrorScreen::setReconnect([&](const std::string& encoded, const std::string& why, std::function<void()> done) {
        sent = encoded;
        reason = why;
        // Keeps the completion callback instead of running it, so the test can look at the popup
        // while the reconnect is still pending.
        joined = std::move(done);
    });
    auto popup = lobby::ErrorScreen::make(std::string("Server Connection Error\nClose to reconnect"), std::nullopt,
                                          std::string("ffc1a2b3c4"), "buy_collections");
    ASSERT_NE(popup, nullptr);
    manager->addPopUpScreen(popup);
    ASSERT_NE(popup->closeButton(), nullptr);
    { rt::MouseEvent event(rt::MouseEvent::CLICK); popup->closeButton()->clip()->dispatchEvent(event); }
    EXPECT_EQ(sent, "ffc1a2b3c4");
    EXPECT_EQ(reason, "buy_collections");
    // The button is disabled while the request is out, which stops a second send. The popup closes
    // only when the join callback runs.
    EXPECT_FALSE(popup->closeButton()->enabled());
    EXPECT_EQ(popups(), 1u);
    ASSERT_TRUE(joined);
    joined();
    EXPECT_EQ(popups(), 0u);
}

TEST_F(NoticeFixture, PlainErrorPopupClosesAndTheOthersBuild) {
    auto popup = lobby::ErrorScreen::make(std::string("Oops"));
    ASSERT_NE(popup, nullptr);
    manager->addPopUpScreen(popup);
    EXPECT_EQ(popup->content()->getChildByNameAs<rt::TextField>("text_1")->text(), "Oops");
    popup->onCloseClick();
    EXPECT_EQ(popups(), 0u);
    auto waiting = lobby::WaitingServer::make();
    ASSERT_NE(waiting, nullptr);
    EXPECT_TRUE(waiting->content()->getChildByName("connectingBtn")->visible());
    EXPECT_NE(lobby::RestartGame::make(), nullptr);
    // This popup was never handed to the manager, so the test ends it itself.
    waiting->destroy();
}

TEST(WebAddress, OnlyHttpAndHttpsOpen) {
    struct Case {
        const char* url;
        bool ok;
    };
    // The scheme matches in either case, something must follow the slashes, and a space or an
    // empty string is refused.
    for (const Case c : {Case{"https://a.example/x", true}, Case{"HTTP://a.example", true}, Case{"http://", false},
                         Case{"javascript:alert(1)", false}, Case{"file:///etc/passwd", false},
                         Case{"https://a b", false}, Case{"", false}}) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(lobby::isWebAddress(c.url), c.ok);
    }
}

} // namespace

namespace {

TEST_F(NoticeFixture, TheRunsIndicatorIsOnePerContext) {
    SavingIcon& icon = SavingIcon::getInstance();
    EXPECT_EQ(&icon, &SavingIcon::getInstance());
    icon.setFlag(SavingIcon::FLAG_TICKETS);
    EXPECT_EQ(icon.state(), State::Saving);
    SavingIcon::resetInstance();
    EXPECT_EQ(SavingIcon::getInstance().state(), State::Off);
    // Deliberately leaves the shared indicator saving, so that the next test can tell a fresh one
    // from a leftover.
    SavingIcon::getInstance().setFlag(SavingIcon::FLAG_COINS);  // left for the next context to drop
}

// Says something about dropping the old indicator only when it runs after the test above in the
// same process; alone it merely sees a new one.
TEST_F(NoticeFixture, ANewContextGetsAFreshIndicator) {
    EXPECT_EQ(SavingIcon::getInstance().state(), State::Off);
    SavingIcon::resetInstance();
}

} // namespace
