// The starter pack in the running game, headless on the virtual clock
// against the embedded service: a new player's first start offers nothing;
// at the second start the lobby opens the offer, the player buys it in the
// device store, its coins, tickets and power-ups are granted once and the
// pack is marked bought, and no later start offers it again. Every round
// started counts in the packs' rounds played.
#include <gtest/gtest.h>

#include <filesystem>

#include "PowerUpStock.h"
#include "StartupWorld.h"
#include "app/room/RoomLink.h"
#include "app/economy/ShellEconomy.h"
#include "app/store/ShellOffers.h"
#include "framework/screens/UIManager.h"
#include "service/Save.h"
#include "service/Session.h"
#include "standins/hostfacts/HostProfile.h"
#include "store/StarterPackScreen.h"
#include "lobby/RoomStoryPopup.h"
#include "runtime/testdriver/TestDriver.h"

namespace {

namespace fs = std::filesystem;

// One run of the app as an Android phone. Runs built with the same home share a data folder, so a
// later Start continues as the player the earlier one left behind.
struct Start {
    // The world is built with its own data folder, and the body then replaces it when a home is
    // given. That happens before w.start(), which only reachLobby() calls. An empty home keeps the
    // world's folder, giving a new player.
    Start(const std::string& name, const fs::path& home) : w(name, options()) {
        if (!home.empty()) w.shellOptions.dataHome = home;
        w.starterPackOffer = true;
    }
    static bingo::ShellOptions options() {
        bingo::ShellOptions o;
        o.profile = *standin::findHostProfile("android-phone");
        return o;
    }
    // Ends in settled(), so balances read straight after it are not caught halfway through a
    // change.
    bool reachLobby() {
        if (!w.start() || !w.reachLobby()) return false;
        return settled();
    }
    // Waits until the session is connected, no coin change is in flight, the save has nothing
    // unsaved and the starter pack is initialised. The economy, its session and the offers are
    // tested for null before use because this polls while the shell may still be creating them.
    // Returns false if the limit runs out. It is called again after a purchase.
    bool settled() {
        return w.runUntil([&] {
            auto* economy = w.shell->economy();
            return economy && economy->session() && economy->session()->connected() &&
                   economy->coinMirror().inFlight() == 0 && !w.shell->save()->unsaved() && w.shell->offers() &&
                   w.shell->offers()->starterPack().initialised();
        }, 1500);
    }
    apptest::StartupWorld w;
};

// Plays three starts in one data folder. Each Start sits in its own block, so one shell is
// destroyed before the next opens the folder; home and the balances live outside the blocks to
// carry over.
TEST(StarterPackFlow, OfferedFromTheSecondStartBoughtOnceAndNeverOfferedAgain) {
    fs::path home;
    {
        Start first("starter-pack-1", {});
        ASSERT_TRUE(first.reachLobby()) << first.w.error;
        home = first.w.shellOptions.dataHome;
        // The condition never holds, so the whole limit passes. That gives the lobby time to open
        // an offer, without which the null check below would prove little.
        first.w.runUntil([] { return false; }, 240);
        EXPECT_EQ(apptest::popupOf<store::StarterPackScreen>(), nullptr) << "no offer at the first start";
        // One session is counted for each start in this folder: 1 here, 3 at the third start.
        EXPECT_EQ(first.w.shell->offers()->starterPack().sessions(), 1);
    }
    std::int64_t tickets = 0, coins = 0, powerUps = 0;
    {
        Start second("starter-pack-2", home);
        ASSERT_TRUE(second.reachLobby()) << second.w.error;
        auto* economy = second.w.shell->economy();
        // Balances before the purchase. The checks below compare differences, so they do not
        // depend on what a new player starts with.
        tickets = economy->tickets();
        coins = economy->coins();
        powerUps = economy->powerUps();
        // The player closes the rescue room's story, which the lobby shows first.
        ASSERT_TRUE(second.w.runUntil([] {
            // Runs at every poll, so the story is closed whenever it turns up, before or after the
            // first check.
            if (auto story = apptest::popupOf<lobby::RoomStoryPopup>()) story->close();
            return apptest::popupOf<store::StarterPackScreen>() != nullptr;
        }, 1200)) << "the lobby opens the offer at the second start";
        auto popup = apptest::popupOf<store::StarterPackScreen>();
        EXPECT_EQ(popup->texts().price, "$2.99");
        EXPECT_EQ(popup->texts().regular, "$11.80");
        // Agrees with the two prices: 2.99 / 11.80 is about 0.253, so about 74.7% is taken off,
        // 75% as a whole number.
        EXPECT_EQ(popup->texts().discount, "75%");
        // The click only places the order, which then waits in the device store. Nothing is
        // granted until grantNext() lets it through, and the queue empties once the app has dealt
        // with it.
        popup->onBuyClick();
        auto& deviceStore = second.w.shell->platform().store();
        ASSERT_TRUE(second.w.runUntil([&] { return !deviceStore.waitingPurchases().empty(); }, 60));
        EXPECT_EQ(deviceStore.waitingPurchases().front(), "com.bingo.client.starter_pack_1");
        ASSERT_TRUE(deviceStore.grantNext());
        ASSERT_TRUE(second.w.runUntil([&] { return deviceStore.queue().empty(); }, 600)) << "acknowledged after the grant";
        // Coins and save may still be on their way to the service after the queue empties; the
        // balances below are compared only once both have caught up.
        ASSERT_TRUE(second.settled());
        ASSERT_TRUE(second.w.runUntil([] { return apptest::popupOf<store::StarterPackScreen>() == nullptr; }, 240))
            << "the popup closes after its reward";
        EXPECT_EQ(economy->tickets() - tickets, 60);
        EXPECT_EQ(economy->coins() - coins, 7000);
        EXPECT_EQ(second.w.vaultCoins(), economy->coins()) << "the service paid the pack's coins";
        EXPECT_EQ(economy->powerUps() - powerUps, 5);
        EXPECT_TRUE(apptest::stockSaved(second.w)) << "the pack's power-ups are the ids the service drew";
        const nlohmann::json packs = second.w.shell->save()->getAttribute("packs", nlohmann::json());
        EXPECT_EQ(packs.value("starter_pack_1", 0), 1);
        EXPECT_GT(packs.value("lastPurchaseTime", 0), 0);
        EXPECT_EQ(second.w.shell->offers()->vips().buys().size(), 1u);
        EXPECT_FALSE(second.w.shell->offers()->starterPackOffered());
        // Read again after the grant, so the third start is compared with the total that includes
        // the pack's 60 tickets.
        tickets = economy->tickets();
    }
    {
        Start third("starter-pack-3", home);
        ASSERT_TRUE(third.reachLobby()) << third.w.error;
        third.w.runUntil([] { return false; }, 480);
        EXPECT_EQ(apptest::popupOf<store::StarterPackScreen>(), nullptr) << "a bought pack is never offered again";
        EXPECT_FALSE(third.w.shell->offers()->starterPackOffered());
        EXPECT_EQ(third.w.shell->offers()->starterPack().sessions(), 3);
        EXPECT_EQ(third.w.shell->economy()->tickets(), tickets) << "granted once";
    }
}

// A pack the player opened from the top bar and closed counts as shown: the
// lobby's own offer step does not open it a second time.
TEST(StarterPackFlow, APackClosedFromTheTopBarIsNotOfferedAgainByTheLobby) {
    fs::path home;
    {
        // This start only uses up the player's first session, since the offer begins at the
        // second.
        Start first("starter-pack-bar-1", {});
        ASSERT_TRUE(first.reachLobby()) << first.w.error;
        home = first.w.shellOptions.dataHome;
        first.w.runUntil([] { return false; }, 240);
    }
    Start second("starter-pack-bar-2", home);
    ASSERT_TRUE(second.reachLobby()) << second.w.error;
    // Shows that the offer stands before the pack is opened, so its absence later comes from the
    // closing and not from there being nothing to offer.
    ASSERT_TRUE(second.w.shell->offers()->starterPackOffered());
    auto opened = second.w.shell->offers()->openStarterPack("topbar");
    ASSERT_NE(opened, nullptr);
    opened->onCloseClick();
    // Lets go of the test's own reference, so that it does not keep the closed popup alive during
    // the wait.
    opened.reset();
    ASSERT_TRUE(second.w.runUntil([] { return apptest::popupOf<store::StarterPackScreen>() == nullptr; }, 120));
    bool reopened = false;
    // Stops at the first reappearance, otherwise runs the full limit, the same 1200 within which
    // the first test expects the lobby's offer. The story is closed here too, as it comes before
    // the offer.
    second.w.runUntil([&] {
        if (auto story = apptest::popupOf<lobby::RoomStoryPopup>()) story->close();
        reopened = reopened || apptest::popupOf<store::StarterPackScreen>() != nullptr;
        return reopened;
    }, 1200);
    EXPECT_FALSE(reopened) << "the lobby opened the pack the player had just closed";
}

// The offers that wait for rounds played (a pack whose condition is
// "game") count the rounds the player starts with cards, in the save.
TEST(StarterPackFlow, EachRoundStartedWithCardsCountsAsARoundPlayed) {
    Start start("starter-pack-rounds", {});
    ASSERT_TRUE(start.reachLobby()) << start.w.error;
    apptest::StartupWorld& w = start.w;
    store::StarterPackManager& packs = w.shell->offers()->starterPack();
    ASSERT_EQ(packs.playSessions(), 0);
    w.giveTickets(50);
    bingo::RoomLink* link = w.shell->roomLink();
    w.enterRoom(1);
    // The world must exist as well as the stage being InRoom, because the wait for the round below
    // dereferences link->world().
    ASSERT_TRUE(w.runUntil([&] { return link->entry().stage() == bingo::RoomEntry::Stage::InRoom && link->world(); }, 4000));
    EXPECT_EQ(packs.playSessions(), 0) << "entering counts nothing";
    rt::TestDriver driver(w.shell->stage());
    // Polls until the button is there and takes the click; the condition turns true on that click,
    // so the cards are bought once.
    ASSERT_TRUE(w.runUntil([&] { return driver.find("buy_2") && driver.click("buy_2"); }, 600)) << driver.lastError();
    ASSERT_TRUE(w.runUntil([&] { return link->world()->gameStarted(); }, 24 * 120));
    EXPECT_EQ(packs.playSessions(), 1);
    // The default is an empty object because value() on a null JSON throws; with no record this
    // reads 0 and fails as an ordinary check.
    EXPECT_EQ(w.shell->save()->getAttribute("packs", nlohmann::json::object()).value("playsessions", 0), 1)
        << "kept with the player";
}

} // namespace
