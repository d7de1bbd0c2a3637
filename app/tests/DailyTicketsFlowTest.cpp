// The daily tickets popup in the running game, headless on the virtual clock
// against the embedded service: collected once by either control, its numbers
// those of what the player has and of what the service paid, a late answer
// that frees the popup and pays once, and the share box.
#include "DailyGiftsWorld.h"

namespace {

using namespace dailytest;

TEST(DailyGiftsFlow, TheDailyTicketsAreCollectedOnceByEitherControl) {
    apptest::StartupWorld w("daily-tickets-collect");
    ASSERT_TRUE(toLobby(w)) << w.error;
    ASSERT_TRUE(apptest::economySettled(w));
    rt::TestDriver driver(w.shell->stage());
    bonus::DailyBonus& daily = w.shell->bonus()->daily();
    daily.deleteLastReceivedBonus();
    ServiceCalendar calendar;

    for (const char* control : {"collectBtn", "closeBtn"}) {
        const std::int64_t before = w.shell->economy()->tickets();
        // The popup's close went on with the lobby's entry popups: the rescue
        // room's story is closed as the player would.
        closeEntryPopups(w);
        // The top bar's daily-bonus button opens the popup.
        ASSERT_TRUE(driver.click("buttonBar/dailyResume")) << driver.lastError();
        auto popup = popupOf<bonus::DailyResume>();
        ASSERT_NE(popup, nullptr) << control;
        w.loop.advanceFrames(2);
        ASSERT_TRUE(popup->ready()) << control;
        if (std::string(control) == "collectBtn") shoot(w, "daily-tickets-phone");
        const bonus::DailyTicketsSum sum = popup->sum();
        EXPECT_EQ(sum.base, 1) << "the game data's base";
        EXPECT_EQ(driver.text("ticketsTxt"), std::to_string(sum.total()));
        EXPECT_EQ(driver.text("baseNumberTxt"), "1");
        ASSERT_TRUE(driver.click(control)) << driver.lastError();
        driver.click(control);
        EXPECT_TRUE(daily.hasReceivedTodayBonus()) << control;
        ASSERT_TRUE(w.runUntil([] { return popupOf<bonus::DailyResume>() == nullptr; }, 240)) << control;
        ASSERT_TRUE(apptest::economySettled(w));
        EXPECT_EQ(w.shell->economy()->tickets(), before + sum.total()) << control << ": credited once";
        EXPECT_EQ(w.storedTickets(), w.shell->economy()->tickets()) << control << ": the service paid them";
        // Opened again the same day, it only counts down.
        closeEntryPopups(w);
        ASSERT_TRUE(driver.click("buttonBar/dailyResume")) << driver.lastError();
        ASSERT_NE(popupOf<bonus::DailyResume>(), nullptr);
        w.loop.advanceFrames(2);
        EXPECT_FALSE(popupOf<bonus::DailyResume>()->ready());
        popupOf<bonus::DailyResume>()->pressClose();
        EXPECT_EQ(popupOf<bonus::DailyResume>(), nullptr);
        ASSERT_TRUE(apptest::economySettled(w));
        EXPECT_EQ(w.shell->economy()->tickets(), before + sum.total()) << control << ": nothing more";
        daily.deleteLastReceivedBonus();
        calendar.nextBonusPeriod();
    }
}

// Whether an object and each of its parents are shown on the stage.
bool dailyPartOnStage(const rt::DisplayObject& o) {
    for (const rt::DisplayObject* at = &o; at; at = at->parent())
        if (!at->visible()) return false;
    return o.stage() != nullptr;
}

// A player who has completed no collection reads as much on the daily
// tickets popup: no collection tickets beside "0 of N", and a total that is
// the sum of the three rows it shows. The share box and its words come and
// go together, and a guest, who cannot share, sees them greyed.
TEST(DailyGiftsFlow, TheDailyTicketsPopupShowsTheNumbersOfWhatThePlayerHas) {
    apptest::StartupWorld w("daily-tickets-numbers");
    ASSERT_TRUE(toLobby(w)) << w.error;
    ASSERT_TRUE(apptest::economySettled(w));
    ASSERT_FALSE(w.shell->login().fbConneted());
    rt::TestDriver driver(w.shell->stage());
    bonus::DailyBonus& daily = w.shell->bonus()->daily();
    daily.deleteLastReceivedBonus();
    closeEntryPopups(w);
    ASSERT_TRUE(driver.click("buttonBar/dailyResume")) << driver.lastError();
    auto popup = popupOf<bonus::DailyResume>();
    ASSERT_NE(popup, nullptr);
    w.loop.advanceFrames(2);
    ASSERT_TRUE(popup->ready());
    shoot(w, "daily-tickets-ready");
    {
        // The window hides what lies behind it: an empty row of its panel,
        // across the lobby's doors and their Play button, is one colour.
        auto panel = popup->content()->getChildByName("panel");
        ASSERT_NE(panel, nullptr);
        const rt::Rect p = panel->getBounds(&w.shell->stage());
        const rt::Surface& drawn = driver.screenshot();
        const int y = static_cast<int>(p.y + p.height - 20);
        const std::uint32_t colour = drawn.pixel(static_cast<int>(p.x + 30), y);
        for (double fx = 0.1; fx < 0.95; fx += 0.05)
            EXPECT_EQ(drawn.pixel(static_cast<int>(p.x + fx * p.width), y), colour)
                << "the lobby shows through the panel at " << static_cast<int>(p.x + fx * p.width) << "," << y;
    }
    EXPECT_EQ(driver.text("collectionsDescTxt").rfind("Collections completed: 0 of ", 0), 0u) << driver.text("collectionsDescTxt");
    EXPECT_EQ(driver.text("collectionsNumberTxt"), "0") << "daily tickets for collections the player never completed";
    const int shownTotal = std::stoi(driver.text("baseNumberTxt")) + std::stoi(driver.text("collectionsNumberTxt")) +
                           std::stoi(driver.text("temmatesNumberTxt"));
    EXPECT_EQ(driver.text("ticketsTxt"), std::to_string(shownTotal)) << "the total is not the sum of its rows";
    EXPECT_EQ(popup->sum().total(), shownTotal);
    // The next tier's tickets are said as tickets.
    auto reward = driver.find("temmatesDescRewardTxt");
    auto unit = driver.find("nextBonusUnit");
    ASSERT_TRUE(reward && unit) << "the next bonus stands as a bare number";
    EXPECT_TRUE(dailyPartOnStage(*unit));
    EXPECT_EQ(driver.text("nextBonusUnit"), "tickets");
    // The guest's share box is there, ticked and greyed, with its words.
    auto box = popup->content()->getChildByNameAs<rt::DisplayObjectContainer>("checkBoxShare");
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(dailyPartOnStage(*box));
    auto words = box->getChildByName("shareLabel");
    ASSERT_NE(words, nullptr) << "the box's words stand apart from it";
    EXPECT_TRUE(dailyPartOnStage(*words));
    auto press = box->getChildByNameAs<rt::MovieClip>("checkBoxBtn");
    ASSERT_NE(press, nullptr);
    EXPECT_EQ(press->currentLabel(), "disabled") << "a box the guest cannot tick looks like one that can";
    ASSERT_TRUE(driver.click("collectBtn")) << driver.lastError();
    ASSERT_TRUE(w.runUntil([] { return popupOf<bonus::DailyResume>() == nullptr; }, 240));

    // Opened again the same day it counts down, and shows no share words.
    closeEntryPopups(w);
    ASSERT_TRUE(driver.click("buttonBar/dailyResume")) << driver.lastError();
    popup = popupOf<bonus::DailyResume>();
    ASSERT_NE(popup, nullptr);
    w.loop.advanceFrames(2);
    ASSERT_FALSE(popup->ready());
    shoot(w, "daily-tickets-waiting");
    for (const auto& name : driver.visibleNames())
        EXPECT_EQ(name.find("shareLabel"), std::string::npos) << "\"Share with friends\" with no box to tick: " << name;
    popup->pressClose();
}

// How many more friends the next tier wants, in words that agree with the
// number: one friend, or two and more friends.
TEST(DailyGiftsFlow, TheNextTiersFriendsAreCountedInWordsThatAgreeWithTheirNumber) {
    apptest::StartupWorld w("daily-tickets-friends");
    ASSERT_TRUE(toLobby(w)) << w.error;
    ASSERT_TRUE(apptest::economySettled(w));
    bonus::DailyBonus& daily = w.shell->bonus()->daily();
    // The game data's tiers want 1, 3, 5 and 10 active team mates.
    const struct {
        int active;
        const char* text;
    } cases[] = {
        {0, "Play with 1 more friend to reach the next bonus"},
        {1, "Play with 2 more friends to reach the next bonus"},
        {4, "Play with 1 more friend to reach the next bonus"},
        {5, "Play with 5 more friends to reach the next bonus"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.active);
        w.shell->save()->getAttribute("bonus", nlohmann::json::object())["activeTeamMates"] = c.active;
        daily.deleteLastReceivedBonus();
        closeEntryPopups(w);
        auto popup = bingo::openDailyTicketsPopup();
        ASSERT_NE(popup, nullptr);
        w.loop.advanceFrames(2);
        auto line = popup->content()->getChildByNameAs<rt::TextField>("temmatesDescTxt");
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->text(), c.text);
        popup->pressClose();
        ASSERT_TRUE(w.runUntil([] { return popupOf<bonus::DailyResume>() == nullptr; }, 240));
        ASSERT_TRUE(apptest::economySettled(w));
    }
}

