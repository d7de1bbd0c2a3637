// The service holds the economy, from the running game's own wiring: what a
// client writes or sends alone never raises what the service owns, the
// client's counts follow the service's answer, and what the service
// accepted is there after a restart. The device store's premium power-up
// pack is paid by its verified receipt, once per transaction.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "PowerUpStock.h"
#include "StartupWorld.h"
#include "app/economy/ShellEconomy.h"
#include "app/store/ShellStore.h"
#include "app/store/StandInPurchases.h"
#include "economy/BingoMedal.h"
#include "economy/PowerUps.h"
#include "runtime/testdriver/TestDriver.h"
#include "service/Save.h"
#include "service/TransWatch.h"
#include "standins/gameservice/service/Service.h"
#include "standins/hostfacts/HostProfile.h"
#include "standins/iapstore/Receipt.h"
#include "store/PowerUpShop.h"
#include "store/Purchases.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kPremiumProduct = "com.bingo.client.powerup_pack_premium";
constexpr int kPremiumPowerUps = 80; // the premium pack of the game data

bingo::ShellOptions phone() {
    bingo::ShellOptions o;
    o.profile = *standin::findHostProfile("android-phone");
    return o;
}

bool settled(apptest::StartupWorld& w) {
    return w.runUntil([&] {
        auto* economy = w.shell->economy();
        return economy && economy->session() && economy->session()->connected() &&
               economy->coinMirror().inFlight() == 0 && !w.shell->save()->unsaved();
    }, 900);
}

bool startToLobby(apptest::StartupWorld& w) {
    w.passGate = true;
    return w.start() && w.reachLobby() && settled(w);
}

int powerUps(apptest::StartupWorld& w) { return static_cast<int>(w.shell->economy()->powerUpInventory().totalCount()); }

// The last registry state of the store report of this product ("" when none).
std::string reportState(const std::string& product) {
    std::string state;
    const nlohmann::json list = svc::TransWatch::localList();
    if (list.is_array())
        for (const auto& e : list)
            if (e.is_object() && e.value("id", "") == "Payments callback: " + product) state = e.value("state", "");
    return state;
}

// A data member of the player's record as the service stores it.
const gs::Value* storedData(gs::Service& service, const std::string& user, const std::string& name) {
    static std::optional<gs::StoredObject> record;
    record = service.objects().load("PlayerObjects", user);
    const gs::DbObject* data = record ? record->props.getObject("data") : nullptr;
    return data ? data->find(name) : nullptr;
}

