// The daily gifts in the running game, headless on the virtual clock against
// the embedded service: the lobby chain's first-time spin after a restart,
// the prize credited once across a run killed during the coin animation,
// the countdowns of the three popups, the results popup taken away while it
// animates, the daily tickets collected once (also when the service's answer
// comes late), and the pet and panda
// collection-complete popups of the round summary crediting their tickets.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "StartupWorld.h"
#include "WebSignIn.h"
#include "bonus/wheelGame/WheelPopups.h"
#include "lobby/RoomStoryPopup.h"
#include "app/RoomEntry.h"
#include "app/RoomLink.h"
#include "app/ShellBonus.h"
#include "app/ShellDailyGifts.h"
#include "app/ShellEconomy.h"
#include "app/ShellSummary.h"
#include "bonus/DailyResume.h"
#include "bonus/DailySpinner.h"
#include "bonus/DailySpinnerResults.h"
#include "economy/collections/Collections.h"
#include "framework/time/TimeStamp.h"
#include "lobby/MainMenu.h"
#include "profile/CollectionCompletePets.h"
#include "runtime/core/EpochClock.h"
#include "runtime/display/MovieClip.h"
#include "runtime/render/Surface.h"
#include "runtime/display/TextField.h"
#include "store/NoMoney.h"
#include "runtime/testdriver/TestDriver.h"
#include "service/TransWatch.h"
#include "standins/hostfacts/HostProfile.h"
#include "service/GuestWeb.h"
#include "social/Share.h"
#include "app/ShellSocial.h"

