// The operator's incentive ad in the running game on the web, headless on
// the virtual clock: the ad network announces its ad, the top bar's button
// plays it, the network proves the watched ad to the embedded service and
// only then tells the page, and the player gets one wheel spin whose prize
// the service pays. A page that reports a reward again after the session
// room was joined anew gets nothing. The page announces its ad once: the
// button stays through the bar's rebuilds and comes back after the store.
#include <gtest/gtest.h>

#include "StartupWorld.h"
#include "WebSignIn.h"
#include "app/bonus/ShellBonus.h"
#include "app/economy/ShellEconomy.h"
#include "bonus/wheelGame/WheelPopups.h"
#include "lobby/MainMenu.h"
#include "lobby/TopBar.h"
#include "runtime/testdriver/TestDriver.h"
#include "service/GuestWeb.h"
#include "service/Save.h"
#include "store/PowerUpShop.h"
#include "standins/gameservice/service/Service.h"

namespace {

// A signed-in web player in the drawn lobby of a page whose network offers ads.
void reachAdsLobby(apptest::StartupWorld& w) {
    apptest::signedInOnTheWeb(w);
    ASSERT_TRUE(w.start()) << w.error;
    svc::GuestWeb::setFirstTime(false);
    ASSERT_TRUE(w.reachLobby());
    ASSERT_TRUE(w.runUntil([] { return lobby::MainMenu::hasBeenRendered(); }, 600));
}

TEST(IncentiveAdFlow, AWatchedAdGivesOneSpinThatTheServicePaysAndARejoinGivesNoOther) {
    bingo::ShellOptions options;
    options.incentiveAdsOffered = true;
    options.bonusSeed = 7;
    apptest::StartupWorld w("incentive-ad-reward", options);
    ASSERT_NO_FATAL_FAILURE(reachAdsLobby(w));
    ASSERT_NE(w.shell->adNetwork(), nullptr);
    lobby::TopBar* bar = w.shell->topBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(w.runUntil([&] { return bar->adButtonShown(); }, 600)) << "the network announces its ad";
    ASSERT_TRUE(apptest::economySettled(w));

    bingo::ShellBonus& bonus = *w.shell->bonus();
    gs::Service& service = *w.shell->embeddedService();
    const std::string user = w.shell->login().connectionUserId();
    const std::int32_t spinsBefore = bonus.spins().count();
    const std::int64_t ledgerSpins = service.ledger().allowance(user, gs::Ledger::kSpins);
    // The spins the service owes the player: those its record holds and
    // those recorded that the client has not written in yet.
    const auto owedSpins = [&] {
        auto record = service.objects().load("PlayerObjects", user);
        const gs::DbObject* data = record ? record->props.getObject("data") : nullptr;
        const gs::DbObject* spins = data ? data->getObject("spins") : nullptr;
        const gs::Value* count = spins ? spins->find("spins") : nullptr;
        const double held = count ? count->asNumber().value_or(0) : 0;
        return service.ledger().allowance(user, gs::Ledger::kSpins) + static_cast<std::int64_t>(held);
    };
    const std::int64_t owedBefore = owedSpins();

    w.loop.advanceFrames(2);
    rt::TestDriver driver(w.shell->stage());
    ASSERT_TRUE(driver.click("incentiveAd")) << driver.lastError();
    EXPECT_TRUE(w.shell->adNetwork()->network().playing());
    ASSERT_TRUE(w.runUntil([] { return apptest::popupOf<bonus::SpinReward>() != nullptr; }, 60 * 40))
        << "the ad's reward popup";
    ASSERT_EQ(w.shell->adNetwork()->network().replies().size(), 1u);
    EXPECT_EQ(w.shell->adNetwork()->network().replies()[0].status, 200) << "the service took the network's reward";
    EXPECT_EQ(bonus.spins().count(), spinsBefore + 1);
    EXPECT_EQ(service.ledger().allowance(user, gs::Ledger::kSpins), ledgerSpins + 1);

    // The spin's prize is paid by the service: its vault keeps the client's balance.
    const auto turn = apptest::wheelTurn(w);
    ASSERT_TRUE(turn.has_value());
    ASSERT_TRUE(apptest::economySettled(w));
    EXPECT_EQ(w.vaultCoins(), w.shell->economy()->coins());
    const std::int64_t won = turn->reward.type == "spins" ? turn->reward.quantity : 0;
    EXPECT_EQ(owedSpins(), owedBefore + won) << "the ad's spin paid the turn";

    // The session room joined anew, a page reporting a reward without a
    // watched ad gets no spin.
    auto& page = w.shell->platform().page();
    ASSERT_TRUE(w.shell->economy()->restartSession({}));
    ASSERT_TRUE(w.runUntil([&] { return page.callCount("initHalvex") >= 2; }, 600)) << "the new session's handshake";
    const std::int32_t spinsHeld = bonus.spins().count();
    page.invokeCallback("halvexReward", nlohmann::json::array({nlohmann::json::object()}));
    w.loop.advanceFrames(30);
    EXPECT_EQ(bonus.spins().count(), spinsHeld);
    EXPECT_EQ(owedSpins(), owedBefore + won) << "a made-up reward gives no spin";
    ASSERT_TRUE(apptest::economySettled(w));
    EXPECT_EQ(w.vaultCoins(), w.shell->economy()->coins());
}

// Whether the lobby's bar was built anew since `art` was its drawing (held
// here, so a new drawing cannot take its place in memory).
bool rebuiltSince(lobby::TopBar& bar, const std::shared_ptr<rt::MovieClip>& art) { return bar.content() != art; }

TEST(IncentiveAdFlow, TheAdsOneAnnouncementKeepsTheButtonThroughTheBarsRebuildsAndTheStore) {
    bingo::ShellOptions options;
    options.incentiveAdsOffered = true;
    apptest::StartupWorld w("incentive-ad-rebuilds", options);
    ASSERT_NO_FATAL_FAILURE(reachAdsLobby(w));
    lobby::TopBar& bar = *w.shell->topBar();
    ASSERT_TRUE(w.runUntil([&] { return bar.adButtonShown(); }, 600)) << "the network announces its ad";
    auto& page = w.shell->platform().page();
    EXPECT_EQ(page.callCount("showDeal"), 0u);

    // The store takes the room buttons and the ad's button away. Its close
    // gives them back and runs the lobby's entry sequence again, which
    // builds the bar anew at once and again a second after its popups.
    rt::TestDriver driver(w.shell->stage());
    ASSERT_TRUE(driver.click("storeBtn")) << driver.lastError();
    ASSERT_TRUE(w.runUntil([] { return apptest::popupOf<store::PowerUpShop>() != nullptr; }, 48));
    EXPECT_FALSE(bar.adButtonShown()) << "not over the store";
    std::shared_ptr<rt::MovieClip> art = bar.content();
    ASSERT_TRUE(driver.click("closeBtn")) << driver.lastError();
    ASSERT_TRUE(w.runUntil([] { return apptest::popupOf<store::PowerUpShop>() == nullptr; }, 240));
    ASSERT_TRUE(w.runUntil([&] { return rebuiltSince(bar, art); }, 600)) << "the bar built anew after the shop";
    art = bar.content();
    ASSERT_TRUE(w.runUntil([&] { return rebuiltSince(bar, art); }, 600)) << "and once the entry sequence is through";
    w.loop.advanceFrames(2);
    EXPECT_TRUE(bar.adButtonShown()) << "the rebuilt bar still offers the ad the page announced once";
    EXPECT_EQ(page.callCount("showDeal"), 0u) << "nothing asked for the ad but the player";
}

} // namespace
