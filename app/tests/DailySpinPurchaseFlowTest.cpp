// The daily spinner's paid spin on the web, in the running game against the
// embedded service: the service prices the order, the social network's pay
// dialog takes the payment, and only the unit the service granted is spun,
// once; a cancelled payment gives the controls back and spins nothing. Also
// the daily tickets popup's ticket icon, which flies in the popup's layer
// and goes with the popup however it leaves, and the web form of the
// ticket credit's tracking.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "StartupWorld.h"
#include "WebSignIn.h"
#include "app/platform/LocalPlatform.h"
#include "app/store/PaymentDesk.h"
#include "app/bonus/ShellBonus.h"
#include "app/bonus/ShellDailyGifts.h"
#include "app/economy/ShellEconomy.h"
#include "bonus/DailyBonus.h"
#include "bonus/DailyResume.h"
#include "bonus/DailySpinner.h"
#include "bonus/DailySpinnerResults.h"
#include "framework/screens/UIManager.h"
#include "framework/time/TimeStamp.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/testdriver/TestDriver.h"
#include "service/GuestWeb.h"
#include "standins/gameservice/service/DailySpinnerSpins.h"
#include "standins/gameservice/service/Service.h"
#include "service/Updates.h"
#include "standins/webpage/ScriptedPage.h"
#include "store/Purchases.h"
#include "store/ResultNotices.h"
#include "tracking/InertTrackers.h"

