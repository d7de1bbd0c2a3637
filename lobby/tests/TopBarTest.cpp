/*
 * Checks the top bar from its text helpers up to the whole bar. The two plain tests call the
 * formatting functions directly; the others build a bar over the fixture's stage, change the
 * counters, clock or services it reads, then press parts or advance the loop and look at texts,
 * visibility and the calls the fixture recorded. Countdowns, hint arrows and campaign requests
 * depend on startTimers, so those tests call it before they advance any frames. Exact frame counts
 * matter in them, since several effects start or end on one given frame. The last test renders the
 * lobby and writes pictures.
 */
#include <gtest/gtest.h>

#include "TopBarWorld.h"
#include "lobby/TopBarText.h"

namespace {

using lobbytest::TopBarWorld;

TEST(TopBarText, CountersAndCountdowns) {
    struct Case {
        std::string got, want;
    };
    // The two countdowns differ on long times: the daily bonus wraps at a day, so 25 hours read
    // 1:00:00, while an offer keeps counting and 30 hours read 30:00:00. Below an hour the offer
    // drops its hours part, so 65 seconds read 1:05. A negative bonus time reads as zero.
    const std::vector<Case> cases = {
        {lobby::counterText(1234567), "1,234,567"},
        {lobby::counterText(0), "0"},
        {lobby::counterText(999), "999"},
        {lobby::dailyBonusText(7 * 3600 + 5 * 60 + 9), "more in 7:05:09"},
        {lobby::dailyBonusText(-30), "more in 0:00:00"},
        {lobby::dailyBonusText(25 * 3600), "more in 1:00:00"},
        {lobby::offerText(5 * 3600 + 5 * 60 + 9), "OFFER ENDS\n5:05:09"},
        {lobby::offerText(3600 + 2 * 60 + 5), "OFFER ENDS\n1:02:05"},
        {lobby::offerText(65), "OFFER ENDS\n1:05"},
        {lobby::offerText(30 * 3600), "OFFER ENDS\n30:00:00"},
        {lobby::freeSpinText(0), "Claim your Daily \nFREE Spin"},
        {lobby::freeSpinText(3661), "Daily FREE spin \n in 1:01:01"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(TopBarText, XpProgress) {
    // The total XP at which each level starts, level 1 being the first entry.
    const std::vector<std::int64_t> starts{0, 1000, 4000, 9000};
    struct Case {
        std::int32_t level;
        std::int64_t xp;
        const char* text;
        int frame;
    };
    // The text counts within the level. At level 2 with 2250 XP, 2250 - 1000 = 1250 are earned of
    // the 4000 - 1000 = 3000 needed, which is 41.7 percent and gives frame 41. No progress still
    // gives frame 1, as clip frames count from 1. Level 4 is the last entry and has no next start
    // to measure against, so it reads MAX.
    for (const Case c : {Case{2, 2250, "1,250/3,000 XP", 41}, Case{2, 1000, "0/3,000 XP", 1}, Case{1, 500, "500/1,000 XP", 50},
                         Case{4, 12000, "MAX", 100}, Case{1, 0, "0/1,000 XP", 1}}) {
        SCOPED_TRACE(c.text);
        const auto view = lobby::xpView(c.level, c.xp, starts);
        EXPECT_EQ(view.text, c.text);
        EXPECT_EQ(view.frame, c.frame);
    }
    // An empty table has no next level either, so it must also give MAX and not read past its end.
    EXPECT_EQ(lobby::xpView(1, 0, {}).text, "MAX");
}

TEST_F(TopBarWorld, ShowsTheCountersAndTheDailyBonusCountdown) {
    counters.coinsValue = 1234567;
    counters.ticketsValue = 42;
    counters.levelValue = 2;
    counters.xpValue = 2250;
    auto bar = makeBar();
    ASSERT_NE(bar->content(), nullptr);
    EXPECT_EQ(bar->text("moneyBar.textCoin"), "1,234,567");
    EXPECT_EQ(bar->text("bingoBar.textBingo"), "42");
    // The fixture's level starts are 0, 1000 and 4000, so level 2 runs from 1000 to 4000 here as
    // well.
    EXPECT_EQ(bar->text("xpBar.textXp"), "1,250/3,000 XP");
    EXPECT_EQ(bar->text("xpBar.textLevel"), "2");
    bar->startTimers();
    // Shown by startTimers itself, before any frame has run. The fixture's last bonus lies 82800 -
    // 25509 seconds back, which leaves 25509 of a 23-hour wait: 7:05:09.
    EXPECT_EQ(bar->text("bingoBar.textTimer"), "more in 7:05:09");
    counters.ticketsValue = 43;
    // The counter is a plain value the bar reads, so the text follows it once updateTickets is
    // called.
    bar->updateTickets();
    EXPECT_EQ(bar->text("bingoBar.textBingo"), "43");
}

TEST_F(TopBarWorld, SettingsBoxOpensClosesAndOpensOnlyWebLinks) {
    auto bar = makeBar();
    EXPECT_FALSE(bar->settingsOpen());
    press(bar->part("topSettings.settingsOnBtn"));
    EXPECT_TRUE(bar->settingsOpen());
    // The addresses are static members, so they are cleared at the end to keep them out of later
    // tests.
    lobby::TopBar::supportUrl = "https://support.example/help";
    lobby::TopBar::privacyUrl = "file:///etc/passwd";
    press(bar->part("topSettings.settingsBox.supportBtn"));
    press(bar->part("topSettings.settingsBox.privacyBtn"));
    // Both buttons were pressed, but only the https address reached openUrl; the file address was
    // dropped.
    EXPECT_EQ(opened, (std::vector<std::string>{"https://support.example/help"}));
    EXPECT_FALSE(bar->part("topSettings.settingsBox.homeBtn")->visible());
    press(bar->part("topSettings.settingsOffBtn"));
    EXPECT_FALSE(bar->settingsOpen());
    lobby::TopBar::supportUrl.clear();
    lobby::TopBar::privacyUrl.clear();
}

TEST_F(TopBarWorld, AClickElsewhereOnTheStageClosesTheSettingsBox) {
    auto bar = makeBar();
    // Dispatches on the stage itself, so the click does not come from any part of the bar.
    auto clickStage = [this](double x, double y) {
        rt::MouseEvent event(rt::MouseEvent::CLICK);
        event.stageX = x;
        event.stageY = y;
        stage.dispatchEvent(event);
    };
    clickStage(5, 700);  // closed: nothing to do
    EXPECT_FALSE(bar->settingsOpen());
    press(bar->part("topSettings.settingsOnBtn"));  // the opening click reaches the stage too
    EXPECT_TRUE(bar->settingsOpen());
    // A press inside the box must not count as a click elsewhere, so the box stays open.
    press(bar->part("topSettings.settingsBox.soundDisableBtn"));
    EXPECT_TRUE(bar->settingsOpen());
    clickStage(5, 700);
    EXPECT_FALSE(bar->settingsOpen());
    EXPECT_TRUE(bar->part("topSettings.settingsOnBtn")->visible());
    // A rebuilt bar listens once, not once per build.
    bar->changeRoom(0);
    press(bar->part("topSettings.settingsOnBtn"));
    EXPECT_TRUE(bar->settingsOpen());
    clickStage(5, 700);
    EXPECT_FALSE(bar->settingsOpen());
}

// The lobby rebuilds its bar by itself a second after its entry popups: a
// box the player opened just before stays open on the new art and works,
// and a closed one stays closed.
TEST_F(TopBarWorld, ARebuildKeepsTheSettingsBoxAsThePlayerLeftIt) {
    auto bar = makeBar();
    // The bar starts closed, so each pass changes the state before it rebuilds. Ending on open
    // leaves the box ready for the support button to be tried on the new art.
    for (const bool open : {true, false, true}) {
        if (open != bar->settingsOpen())
            press(bar->part(open ? "topSettings.settingsOnBtn" : "topSettings.settingsOffBtn"));
        ASSERT_EQ(bar->settingsOpen(), open);
        const auto before = bar->content();
        bar->changeRoom(0);
        ASSERT_NE(bar->content(), before) << "the art is new";
        EXPECT_EQ(bar->settingsOpen(), open);
        // The on and off buttons share the job of one switch: just one of them is visible, and
        // which one must match the box after the rebuild.
        EXPECT_EQ(bar->part("topSettings.settingsOnBtn")->visible(), !open);
        EXPECT_EQ(bar->part("topSettings.settingsOffBtn")->visible(), open);
    }
    lobby::TopBar::supportUrl = "https://support.example/help";
    press(bar->part("topSettings.settingsBox.supportBtn"));
    EXPECT_EQ(opened, (std::vector<std::string>{"https://support.example/help"}));
    lobby::TopBar::supportUrl.clear();
    press(bar->part("topSettings.settingsOffBtn"));
    EXPECT_FALSE(bar->settingsOpen());
}

// Drives onPause through a round's stages, then runs the two stored callbacks by hand to see which
// step ends the switch and which takes the loading overlay off.
TEST_F(TopBarWorld, LeavingARoomSettlesTheRoundByWhenItIsLeft) {
    struct Case {
        const char* name;
        bool world, started, tournament;
        std::int64_t paid;
        std::int64_t ticketsAfter;
        std::vector<std::string> events;
        int tournamentZeros;
    };
    // Each case starts with 40 tickets and 12 paid. Only leaving before the round starts gives
    // them back, 40 + 12 = 52; once it has started the count stays at 40, and a tournament round
    // also saves one zero score. With no world left there is nothing to settle or track.
    const std::vector<Case> cases = {
        {"before the round: the tickets paid come back", true, false, false, 12, 52, {"ROUND_ABANDONPRE"}, 0},
        {"during an ordinary round: nothing comes back", true, true, false, 12, 40, {"game_result", "ROUND_ABANDON"}, 0},
        {"during a tournament round: today's round scores 0", true, true, true, 12, 40,
         {"game_result", "ROUND_ABANDON"}, 1},
        {"after the round, with no world left", false, false, false, 12, 40, {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture is shared by all the cases, so whatever a case changes or counts is set
        // again here.
        counters.ticketsValue = 40;
        world = c.world;
        started = c.started;
        tournament = c.tournament;
        paid = c.paid;
        events.clear();
        tournamentZeros = 0;
        auto bar = makeBar();
        bar->onPause();
        EXPECT_EQ(counters.ticketsValue, c.ticketsAfter);
        EXPECT_EQ(bar->text("bingoBar.textBingo"), std::to_string(c.ticketsAfter));
        EXPECT_EQ(events, c.events);
        EXPECT_EQ(tournamentZeros, c.tournamentZeros);
        EXPECT_FALSE(world);
        // The fixture records 2 for the special loading screen and 1 for the ordinary one.
        EXPECT_EQ(loading, 2);
        // The fixture keeps the callback given to switchToLobby without running it, so the switch
        // stays unfinished until the test calls it.
        EXPECT_FALSE(bar->switchComplete());
        ASSERT_TRUE(switched);
        switched();
        EXPECT_TRUE(bar->switchComplete());
        ASSERT_TRUE(rendered);
        // Ending the switch is not enough to uncover the lobby; the overlay goes when the menu
        // reports that it has been rendered.
        rendered();
        EXPECT_EQ(loading, 0);
    }
}

// The hint arrows point at the coin and ticket "+" on the web lobby only,
// from the 101st to the 350th lobby frame spent below the threshold, once a run.
TEST_F(TopBarWorld, HintArrowsShowOnceFromTheHundredAndFirstLobbyFrame) {
    struct Case {
        const char* name;
        bool mobile, lobby;
        std::int64_t coins, tickets;
        bool coinArrow, ticketArrow;  // shown on the 101st frame
    };
    // The limits sit between the cases: 50 coins are low and 100 are enough, 1 ticket is low and 2
    // are enough. Coins and tickets are judged separately, so one arrow can show without the
    // other.
    const std::vector<Case> cases = {
        {"web lobby, low coins and tickets", false, true, 50, 1, true, true},
        {"web lobby, enough of both", false, true, 100, 2, false, false},
        {"web lobby, low tickets only", false, true, 5000, 0, false, true},
        {"device lobby", true, true, 50, 1, false, false},
        {"web, another screen", false, false, 50, 1, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        services.mobile = c.mobile;
        // Captures the value and not the loop variable, so the stored function does not depend on
        // the case object.
        services.inLobby = [lobby = c.lobby] { return lobby; };
        counters.coinsValue = c.coins;
        counters.ticketsValue = c.tickets;
        auto bar = makeBar();
        bar->startTimers();
        // A part that is not there counts as not shown, so the same check serves for screens
        // without an arrow.
        const auto shown = [&bar](const char* name) { return bar->part(name) && bar->part(name)->visible(); };
        loop.advanceFrames(100);
        EXPECT_FALSE(shown("coinsArrow"));
        EXPECT_FALSE(shown("ticketsArrow"));
        loop.advanceFrames(1);
        EXPECT_EQ(shown("coinsArrow"), c.coinArrow);
        EXPECT_EQ(shown("ticketsArrow"), c.ticketArrow);
        // 100 + 1 + 249 = 350, the last frame with the arrows; the single frame after it must hide
        // them.
        loop.advanceFrames(249);  // the 350th frame
        EXPECT_EQ(shown("coinsArrow"), c.coinArrow);
        loop.advanceFrames(1);
        EXPECT_FALSE(shown("coinsArrow"));
        EXPECT_FALSE(shown("ticketsArrow"));
        // Gone for the run, even after a rebuild of the art.
        bar->changeRoom(0);
        loop.advanceFrames(400);
        EXPECT_FALSE(shown("coinsArrow"));
        EXPECT_FALSE(shown("ticketsArrow"));
    }
}

TEST_F(TopBarWorld, CoinsAboveAHundredHideTheCoinArrowEarly) {
    services.inLobby = [] { return true; };
    counters.coinsValue = 50;
    auto bar = makeBar();
    bar->startTimers();
    // Inside the window of frames 101 to 350, so the arrow would still have a long time to go if
    // the coins stayed low.
    loop.advanceFrames(120);
    ASSERT_TRUE(bar->part("coinsArrow")->visible());
    counters.coinsValue = 500;
    bar->updateMoney();
    EXPECT_FALSE(bar->part("coinsArrow")->visible());
    loop.advanceFrames(5);
    EXPECT_FALSE(bar->part("coinsArrow")->visible());
    // The counter stands at the 120 frames spent with few coins; the five frames run with 500
    // coins are not added.
    EXPECT_EQ(bar->coinArrowCounter(), 120);
}

TEST_F(TopBarWorld, OfferCountdownEverySeventeenthFrameAndOneCrmLine) {
    double left = 5 * 3600 + 5 * 60 + 9;
    int asked = 0;
    services.offer.exists = [] { return true; };
    services.offer.shown = [] { return true; };
    services.offer.timed = [] { return true; };
    // Counts the questions as well as answering them, so the test can see on which frames the bar
    // refreshes the countdown.
    services.offer.timeLeft = [&left, &asked] {
        ++asked;
        return left;
    };
    services.inLobby = [] { return true; };
    std::vector<std::string> campaigns;
    services.crmRequest = [&campaigns](const std::string& c) { campaigns.push_back(c); };
    auto bar = makeBar();
    bar->startTimers();
    // The first request goes out from startTimers, before any frame.
    EXPECT_EQ(campaigns, std::vector<std::string>{"GAME_LOAD"});
    loop.advanceFrames(16);
    // Sixteen frames must neither ask for the time nor write the text; the seventeenth does both.
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(bar->text("starterPackBtn.txt_timeLeft"), "");
    loop.advanceFrames(1);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(bar->text("starterPackBtn.txt_timeLeft"), "OFFER ENDS\n5:05:09");
    left = -4;  // an expired offer reads zero
    loop.advanceFrames(17);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(bar->text("starterPackBtn.txt_timeLeft"), "OFFER ENDS\n0:00");
    // 34 frames have passed: one request at the start and one each on frames 16 and 32 make 3.
    EXPECT_EQ(campaigns.size(), 3u);  // every 16th frame while in the lobby
}

TEST_F(TopBarWorld, TheWheelsFreeSpinIsOfferedADayAfterTheLastWithItsGlowAndArrow) {
    // A day after this spin is 3661 seconds from now, which reads 1:01:01.
    double lastSpin = now - 86400 + 3661;
    bool paidOut = false;
    services.lastReceivedSpin = [&lastSpin] { return lastSpin; };
    services.freeSpinPaidOut = [&paidOut] { return paidOut; };
    int offers = 0;
    services.openers.getSpins = [&offers] { ++offers; };
    auto bar = makeBar();
    bar->startTimers();
    auto arrow = std::dynamic_pointer_cast<rt::MovieClip>(bar->part("buttonBar.wheelArrow"));
    auto text = bar->part("buttonBar.dailySpinText");
    ASSERT_TRUE(arrow && text);
    loop.advanceFrames(1);
    EXPECT_EQ(bar->text("buttonBar.dailySpinText"), "Daily FREE spin \n in 1:01:01");
    EXPECT_FALSE(bar->dailyFreeSpinAvailable());
    EXPECT_FALSE(arrow->visible());

    // Moves the clock and not the spin, so exactly 86400 seconds lie between them, the first
    // moment the spin is due.
    now += 3661;  // due now
    loop.advanceFrames(1);
    EXPECT_EQ(bar->text("buttonBar.dailySpinText"), "Claim your Daily \nFREE Spin");
    EXPECT_TRUE(bar->dailyFreeSpinAvailable());
    EXPECT_TRUE(bar->dailySpinGlowPlaying());
    EXPECT_TRUE(arrow->visible());
    bar->changeRoom(0);  // a rebuild keeps the glow while the spin waits
    EXPECT_TRUE(bar->dailySpinGlowPlaying());
    // The rebuild replaced the art, so the arrow is fetched again; the checks further down must
    // look at the one on show.
    arrow = std::dynamic_pointer_cast<rt::MovieClip>(bar->part("buttonBar.wheelArrow"));
    EXPECT_TRUE(arrow && arrow->visible());

    // The wheel credits the spin: the offer ends and the text goes.
    bar->takeDailyFreeSpin();
    // lastSpin is unchanged, so by the clock the spin would still be due. Taking it and having it
    // paid out is what ends the offer.
    paidOut = true;
    loop.advanceFrames(1);
    EXPECT_FALSE(bar->dailyFreeSpinAvailable());
    EXPECT_FALSE(bar->dailySpinGlowPlaying());
    EXPECT_FALSE(arrow->visible());
    EXPECT_FALSE(bar->part("buttonBar.dailySpinText")->visible());

    // The spin "+" opens the spin offer.
    press(bar->part("spinBar.plusSpinBtn"));
    EXPECT_EQ(offers, 1);
}

TEST_F(TopBarWorld, StoreAndMailWaitForTheSwitchToEnd) {
    int stores = 0;
    services.openers.powerUpStore = [&] { ++stores; };
    auto bar = makeBar();
    // Starts the switch to the lobby, and the fixture holds its callback, so the bar stays in
    // mid-switch until switched is called.
    bar->onPause();
    press(bar->part("buttonBar.storeBtn"));
    // The press during the switch is dropped and not kept for later: after the switch, a single
    // new press brings the count to 1.
    EXPECT_EQ(stores, 0);
    switched();
    press(bar->part("buttonBar.storeBtn"));
    EXPECT_EQ(stores, 1);
    press(bar->part("buttonBar.mailBtn"));  // no inbox opener here: reported as left empty, nothing opens
}

} // namespace

#include "lobby/InfoPopup.h"
#include "runtime/render/RepaintCheck.h"
#include "runtime/render/Renderer.h"

namespace {

// Pictures of the lobby, its info popup and the settings box, for a person
// to look at (in its case folder under test-output/); each must come out non-empty.
TEST_F(TopBarWorld, WritesScreenshotsOfTheLobbyTheInfoPopupAndTheSettingsBox) {
    loadDataLibrary("leaderBoard", "content/leaderBoard/library.xml");
    stage.setStageSize(960, 640);
    counters.levelValue = 5;
    counters.coinsValue = 12500;
    rooms[2].cardPrices = {1, 2, 3, 4};
    rooms[2].rankRewards = {{1, 3, 100, 1500}, {2, 3, 50, 0}, {3, 3, 20, 0}, {4, 2, 10, 0}};
    auto menu = built();
    ASSERT_NE(menu, nullptr);
    auto bar = makeBar();
    bar->startTimers();
    loop.advanceFrames(2);
    // Made after the stage has its size and the lobby and bar are in place, and then used for all
    // three pictures.
    rt::Renderer renderer(stage);
    rt::RepaintCheck repaints(stage, loop, 1 << 30); // compared at each shot: what changed against a whole repaint
    const std::string dir = BINGO_TEST_OUTPUT_DIR;
    // Renders first, because both the repaint comparison and the picture depend on the frame just
    // drawn. The last difference is read only if there is one, as back() on an empty list is
    // undefined.
    auto shot = [&](const std::string& name) {
        renderer.render();
        EXPECT_TRUE(repaints.check()) << name << ": " << (repaints.differences().empty() ? "" : repaints.differences().back());
        std::string error;
        EXPECT_TRUE(renderer.writeScreenshot(dir + "/" + name, &error)) << error;
    };
    shot("lobby_doors.png");
    ASSERT_NE(menu->entry()->infoButton(), nullptr);
    rt::MouseEvent click(rt::MouseEvent::CLICK);
    menu->entry()->infoButton()->clip()->dispatchEvent(click);
    loop.advanceFrames(2);
    shot("lobby_info_popup.png");
    // Takes the info popup off, so the third picture shows the settings box over the plain lobby.
    manager->removeAllPopupScreens();
    bar->openSettings();
    loop.advanceFrames(2);
    shot("lobby_settings_box.png");
}

} // namespace