// A client that forgets it collected the day's tickets (as the developer
// console's "earnDailyBonus" does) shows them due again, but the service
// pays the day once: the second collection gains nothing, and what the
// client shows is what the service's record holds.
TEST(DailyGiftsFlow, TheServicePaysTheDaysTicketsOnceWhateverTheClientForgets) {
    apptest::StartupWorld w("daily-tickets-forgotten");
    ASSERT_TRUE(toLobby(w)) << w.error;
    ASSERT_TRUE(apptest::economySettled(w));
    bonus::DailyBonus& daily = w.shell->bonus()->daily();
    struct Case {
        const char* what;
        bool paid;
    };
    for (const Case c : {Case{"the day's tickets", true}, Case{"the same day's, forgotten by the client", false}}) {
        SCOPED_TRACE(c.what);
        daily.deleteLastReceivedBonus();
        closeEntryPopups(w);
        const std::int64_t before = w.shell->economy()->tickets();
        auto popup = bingo::openDailyTicketsPopup();
        ASSERT_NE(popup, nullptr);
        w.loop.advanceFrames(2);
        ASSERT_TRUE(popup->ready()) << "the client counts the bonus due";
        const std::int64_t total = popup->sum().total();
        ASSERT_GT(total, 0);
        popup->pressCollect();
        ASSERT_TRUE(w.runUntil([] { return popupOf<bonus::DailyResume>() == nullptr; }, 240)) << "the popup goes";
        ASSERT_TRUE(apptest::economySettled(w));
        EXPECT_EQ(w.shell->economy()->tickets(), before + (c.paid ? total : 0));
        EXPECT_EQ(w.storedTickets(), w.shell->economy()->tickets()) << "the client shows the service's record";
    }
}