// From the top bar's store button to the power-up shop, then its premium
// pack through the device store, which grants it; the report is
// acknowledged once the power-ups are saved.
TEST(LedgerFlow, ThePremiumPowerUpPackBoughtOnADeviceIsPaidOnceByItsReceipt) {
    bingo::ShellOptions first;
    int before = 0;
    std::int64_t unaccounted = 0; // what the service would still accept before the purchase
    nlohmann::json report;
    {
        apptest::StartupWorld w("ledger-premium", phone());
        ASSERT_TRUE(startToLobby(w)) << w.error;
        first = w.shellOptions;
        before = powerUps(w);
        const std::string user = w.shell->login().connectionUserId();
        unaccounted = w.shell->embeddedService()->ledger().allowance(user, gs::Ledger::kPowerUps);
        rt::TestDriver driver(w.shell->stage());
        ASSERT_TRUE(driver.click("storeBtn")) << driver.lastError();
        ASSERT_TRUE(w.runUntil([] { return apptest::popupOf<store::PowerUpShop>() != nullptr; }, 10));
        ASSERT_TRUE(driver.click("pack_20/buy_20")) << driver.lastError();
        auto& store = w.shell->platform().store();
        ASSERT_TRUE(w.runUntil([&] { return !store.waitingPurchases().empty(); }, 30));
        EXPECT_EQ(store.waitingPurchases().front(), kPremiumProduct);
        ASSERT_TRUE(store.grantNext());
        report = store.queue().front();
        ASSERT_TRUE(w.runUntil([&] { return store.queue().empty(); }, 300)) << "acknowledged after the grant";
        ASSERT_TRUE(settled(w));
        EXPECT_EQ(powerUps(w) - before, kPremiumPowerUps);
        EXPECT_EQ(reportState(kPremiumProduct), "successful") << "the open shop was told";
        EXPECT_EQ(w.shell->embeddedService()->ledger().allowance(user, gs::Ledger::kPowerUps), unaccounted)
            << "the receipt paid exactly the pack";
    }
    // The acknowledgement was lost: the store reports the purchase again.
    {
        std::ofstream out(first.dataHome / "iapstore" / "queue.json", std::ios::trunc);
        out << nlohmann::json::array({report}).dump();
    }
    apptest::StartupWorld again("ledger-premium-2", phone());
    again.shellOptions = first;
    ASSERT_TRUE(startToLobby(again)) << again.error;
    ASSERT_TRUE(again.runUntil([&] { return again.shell->platform().store().queue().empty(); }, 600));
    ASSERT_TRUE(settled(again));
    EXPECT_EQ(powerUps(again) - before, kPremiumPowerUps) << "granted once";

    // A client that forgot it granted the transaction asks again: the
    // service verifies the receipt but pays nothing more, so the power-ups
    // the client adds are not stored.
    auto* save = again.shell->save();
    save->setAttribute(store::kStoreGrants, nlohmann::json::array());
    const std::string user = again.shell->login().connectionUserId();
    std::optional<bool> ack;
    again.shell->store()->purchases().paymentsCallback(0, kPremiumProduct, [&](bool ok) { ack = ok; }, report);
    again.runUntil([] { return false; }, 300);
    EXPECT_EQ(again.shell->embeddedService()->ledger().allowance(user, gs::Ledger::kPowerUps), unaccounted);
    const gs::Value* stored = storedData(*again.shell->embeddedService(), user, "powerUps");
    ASSERT_TRUE(stored && stored->object());
    double storedTotal = 0;
    for (const auto& [id, count] : stored->object()->props()) storedTotal += count.asNumber().value_or(0);
    EXPECT_EQ(storedTotal, before + kPremiumPowerUps) << "the replayed receipt granted nothing";
}