namespace {

using apptest::popupOf;

// The lobby's entry popups that a closing popup went on to (the rescue
// room's story, the wheel's introduction), closed as the player would.
// Moves the calendar the service pays by a day's bonus period on (the
// client's own bonus clock stays where it is), and back when it goes: the
// service pays the daily tickets once in 23 hours.
class ServiceCalendar {
public:
    ServiceCalendar() : m_start(rt::EpochClock::virtualStartMs()) {}
    ~ServiceCalendar() { rt::EpochClock::setVirtualStartMs(m_start); }
    ServiceCalendar(const ServiceCalendar&) = delete;
    ServiceCalendar& operator=(const ServiceCalendar&) = delete;
    void nextBonusPeriod() { rt::EpochClock::setVirtualStartMs(rt::EpochClock::virtualStartMs() + 82'800'000); }

private:
    std::int64_t m_start;
};

void closeEntryPopups(apptest::StartupWorld& w) {
    for (int i = 0; i < 6; ++i) {
        if (auto story = popupOf<lobby::RoomStoryPopup>())
            story->close();
        else if (auto intro = popupOf<bonus::SpinGameIntroductionPopup>())
            fw::UIManager::i()->removePopupScreen(intro);
        else
            return;
        w.loop.advanceFrames(2);
    }
}

bingo::ShellOptions onProfile(const char* name) {
    bingo::ShellOptions options;
    options.profile = *standin::findHostProfile(name);
    return options;
}

bool toLobby(apptest::StartupWorld& w) {
    return w.start() && w.reachLobby() && w.runUntil([] { return lobby::MainMenu::hasBeenRendered(); }, 48);
}

// A stamp of the "bonus" record, `left` seconds before the gift is due again.
void dueIn(apptest::StartupWorld& w, const char* key, double left) {
    w.shell->save()->getAttribute("bonus", nlohmann::json::object())[key] =
        std::round(fw::TimeStamp::utcTime()) - 82800 + left;
}

template <class T>
int openCount() {
    int n = 0;
    if (const auto& list = fw::UIManager::i()->popupScreens())
        for (const auto& popup : *list) n += std::dynamic_pointer_cast<T>(popup) != nullptr;
    return n;
}

bool visible(rt::TestDriver& driver, const std::string& name) {
    auto found = driver.find(name);
    return found && found->visible();
}

// The state of a transaction registry entry of this run ("" when unknown).
std::string registryState(const std::string& id) {
    const nlohmann::json list = svc::TransWatch::localList();
    const auto state = [&id](const nlohmann::json& e) -> std::string {
        return e.is_object() && e.value("hash", "") == id ? e.value("state", "") : "";
    };
    if (list.is_array())
        for (const auto& e : list)
            if (auto s = state(e); !s.empty()) return s;
    if (list.is_object())
        for (const auto& [key, e] : list.items())
            if (auto s = state(e); !s.empty()) return s;
    return "";
}

void shoot(apptest::StartupWorld& w, const std::string& name) {
    rt::TestDriver driver(w.shell->stage());
    driver.screenshot((w.folder / (name + ".png")).string());
}

TEST(DailyGiftsFlow, TheFirstSpinOfTheDayIsShownByTheLobbyAndCreditedOnceAcrossAKill) {
    apptest::StartupWorld w("daily-first-spin", onProfile("android-phone"));
    ASSERT_TRUE(toLobby(w)) << w.error;
    // The end of the basic tutorial leaves the first-time flag for the lobby.
    w.shell->bonus()->daily().setFirstTimeSpin(true);
    ASSERT_TRUE(apptest::economySettled(w));
    const std::int64_t before = w.shell->economy()->coins();

    w.shell.reset();
    ASSERT_TRUE(toLobby(w)) << w.error;
    ASSERT_TRUE(w.runUntil([] { return popupOf<bonus::DailySpinner>() != nullptr; }, 600))
        << "the lobby chain opens the daily spinner";
    auto spinner = popupOf<bonus::DailySpinner>();
    EXPECT_TRUE(spinner->ready());
    EXPECT_EQ(spinner->forcedIndex(), 4) << "the game data marks the fifth prize for the first spin";
    EXPECT_FALSE(w.shell->bonus()->daily().firstTimeSpin()) << "used up by opening";
    shoot(w, "spinner-phone");

    rt::TestDriver driver(w.shell->stage());
    ASSERT_TRUE(driver.click("spinBtn")) << driver.lastError();
    EXPECT_TRUE(spinner->spinning());
    ASSERT_TRUE(w.runUntil([&] { return !spinner->asking(); }, 24)) << "the service draws the spin";
    EXPECT_FALSE(driver.click("spinBtn") && spinner->prizeIndex() != 4) << "a second press starts nothing";
    w.loop.advanceFrames(24);
    EXPECT_EQ(w.shell->economy()->coins(), before) << "nothing is won while the wheel turns";
    ASSERT_TRUE(w.runUntil([] { return popupOf<bonus::DailySpinnerResults>() != nullptr; }, 24 * 6));
    auto results = popupOf<bonus::DailySpinnerResults>();
    EXPECT_EQ(results->reward(), 1000);
    EXPECT_NEAR(std::fmod(results->angle() + 720, 360), 72, 1e-6) << "prize 4 rests under the pointer";
    EXPECT_EQ(popupOf<bonus::DailySpinner>(), nullptr) << "the results take the wheel's place";
    EXPECT_TRUE(w.shell->bonus()->daily().hasReceivedTodaySpin());
    EXPECT_EQ(w.shell->economy()->coins(), before + 1000) << "credited as the wheel stops";
    const nlohmann::json credit = w.shell->trackedFields("spinner");
    EXPECT_EQ(credit.value("subtype2", ""), "1000") << credit.dump();
    EXPECT_EQ(credit.value("subtype1", ""),
              std::to_string(static_cast<std::int64_t>(std::floor(fw::TimeStamp::utcTime() / 86400) * 86400)))
        << "the start of the UTC day";
    const nlohmann::json opened = w.shell->trackedFields("APP_ITEM_CLICKED");
    EXPECT_EQ(opened.value("premiun_curr_balance", -1), w.shell->economy()->tickets()) << opened.dump();
    w.loop.advanceFrames(24);
    shoot(w, "results-phone");

    // The player collects; the run ends while the coins fly.
    ASSERT_TRUE(driver.click("continueBtn")) << driver.lastError();
    w.loop.advanceFrames(2);
    ASSERT_NE(popupOf<bonus::DailySpinnerResults>(), nullptr) << "the coin animation is still playing";
    w.shell.reset();
    ASSERT_TRUE(toLobby(w)) << w.error;
    ASSERT_TRUE(apptest::economySettled(w));
    EXPECT_EQ(w.shell->economy()->coins(), before + 1000) << "the prize is credited exactly once";
    EXPECT_TRUE(w.shell->bonus()->daily().hasReceivedTodaySpin()) << "and the free spin is not due again";
    w.loop.advanceFrames(48);
    EXPECT_EQ(popupOf<bonus::DailySpinner>(), nullptr);

    // The phone's daily-spin button opens the wheel, counting down to tomorrow.
    rt::TestDriver bar(w.shell->stage());
    closeEntryPopups(w);
    ASSERT_TRUE(bar.click("buttonBar/dailySpin")) << bar.lastError();
    ASSERT_TRUE(w.runUntil([] { return popupOf<bonus::DailySpinner>() != nullptr; }, 240));
    EXPECT_FALSE(popupOf<bonus::DailySpinner>()->ready());
}

TEST(DailyGiftsFlow, CountdownsTurnTheGiftsDueOnTheVirtualClock) {
    apptest::StartupWorld w("daily-countdowns", onProfile("web"));
    ASSERT_TRUE(toLobby(w)) << w.error;
    rt::TestDriver driver(w.shell->stage());

    // The wheel waits for its free spin and offers the paid one meanwhile.
    dueIn(w, "lastReceivedSpin", 2);
    bingo::openDailySpinner(false);
    auto spinner = popupOf<bonus::DailySpinner>();
    ASSERT_NE(spinner, nullptr);
    EXPECT_FALSE(spinner->ready());
    EXPECT_EQ(driver.text("intro_txt"), "Free spin in 0:00:02");
    EXPECT_FALSE(visible(driver, "spinBtn"));
    EXPECT_EQ(driver.text("spinAgainBtn/value"), "20 USD") << "200 tenths of a dollar";
    shoot(w, "spinner-web");
    w.loop.advanceMs(1000);
    EXPECT_FALSE(spinner->ready());
    EXPECT_EQ(driver.text("intro_txt"), "Free spin in 0:00:01");
    ASSERT_TRUE(w.runUntil([&] { return spinner->ready(); }, 48));
    EXPECT_TRUE(visible(driver, "spinBtn"));
    EXPECT_FALSE(visible(driver, "spinAgainBtn"));
    EXPECT_FALSE(visible(driver, "spinPlaceboBtn"));
    spinner->pressBack();
    EXPECT_EQ(popupOf<bonus::DailySpinner>(), nullptr);

    // The results give way to exactly one new wheel when the free spin is due.
    dueIn(w, "lastReceivedSpin", 1);
    eco::openPopup<bonus::DailySpinnerResults>(250, 0.0);
    ASSERT_NE(popupOf<bonus::DailySpinnerResults>(), nullptr);
    EXPECT_EQ(driver.text("more_in_txt"), "Free spin in 0:00:01");
    w.loop.advanceFrames(24);
    shoot(w, "results-web");
    ASSERT_TRUE(w.runUntil([] { return popupOf<bonus::DailySpinnerResults>() == nullptr; }, 24 * 3));
    w.loop.advanceFrames(24);
    EXPECT_EQ(openCount<bonus::DailySpinner>(), 1);
    EXPECT_TRUE(popupOf<bonus::DailySpinner>()->ready());
    popupOf<bonus::DailySpinner>()->pressBack();

    // The daily tickets count down on their button, then can be collected.
    dueIn(w, "lastReceivedDailyBonus", 1);
    bingo::openDailyTickets();
    auto tickets = popupOf<bonus::DailyResume>();
    ASSERT_NE(tickets, nullptr);
    EXPECT_FALSE(tickets->ready());
    EXPECT_EQ(driver.text("collectBtn/text"), "0:00:01");
    EXPECT_TRUE(visible(driver, "collectTxt"));
    EXPECT_FALSE(visible(driver, "totalTxt"));
    EXPECT_FALSE(visible(driver, "checkBoxShare"));
    ASSERT_TRUE(w.runUntil([&] { return tickets->ready(); }, 48));
    EXPECT_EQ(driver.text("collectBtn/text"), "Collect");
    EXPECT_TRUE(visible(driver, "totalTxt"));
    EXPECT_FALSE(visible(driver, "collectTxt"));
    ASSERT_NE(tickets->shareBox(), nullptr);
    EXPECT_TRUE(tickets->shareBox()->isChecked()) << "the share box starts ticked";
    shoot(w, "daily-tickets-web");
}

TEST(DailyGiftsFlow, ResultsTakenAwayWhileTheirCoinsFlyStillCreditOnce) {
    apptest::StartupWorld w("daily-results-removed", onProfile("android-phone"));
    ASSERT_TRUE(toLobby(w)) << w.error;
    ASSERT_TRUE(apptest::economySettled(w));
    const std::int64_t before = w.shell->economy()->coins();
    const double stamp = w.shell->bonus()->daily().lastReceivedSpin();

    // A spin made at once on opening is an extra spin: it stamps nothing.
    eco::openPopup<bonus::DailySpinner>(true);
    ASSERT_TRUE(w.runUntil([] { return popupOf<bonus::DailySpinnerResults>() != nullptr; }, 24 * 6));
    auto results = popupOf<bonus::DailySpinnerResults>();
    const std::int32_t won = results->reward();
    EXPECT_GT(won, 0);
    EXPECT_EQ(w.shell->bonus()->daily().lastReceivedSpin(), stamp);
    ASSERT_TRUE(results->registryEntry().has_value());
    const std::string entry = *results->registryEntry();

    results->pressContinue();
    w.loop.advanceFrames(2);
    results->pressContinue();
    fw::UIManager::i()->removePopupScreen(results);
    w.loop.advanceFrames(24);
    EXPECT_EQ(popupOf<bonus::DailySpinnerResults>(), nullptr);
    ASSERT_TRUE(apptest::economySettled(w));
    EXPECT_EQ(w.shell->economy()->coins(), before + won);
    EXPECT_EQ(openCount<bonus::DailySpinner>(), 0);
    EXPECT_EQ(registryState(entry), "successful") << "the registry entry ends with the popup";
}

TEST(DailyGiftsFlow, ASubscribersSpinAgainIsFreeOnceADayThenItAsksForCoins) {
    apptest::StartupWorld w("daily-spin-again", onProfile("android-phone"));
    ASSERT_TRUE(toLobby(w)) << w.error;
    w.shell->login().setPremium(true);
    bonus::DailyBonus& daily = w.shell->bonus()->daily();
    dueIn(w, "lastReceivedSpin", 3600);
    const double stamp = daily.lastReceivedSpin();
    ASSERT_EQ(daily.extraSpinPremium(), 0);

    // The first results popup of a day starts the day's count afresh, so
    // the free extra spin is counted from there.
    for (int spin = 0; spin < 2; ++spin) {
        bingo::openDailySpinner(false);
        auto spinner = popupOf<bonus::DailySpinner>();
        ASSERT_NE(spinner, nullptr);
        EXPECT_FALSE(spinner->ready());
        spinner->pressSpinAgain();
        EXPECT_TRUE(spinner->spinning()) << "the subscriber's extra spin costs nothing";
        EXPECT_EQ(daily.extraSpinPremium(), 1);
        ASSERT_TRUE(w.runUntil([] { return popupOf<bonus::DailySpinnerResults>() != nullptr; }, 24 * 6));
        EXPECT_EQ(daily.extraSpinPremium(), spin == 0 ? 0 : 1) << "spin " << spin;
        EXPECT_EQ(daily.lastReceivedSpin(), stamp) << "an extra spin leaves the free spin's stamp";
        popupOf<bonus::DailySpinnerResults>()->pressContinue();
        ASSERT_TRUE(w.runUntil([] { return popupOf<bonus::DailySpinnerResults>() == nullptr; }, 24 * 4));
    }
    ASSERT_TRUE(apptest::economySettled(w));

    // The second one of the day is paid; a player short of coins is told so,
    // and the wheel goes with that notice.
    const std::int64_t coins = w.shell->economy()->coins();
    w.shell->economy()->coinMirror().addCoins(static_cast<std::int32_t>(-coins), "test");
    ASSERT_TRUE(apptest::economySettled(w));
    ASSERT_EQ(w.shell->economy()->coins(), 0);
    bingo::openDailySpinner(false);
    auto spinner = popupOf<bonus::DailySpinner>();
    ASSERT_NE(spinner, nullptr);
    spinner->pressSpinAgain();
    EXPECT_FALSE(spinner->spinning());
    auto notice = popupOf<store::NoMoney>();
    ASSERT_NE(notice, nullptr) << "the not-enough-coins popup";
    notice->closeClicked();
    w.loop.advanceFrames(24);
    EXPECT_EQ(popupOf<bonus::DailySpinner>(), nullptr);
    EXPECT_EQ(daily.extraSpinPremium(), 1);
}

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

TEST(DailyGiftsFlow, PetAndPandaPopupsCreditTheirTicketsOnce) {
    apptest::StartupWorld w("daily-pet-panda");
    ASSERT_TRUE(toLobby(w)) << w.error;
    // The summary of a round in the pets room opens the pet popup.
    w.reachLevelOf(32);
    w.shell->enterRoom(32);
    ASSERT_TRUE(w.runUntil([&] { return w.shell->roomLink()->entry().stage() == bingo::RoomEntry::Stage::InRoom; }, 4000));
    ASSERT_TRUE(apptest::economySettled(w));
    eco::Collections& collections = w.shell->summary()->collections().collections();
    collections.saveLastCompletedPuppie(0);
    collections.saveLastCompletedPuppie(1);
    collections.setLastIdPuppy(1);
    ASSERT_TRUE(apptest::economySettled(w));

    // Pet 1 (puppy 1): the second field of its first item's reward, "pet,30".
    std::int64_t before = w.shell->economy()->tickets();
    int closes = 0;
    auto pet = eco::openPopup<profile::CollectionCompletePuppies>(0, false, std::vector<std::string>{}, false,
                                                                  [&closes] { ++closes; });
    EXPECT_EQ(pet->pet(), 1);
    EXPECT_EQ(pet->tickets(), 30);
    EXPECT_EQ(collections.lastIdPuppy(), 2) << "announced in the save that carries its tickets";
    ASSERT_TRUE(apptest::economySettled(w));
    EXPECT_EQ(w.shell->economy()->tickets(), before + 30);
    shoot(w, "pet-complete-phone");
    rt::TestDriver driver(w.shell->stage());
    ASSERT_TRUE(driver.click("closeBtn")) << driver.lastError();
    driver.click("closeBtn");
    ASSERT_TRUE(w.runUntil([&] { return closes > 0; }, 24 * 10)) << "the fly-in ends in the close";
    w.loop.advanceFrames(24);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(popupOf<profile::CollectionCompletePuppies>(), nullptr);
    EXPECT_EQ(collections.lastIdPuppy(), 2);
    EXPECT_EQ(w.shell->economy()->tickets(), before + 30);

    // With nothing pending the popup hands control back and grants nothing.
    before = w.shell->economy()->tickets();
    eco::openPopup<profile::CollectionCompletePuppies>(0, false, std::vector<std::string>{}, false, [&closes] { ++closes; });
    EXPECT_EQ(closes, 2);
    EXPECT_EQ(collections.lastIdPuppy(), 2);

    // Panda sub-collection 2: the panda room's collection tickets and its flag.
    auto panda = eco::openPopup<profile::CollectionCompletePandas>(0, false, std::vector<std::string>{}, false, 2,
                                                                   [&closes] { ++closes; });
    EXPECT_EQ(panda->tickets(), 25);
    const nlohmann::json record = w.shell->save()->getAttribute(eco::Collections::SAVE_ATTRIBUTE);
    EXPECT_EQ(record.value("panda_collection_2_completed", false), true);
    auto title = panda->content()->getChildByNameAs<rt::TextField>("text_room");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), "You completed the Misty Mountain collection!");
    shoot(w, "panda-complete-phone");
    ASSERT_TRUE(apptest::economySettled(w));
    EXPECT_EQ(w.shell->economy()->tickets(), before + 25);
    panda->pressContinue();
    ASSERT_TRUE(w.runUntil([&] { return closes == 3; }, 24 * 10));
    EXPECT_EQ(w.shell->economy()->tickets(), before + 25);
}

} // namespace