// The service counts the day's tickets itself: where it pays another amount
// than the popup counted on opening (team mates stored by the client that
// the service does not find, or a day it paid before), the popup shows,
// tracks and credits what the service paid, and its figures add up to it.
TEST(DailyGiftsFlow, ThePopupShowsWhatTheServicePaidWhereItCountsOtherwise) {
    apptest::StartupWorld w("daily-tickets-paid");
    ASSERT_TRUE(toLobby(w)) << w.error;
    ASSERT_TRUE(apptest::economySettled(w));
    bonus::DailyBonus& daily = w.shell->bonus()->daily();
    struct Case {
        const char* what;
        bool paysNothing;
    };
    for (const Case c : {Case{"five team-mate tickets stored, no team on the service", false},
                         Case{"the same day again, forgotten by the client", true}}) {
        SCOPED_TRACE(c.what);
        // Three active team mates stored: the client counts the tier of five.
        w.shell->save()->getAttribute("bonus", nlohmann::json::object())["activeTeamMates"] = 3;
        daily.deleteLastReceivedBonus();
        closeEntryPopups(w);
        const std::int64_t before = w.shell->economy()->tickets();
        auto popup = bingo::openDailyTicketsPopup();
        ASSERT_NE(popup, nullptr);
        w.loop.advanceFrames(2);
        ASSERT_TRUE(popup->ready());
        const std::int64_t shown = popup->sum().total();
        ASSERT_EQ(popup->sum().teamMates, 5);
        // Held here: the texts outlive the popup's close.
        auto total = popup->content()->getChildByNameAs<rt::TextField>("ticketsTxt");
        auto team = popup->content()->getChildByNameAs<rt::TextField>("temmatesNumberTxt");
        ASSERT_NE(total, nullptr);
        ASSERT_NE(team, nullptr);
        EXPECT_EQ(total->text(), std::to_string(shown));
        popup->pressCollect();
        ASSERT_TRUE(w.runUntil([] { return popupOf<bonus::DailyResume>() == nullptr; }, 240)) << "the popup goes";
        ASSERT_TRUE(apptest::economySettled(w));
        const std::int64_t paid = w.shell->economy()->tickets() - before;
        EXPECT_EQ(w.storedTickets(), w.shell->economy()->tickets()) << "the client holds what the service paid";
        if (c.paysNothing) {
            EXPECT_EQ(paid, 0);
        } else {
            EXPECT_GT(paid, 0);
        }
        ASSERT_NE(paid, shown) << "the service counts otherwise than the client";

        const bonus::DailyTicketsSum sum = popup->sum();
        EXPECT_EQ(sum.total(), paid) << "the popup's figures are those of what was paid";
        EXPECT_EQ(total->text(), std::to_string(paid)) << "the popup shows what was paid";
        EXPECT_EQ(team->text(), std::to_string(sum.teamMates));
        const nlohmann::json tracked = w.shell->trackedFields("GAME_DAILYBONUS");
        EXPECT_EQ(tracked.value("amount", -1), paid) << "tracked as paid";
        EXPECT_EQ(tracked.value("amt_base", -1) + tracked.value("amt_collections", -1) + tracked.value("amt_team", -1),
                  paid);
    }
}