// The client alone raises nothing: a coin credit for a cause the service
// does not know, the first-time coins a second time, a tournament prize, and
// medals, experience and tickets written into the record are refused; the coin mirror follows the vault, and a restart
// shows what the service holds.
TEST(LedgerFlow, ABalanceTheClientRaisesAloneIsRefusedAndARestartShowsTheServices) {
    bingo::ShellOptions first;
    std::int64_t coins = 0;
    std::int64_t xp = 0;
    std::int64_t tickets = 0;
    std::string user;
    {
        apptest::StartupWorld w("ledger-refused", phone());
        ASSERT_TRUE(startToLobby(w)) << w.error;
        first = w.shellOptions;
        user = w.shell->login().connectionUserId();
        auto* economy = w.shell->economy();
        gs::Service& service = *w.shell->embeddedService();
        coins = service.vault().coins(user);
        ASSERT_EQ(economy->coins(), coins);

        // This player was never given the first-time coins: the first of
        // two such credits is paid, the second refused.
        economy->coinMirror().addCoins(100000, "free_coins");
        economy->coinMirror().addCoins(5000, "first_time");
        economy->coinMirror().addCoins(5000, "first_time");
        economy->coinMirror().addCoins(700, "buy_smileys"); // a purchase never pays
        economy->coinMirror().addCoins(5000, "tournament"); // the service pays its prizes itself
        ASSERT_TRUE(w.runUntil([&] { return economy->coinMirror().inFlight() == 0; }, 300));
        w.runUntil([] { return false; }, 30);
        coins += 5000;
        EXPECT_EQ(service.vault().coins(user), coins);
        EXPECT_EQ(economy->coins(), coins) << "the mirror follows the vault's answer";

        economy->medals().addBingoMedals(5);
        w.runUntil([] { return false; }, 600);
        const gs::Value* medals = storedData(service, user, "bingoMedals");
        const gs::Value* count = medals && medals->object() ? medals->object()->find("bingoMedals") : nullptr;
        EXPECT_EQ(count ? count->asNumber().value_or(0) : 0, 0) << "the service stored no medal";
        EXPECT_EQ(economy->bingoMedals(), 0) << "the client's medals follow the service's";
        EXPECT_FALSE(w.shell->save()->unsaved()) << "the rest of the record is saved again";

        // Experience no round earned.
        xp = economy->xp();
        economy->experience().addXP(5000);
        w.runUntil([] { return false; }, 600);
        const gs::Value* stored = storedData(service, user, "xp");
        EXPECT_EQ(stored ? stored->asNumber().value_or(0) - gs::Ledger::kCounterBias : 0, xp) << "the service stored none";
        EXPECT_EQ(economy->xp(), xp) << "the client's experience follows the service's";
        EXPECT_FALSE(w.shell->save()->unsaved());

        // Tickets no cause paid.
        tickets = economy->ticketCounter().tickets();
        economy->ticketCounter().addTickets(100000);
        w.runUntil([] { return false; }, 600);
        const gs::Value* held = storedData(service, user, "tickets");
        const gs::Value* storedTickets = held && held->object() ? held->object()->find("tickets") : nullptr;
        EXPECT_EQ(storedTickets ? storedTickets->asNumber().value_or(0) - gs::Ledger::kCounterBias : 0, tickets)
            << "the service stored none";
        EXPECT_EQ(economy->ticketCounter().tickets(), tickets) << "the client's tickets follow the service's";
        EXPECT_FALSE(w.shell->save()->unsaved());
    }
    apptest::StartupWorld again("ledger-refused-2", phone());
    again.shellOptions = first;
    ASSERT_TRUE(startToLobby(again)) << again.error;
    again.runUntil([] { return false; }, 120);
    EXPECT_EQ(again.shell->embeddedService()->vault().coins(user), coins);
    EXPECT_EQ(again.shell->economy()->coins(), coins);
    EXPECT_EQ(again.shell->economy()->bingoMedals(), 0);
    EXPECT_EQ(again.shell->economy()->xp(), xp);
    EXPECT_EQ(again.shell->economy()->ticketCounter().tickets(), tickets);
}

// A pack the service told is added once whatever run hears it again: the
// same welcome pack asked in a second run (its flag lost, say) is told the
// same ids, and the stock, which keeps the packs it added with its counts,
// adds nothing; the service's record still equals the client's.
TEST(LedgerFlow, AToldPackAskedAgainInALaterRunAddsNothing) {
    apptest::StartupWorld w("ledger-pack-twice", phone());
    ASSERT_TRUE(startToLobby(w)) << w.error;
    auto* economy = w.shell->economy();
    // Whatever the tutorial's end claimed already, the pack is asked here;
    // its answer adds it once.
    bool told = false;
    economy->claimWelcomePack("afterTutorial", 3, [&] { told = true; });
    ASSERT_TRUE(w.runUntil([&] { return told; }, 300));
    ASSERT_TRUE(economy->powerUpInventory().packAdded("welcome-afterTutorial"));
    ASSERT_TRUE(apptest::stockSaved(w));
    const apptest::PowerUpCounts held = apptest::heldPowerUps(w);
    ASSERT_FALSE(held.empty()) << "the pack's power-ups are held";

    w.shell.reset();
    ASSERT_TRUE(startToLobby(w)) << w.error;
    ASSERT_EQ(apptest::heldPowerUps(w), held);
    told = false;
    w.shell->economy()->claimWelcomePack("afterTutorial", 3, [&] { told = true; });
    ASSERT_TRUE(w.runUntil([&] { return told; }, 300)) << "the service answers the pack again";
    EXPECT_EQ(apptest::heldPowerUps(w), held) << "the told pack added nothing the second time";
    EXPECT_TRUE(apptest::stockSaved(w));
    EXPECT_EQ(apptest::storedPowerUps(w), held);
}

} // namespace