namespace {

using apptest::popupOf;

// A player of the social network's canvas page, where the network's pay
// dialog takes payments.
bool webPlayerInLobby(apptest::StartupWorld& w) {
    apptest::signedInOnTheWeb(w);
    w.shellOptions.pageParameters.erase("guest");
    w.shellOptions.pageParameters.erase("userId");
    if (!w.start()) return false;
    svc::GuestWeb::setFirstTime(false);
    return w.reachLobby() && w.shell->login().fbConneted() && apptest::economySettled(w);
}

// The service's spins of the day (the free spin; a subscriber's extra one
// too) spent already, so a spin it pays afterwards is owed only by a purchase.
void theDaysSpinsSpent(apptest::StartupWorld& w) {
    gs::Service& service = *w.shell->embeddedService();
    const std::string user = w.shell->login().connectionUserId();
    gs::recordDailySpinnerDay(service.ledger(), user, service.nowMs());
    const std::int64_t owed = service.ledger().allowance(user, gs::kDailySpinnerSpins);
    ASSERT_GE(owed, 1) << "the day's free spin";
    ASSERT_TRUE(service.ledger().spend(user, gs::kDailySpinnerSpins, owed));
    ASSERT_FALSE(service.ledger().spend(user, gs::kDailySpinnerSpins, 1)) << "no other spin is owed";
}

// The free spin is an hour away: the wheel offers only the paid one.
void freeSpinInAnHour(apptest::StartupWorld& w) {
    w.shell->save()->getAttribute("bonus", nlohmann::json::object())["lastReceivedSpin"] =
        std::round(fw::TimeStamp::utcTime()) - 82800 + 3600;
}

std::size_t pending(apptest::StartupWorld& w) {
    return w.shell->save()->getAttribute(store::kItemVault, nlohmann::json::array()).size();
}

std::size_t count(apptest::StartupWorld& w, const std::string& event) {
    return static_cast<std::size_t>(std::count(w.shell->tracked().begin(), w.shell->tracked().end(), event));
}

TEST(DailySpinPurchaseFlow, AWebSpinAgainIsPaidOnThePageAndSpunOnceTheServiceGrantedIt) {
    apptest::StartupWorld w("daily-spin-paid-web");
    ASSERT_TRUE(webPlayerInLobby(w)) << w.error;
    theDaysSpinsSpent(w);
    rt::TestDriver driver(w.shell->stage());
    bonus::DailyBonus& daily = w.shell->bonus()->daily();
    freeSpinInAnHour(w);
    const double stamp = daily.lastReceivedSpin();
    using tracking::SocialClicks;
    const int firstDeposits = SocialClicks::reports(SocialClicks::FIRST_TIME_DEPOSIT);
    const int deposits = SocialClicks::reports(SocialClicks::DEPOSIT_AMOUNT);
    const int adReports = tracking::AdParlorMgr::singleton().reports();
    const std::int64_t adTotal = tracking::AdParlorMgr::singleton().total();

    // Cancelled on the pay dialog: the controls come back and nothing spins.
    w.shell->paymentDesk()->setAnswer("cancelled");
    bingo::openDailySpinner(false);
    auto spinner = popupOf<bonus::DailySpinner>();
    ASSERT_NE(spinner, nullptr);
    EXPECT_EQ(driver.text("spinAgainBtn/value"), "20.00 USD") << "the service's price of 200 credits, 10 cents each";
    auto& page = w.shell->platform().page();
    spinner->pressSpinAgain();
    ASSERT_TRUE(w.runUntil([&] { return page.callCount("payDialog") == 1; }, 300)) << "the service's order is paid on the page";
    ASSERT_TRUE(w.runUntil([&] { return pending(w) == 0; }, 300)) << "the refused order is dropped";
    w.loop.advanceFrames(4);
    EXPECT_FALSE(spinner->spinning());
    ASSERT_EQ(popupOf<bonus::DailySpinner>(), spinner) << "the wheel stays for another try";
    EXPECT_EQ(count(w, "mtu"), 0u) << "nothing bought, nothing recorded";
    EXPECT_EQ(daily.extraSpinMb(), 0);

    // Paid: the service's unit is taken and spun at once, exactly once.
    w.shell->paymentDesk()->setAnswer("completed");
    const std::int64_t coins = w.shell->economy()->coins();
    spinner->pressSpinAgain();
    ASSERT_TRUE(w.runUntil([&] { return spinner->spinning(); }, 600)) << "the granted spin turns the wheel";
    EXPECT_EQ(page.callCount("payDialog"), 2u);
    EXPECT_EQ(daily.paidSpins(), 0) << "the paid spin was spent on this wheel";
    EXPECT_EQ(daily.extraSpinMb(), 1);
    EXPECT_TRUE(svc::Updates::boughtFBItems());
    const nlohmann::json mtu = w.shell->trackedFields("mtu");
    EXPECT_EQ(mtu.value("v", -1), 2000) << "in cents";
    EXPECT_EQ(mtu.value("st2", ""), "spin_again");
    const nlohmann::json spent = w.shell->trackedFields("evt");
    EXPECT_EQ(spent.value("n", ""), "spent_FBC");
    EXPECT_EQ(spent.value("st1", ""), "Retry");
    EXPECT_GT(w.shell->save()->getAttribute("lifetimeSpend", 0).get<double>(), 0.0);
    // The conversion trackers (which send nothing): the first deposit, its
    // amount in credits, and the ad network's amount in credit cents.
    EXPECT_EQ(SocialClicks::reports(SocialClicks::FIRST_TIME_DEPOSIT), firstDeposits + 1);
    EXPECT_EQ(SocialClicks::reports(SocialClicks::DEPOSIT_AMOUNT), deposits + 1);
    EXPECT_DOUBLE_EQ(SocialClicks::lastValue(SocialClicks::DEPOSIT_AMOUNT), 200);
    EXPECT_EQ(tracking::AdParlorMgr::singleton().reports(), adReports + 1);
    EXPECT_EQ(tracking::AdParlorMgr::singleton().total(), adTotal + 2000);

    ASSERT_TRUE(w.runUntil([] { return popupOf<bonus::DailySpinnerResults>() != nullptr; }, 24 * 8));
    const std::int32_t won = popupOf<bonus::DailySpinnerResults>()->reward();
    EXPECT_GT(won, 0);
    const nlohmann::json credit = w.shell->trackedFields("evt");
    EXPECT_EQ(credit.value("n", ""), "spinner") << "the web form of the spin's credit";
    EXPECT_EQ(credit.value("st2", ""), std::to_string(won));
    EXPECT_EQ(credit.value("s", ""), w.shell->login().userId());
    EXPECT_EQ(daily.lastReceivedSpin(), stamp) << "a bought spin is no free spin";
    popupOf<bonus::DailySpinnerResults>()->pressContinue();
    ASSERT_TRUE(w.runUntil([] { return popupOf<bonus::DailySpinnerResults>() == nullptr; }, 24 * 4));
    ASSERT_TRUE(apptest::economySettled(w));
    EXPECT_EQ(w.shell->economy()->coins(), coins + won);
    EXPECT_EQ(w.vaultCoins(), coins + won) << "the service paid the bought spin's prize";
    EXPECT_EQ(pending(w), 0u);
    EXPECT_EQ(count(w, "mtu"), 1u);

    // A later retry run grants nothing more.
    w.shell->store()->recoverItemsFromVault();
    w.runUntil([] { return false; }, 120);
    EXPECT_EQ(daily.paidSpins(), 0);
}

TEST(DailySpinPurchaseFlow, ASpinPaidAfterItsWheelWentIsOwedToTheNextSpinAgain) {
    apptest::StartupWorld w("daily-spin-owed-web");
    ASSERT_TRUE(webPlayerInLobby(w)) << w.error;
    theDaysSpinsSpent(w);
    bonus::DailyBonus& daily = w.shell->bonus()->daily();
    freeSpinInAnHour(w);

    bingo::openDailySpinner(false);
    auto spinner = popupOf<bonus::DailySpinner>();
    ASSERT_NE(spinner, nullptr);
    spinner->pressSpinAgain();
    // The wheel goes while the service makes the order.
    fw::UIManager::i()->removePopupScreen(spinner);
    spinner.reset();
    ASSERT_TRUE(w.runUntil([&] { return daily.paidSpins() == 1 && pending(w) == 0; }, 600)) << "the paid spin is kept";
    ASSERT_TRUE(apptest::economySettled(w));

    const std::size_t bought = count(w, "mtu");
    bingo::openDailySpinner(false);
    spinner = popupOf<bonus::DailySpinner>();
    ASSERT_NE(spinner, nullptr);
    spinner->pressSpinAgain();
    EXPECT_TRUE(spinner->spinning()) << "the owed spin needs no payment";
    EXPECT_EQ(daily.paidSpins(), 0);
    EXPECT_EQ(count(w, "mtu"), bought) << "no second purchase";
    ASSERT_TRUE(w.runUntil([] { return popupOf<bonus::DailySpinnerResults>() != nullptr; }, 24 * 10))
        << "the service pays the spin its purchase owes";
    EXPECT_GT(popupOf<bonus::DailySpinnerResults>()->reward(), 0);
}

// The page took the payment, but the service grants it only later: the
// wheel does not stay locked meanwhile (its back control comes back), and
// the later grant leaves the spin owed to the next spin again.
TEST(DailySpinPurchaseFlow, APaymentSettledLaterGivesTheWheelBackAndTheSpinStaysOwed) {
    apptest::StartupWorld w("daily-spin-initiated-web");
    ASSERT_TRUE(webPlayerInLobby(w)) << w.error;
    theDaysSpinsSpent(w);
    rt::TestDriver driver(w.shell->stage());
    bonus::DailyBonus& daily = w.shell->bonus()->daily();
    freeSpinInAnHour(w);

    w.shell->paymentDesk()->setAnswer("initiated");
    bingo::openDailySpinner(false);
    auto spinner = popupOf<bonus::DailySpinner>();
    ASSERT_NE(spinner, nullptr);
    spinner->pressSpinAgain();
    ASSERT_TRUE(w.runUntil([&] { return w.shell->platform().page().callCount("payDialog") == 1; }, 300));
    ASSERT_TRUE(apptest::economySettled(w));
    w.loop.advanceFrames(4);
    EXPECT_FALSE(spinner->spinning());
    // The notice that the purchase is on its way, read and closed.
    if (const auto& list = fw::UIManager::i()->popupScreens())
        for (const auto& p : std::vector<std::shared_ptr<fw::BaseUIScreen>>(list->begin(), list->end()))
            if (std::dynamic_pointer_cast<store::ResultNotice>(p)) fw::UIManager::i()->removePopupScreen(p);
    w.loop.advanceFrames(2);
    ASSERT_EQ(popupOf<bonus::DailySpinner>(), spinner);

    w.shell->paymentDesk()->completeInitiated();
    w.shell->store()->recoverItemsFromVault();
    ASSERT_TRUE(w.runUntil([&] { return daily.paidSpins() == 1 && pending(w) == 0; }, 600)) << "the later grant is owed";
    const std::size_t payments = w.shell->platform().page().callCount("payDialog");
    // The player's own press: the control was given back.
    ASSERT_TRUE(driver.click("spinAgainBtn")) << driver.lastError();
    w.loop.advanceFrames(2);
    EXPECT_TRUE(spinner->spinning()) << "the owed spin turns the wheel";
    EXPECT_EQ(daily.paidSpins(), 0);
    EXPECT_EQ(w.shell->platform().page().callCount("payDialog"), payments) << "no second payment";
    ASSERT_TRUE(w.runUntil([] { return popupOf<bonus::DailySpinnerResults>() != nullptr; }, 24 * 10))
        << "the service pays the spin its purchase owes";
    EXPECT_GT(popupOf<bonus::DailySpinnerResults>()->reward(), 0);
}

// The last "evt" message of this name (null when none).
nlohmann::json lastMessage(apptest::StartupWorld& w, const std::string& name) {
    const auto& events = w.shell->tracked();
    const auto& values = w.shell->trackedValues();
    for (std::size_t i = events.size(); i-- > 0;)
        if (events[i] == "evt" && values[i].is_object() && values[i].value("n", "") == name) return values[i];
    return nullptr;
}

bool childNamed(rt::DisplayObjectContainer& parent, const std::string& name) {
    for (int i = 0; i < parent.numChildren(); ++i)
        if (parent.getChildAt(i)->name() == name) return true;
    return false;
}

TEST(DailySpinPurchaseFlow, TheTicketIconFliesInThePopupsLayerAndGoesWithThePopup) {
    apptest::StartupWorld w("daily-tickets-icon-web");
    ASSERT_TRUE(webPlayerInLobby(w)) << w.error;
    bonus::DailyBonus& daily = w.shell->bonus()->daily();

    for (const bool removedMidFlight : {false, true}) {
        SCOPED_TRACE(removedMidFlight ? "removed while the icon flies" : "left to finish");
        daily.deleteLastReceivedBonus();
        bingo::openDailyTickets();
        ASSERT_TRUE(w.runUntil([] { return popupOf<bonus::DailyResume>() != nullptr; }, 240));
        auto popup = popupOf<bonus::DailyResume>();
        w.loop.advanceFrames(2);
        ASSERT_TRUE(popup->ready());
        rt::DisplayObjectContainer* layer = popup->content()->parent();
        ASSERT_NE(layer, nullptr);
        const auto icon = popup->content()->getChildByName("ticketIcon");
        ASSERT_NE(icon, nullptr);
        const rt::Point before = icon->localToGlobal({});
        const std::int64_t total = popup->sum().total();
        popup->pressCollect();
        ASSERT_TRUE(w.runUntil([&] { return childNamed(*layer, "ticketIcon"); }, 240)) << "lifted into the popup's layer";
        const rt::Point after = icon->localToGlobal({});
        EXPECT_NEAR(after.x, before.x, 0.01) << "where it was on screen";
        EXPECT_NEAR(after.y, before.y, 0.01);
        if (removedMidFlight) {
            fw::UIManager::i()->removePopupScreen(popup);
        } else {
            ASSERT_TRUE(w.runUntil([] { return popupOf<bonus::DailyResume>() == nullptr; }, 240));
            // The ticket credit in the web's form: the message, with the player and the room.
            const nlohmann::json credit = lastMessage(w, "ticket_credit");
            ASSERT_TRUE(credit.is_object());
            EXPECT_EQ(credit.value("v", ""), std::to_string(total));
            EXPECT_EQ(credit.value("s", ""), w.shell->login().userId());
            EXPECT_EQ(credit.value("l", ""), "0") << "in the lobby";
            EXPECT_EQ(credit.value("st2", ""), "dailybonus");
            EXPECT_EQ(count(w, "ticket_credit"), 0u) << "the device's event is not sent on the web";
        }
        EXPECT_FALSE(childNamed(*layer, "ticketIcon")) << "the icon goes with the popup";
        ASSERT_TRUE(apptest::economySettled(w));
        // The rescue story the closing popup may have gone on to.
        while (const auto& list = fw::UIManager::i()->popupScreens()) {
            if (list->empty()) break;
            fw::UIManager::i()->removePopupScreen(list->back());
            w.loop.advanceFrames(2);
        }
    }
}

} // namespace