// The service's answer to the collection comes only after the popup stopped
// waiting for it: the popup takes presses again (the close control and the
// Back key too), and the next press asks for the same collection, which the
// service answers from its record. The tickets come once, however many
// answers arrive.
TEST(DailyGiftsFlow, ACollectionWhoseAnswerIsLateFreesThePopupAndPaysOnceWhenAskedAgain) {
    apptest::StartupWorld w("daily-tickets-late");
    ASSERT_TRUE(toLobby(w)) << w.error;
    ASSERT_TRUE(apptest::economySettled(w));
    gs::Service& service = *w.shell->embeddedService();
    w.shell->bonus()->daily().deleteLastReceivedBonus();
    closeEntryPopups(w);
    const std::int64_t before = w.shell->economy()->tickets();
    auto popup = bingo::openDailyTicketsPopup();
    ASSERT_NE(popup, nullptr);
    w.loop.advanceFrames(2);
    ASSERT_TRUE(popup->ready());
    const std::int64_t total = popup->sum().total();
    ASSERT_GT(total, 0);

    service.faults().roomMessageDelayMs = 15000;  // past the popup's ten-second wait
    popup->pressCollect();
    ASSERT_TRUE(popup->collecting()) << "the collection was asked of the service";
    w.loop.advanceMs(5000);
    EXPECT_TRUE(popup->collecting()) << "the popup waits a while for the answer";
    ASSERT_TRUE(w.runUntil([&] { return !popup->collecting(); }, 600)) << "the popup waits for good";
    EXPECT_EQ(popupOf<bonus::DailyResume>(), popup) << "the popup stays for another press";
    EXPECT_EQ(w.shell->economy()->tickets(), before) << "nothing shown as paid yet";

    service.faults().roomMessageDelayMs = 0;
    popup->pressClose();
    ASSERT_TRUE(w.runUntil([] { return popupOf<bonus::DailyResume>() == nullptr; }, 240)) << "the popup goes";
    w.loop.advanceMs(12000);  // the late answer comes in meanwhile
    ASSERT_TRUE(apptest::economySettled(w));
    EXPECT_EQ(w.shell->economy()->tickets(), before + total) << "the day's tickets, once";
    EXPECT_EQ(w.storedTickets(), w.shell->economy()->tickets()) << "as the service's record holds them";
}

TEST(DailyGiftsFlow, ATutorialOnScreenPaysNoTeamMateTickets) {
    apptest::StartupWorld w("daily-tickets-tutorial");
    ASSERT_TRUE(toLobby(w)) << w.error;
    ASSERT_TRUE(apptest::economySettled(w));
    ASSERT_NE(w.shell->tutorialState(), nullptr);
    bonus::DailyBonus& daily = w.shell->bonus()->daily();
    // Three active team mates stored: the tier of five tickets.
    w.shell->save()->getAttribute("bonus", nlohmann::json::object())["activeTeamMates"] = 3;

    struct Case {
        bool tutorial;
        std::int64_t teamMates;
    };
    ServiceCalendar calendar;
    for (const Case c : {Case{false, 5}, Case{true, 0}}) {
        daily.deleteLastReceivedBonus();
        calendar.nextBonusPeriod();
        closeEntryPopups(w);
        w.shell->tutorialState()->flags.isShowingTutorial = c.tutorial;
        auto popup = bingo::openDailyTicketsPopup();
        ASSERT_NE(popup, nullptr);
        w.loop.advanceFrames(2);
        ASSERT_TRUE(popup->ready());
        const bonus::DailyTicketsSum sum = popup->sum();
        EXPECT_EQ(sum.teamMates, c.teamMates) << (c.tutorial ? "in the tutorial" : "outside it");
        w.shell->tutorialState()->flags.isShowingTutorial = false;
        popup->pressClose();
        ASSERT_TRUE(w.runUntil([] { return popupOf<bonus::DailyResume>() == nullptr; }, 240));
    }
}

// The box starts ticked; close does what collect does.
TEST(DailyGiftsFlow, OnlyATickedShareBoxSharesTheDailyTickets) {
    apptest::StartupWorld w("daily-tickets-share");
    apptest::signedInOnTheWeb(w);
    ASSERT_TRUE(w.start()) << w.error;
    svc::GuestWeb::setFirstTime(false);
    ASSERT_TRUE(w.reachLobby()) << w.error;
    ASSERT_TRUE(w.shell->login().fbConneted());
    ASSERT_TRUE(apptest::economySettled(w));
    rt::TestDriver driver(w.shell->stage());
    bonus::DailyBonus& daily = w.shell->bonus()->daily();
    social::Share& share = w.shell->social()->share();

    struct Case {
        bool untick;
        const char* control;
        bool shared;
    };
    ServiceCalendar calendar;
    for (const Case c : {Case{true, "collectBtn", false}, Case{true, "closeBtn", false}, Case{false, "closeBtn", true},
                         Case{false, "collectBtn", true}}) {
        const std::string label = std::string(c.control) + (c.untick ? " unticked" : " ticked");
        daily.deleteLastReceivedBonus();
        calendar.nextBonusPeriod();
        share.setLastShare(social::Share::TICKETS, 0);
        const std::size_t sharesBefore = std::count(w.shell->tracked().begin(), w.shell->tracked().end(), "SOCIAL_SHARE");
        closeEntryPopups(w);
        bingo::openDailyTickets();
        ASSERT_TRUE(w.runUntil([] { return popupOf<bonus::DailyResume>() != nullptr; }, 240)) << label;
        auto popup = popupOf<bonus::DailyResume>();
        w.loop.advanceFrames(2);
        ASSERT_TRUE(popup->ready()) << label;
        ASSERT_NE(popup->shareBox(), nullptr) << label;
        EXPECT_TRUE(popup->shareBox()->enabled()) << label << ": a player on the social network may share";
        EXPECT_TRUE(popup->shareBox()->isChecked()) << label << ": the box starts ticked";
        if (c.untick) {
            ASSERT_TRUE(driver.click("checkBoxShare/checkBoxBtn")) << driver.lastError();
            ASSERT_FALSE(popup->shareBox()->isChecked()) << label << ": the player unticked the box";
        }
        const std::int64_t total = popup->sum().total();
        ASSERT_TRUE(driver.click(c.control)) << driver.lastError();
        ASSERT_TRUE(w.runUntil([] { return popupOf<bonus::DailyResume>() == nullptr; }, 240)) << label;
        ASSERT_TRUE(apptest::economySettled(w));
        const std::size_t shares = std::count(w.shell->tracked().begin(), w.shell->tracked().end(), "SOCIAL_SHARE");
        EXPECT_EQ(shares - sharesBefore, c.shared ? 1u : 0u) << label;
        EXPECT_EQ(share.lastShare(social::Share::TICKETS) > 0, c.shared) << label << ": the share friends can claim";
        const nlohmann::json bonusFields = w.shell->trackedFields("GAME_DAILYBONUS");
        EXPECT_EQ(bonusFields.value("amount", -1), total) << label;
        EXPECT_EQ(bonusFields.value("level_cd", -1), w.shell->economy()->level()) << label;
        EXPECT_EQ(w.shell->trackedFields("APP_ITEMLOAD_END").value("premiun_curr_balance", -1),
                  w.shell->economy()->tickets())
            << label;
    }
}

} // namespace
