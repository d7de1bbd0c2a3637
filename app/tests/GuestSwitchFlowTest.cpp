// A device guest who connects through the social network from an upsell
// popup goes on as the social-network player in the same run, from the
// app's own wiring: the save and the coins on the new connection, that
// player's record loaded and merged with the guest's progress once, the
// overlay gone and the top bar showing the merged figures; a later start
// merges nothing again. A switch whose record load fails leaves the guest
// playing on, and the next start finishes it.
#include <gtest/gtest.h>

#include "GiftUpsellConnect.h"
#include "StartupWorld.h"
#include "app/Bingo.h"
#include "app/Main.h"
#include "app/summary/ShellSummary.h"
#include "economy/collections/Collections.h"
#include "framework/sound/SfxMgr.h"
#include "lobby/Notices.h"
#include "lobby/TopBar.h"
#include "lobby/TopBarText.h"
#include "runtime/testdriver/TestDriver.h"
#include "service/Guest.h"
#include "service/GuestMerge.h"
#include "service/GuestPopups.h"
#include "service/SaveValues.h"
#include "service/StoredCounter.h"
#include "standins/gameservice/service/CollectionItems.h"
#include "standins/gameservice/service/Service.h"
#include "standins/hostfacts/HostProfile.h"
#include "standins/social/MemorySocialNetwork.h"
#include "standins/social/SimulatedSocialExtension.h"

namespace {

// The game data's weekly bar coins: the service pays exactly them, once a week.
constexpr std::int32_t kGuestWeeklyCoins = 500;

constexpr int kFrames = 24;
const char* const kMae = "fb7001";
constexpr std::int64_t kMaesCoins = 1000;

bingo::ShellOptions phone() {
    bingo::ShellOptions o;
    o.profile = *standin::findHostProfile("android-phone");
    return o;
}

// The social network knows Mae, a player of the game; the next login is hers.
template <class Platform>
void scriptMaesLogin(Platform& platform) {
    apptest::scriptSocialLogin(platform, "7001", "Mae Social", "Mae");
}

bool settled(apptest::StartupWorld& w) {
    return w.runUntil([&] {
        auto* economy = w.shell->economy();
        return economy && economy->session() && economy->session()->connected() && !w.shell->save()->unsaved() &&
               economy->coinMirror().inFlight() == 0;
    }, kFrames * 60);
}

bool overlayUp() { return bingo::Main::game() && bingo::Main::game()->loadingOverlay().showing(); }

// A guest on a phone with 300 coins won, 9 tickets and 500 experience more.
struct Guest {
    std::string id;
    std::int64_t coins = 0, tickets = 0, xp = 0;
};

Guest startAGuest(apptest::StartupWorld& w) {
    Guest g;
    if (!w.start() || !w.reachLobby()) return g;
    w.runUntil([] { return !fw::UIManager::i()->hasPopupScreen(); }, 300);
    if (!settled(w)) return g;
    g.id = w.shell->login().connectionUserId();
    gs::Service* service = w.shell->embeddedService();
    service->vault().credit(g.id, 300, "played", service->nowMs());
    w.shell->economy()->coinMirror().update();
    w.giveTickets(9);
    w.giveXp(500);
    if (!w.runUntil([&] { return w.shell->economy()->coins() >= 300; }, kFrames * 10) || !settled(w)) g.id.clear();
    g.coins = w.shell->economy()->coins();
    g.tickets = w.shell->economy()->tickets();
    g.xp = w.shell->economy()->xp();
    return g;
}

nlohmann::json storedRecord(gs::Service& service, const std::string& user) {
    const auto record = service.objects().load("PlayerObjects", user);
    const gs::DbObject* data = record ? record->props.getObject("data") : nullptr;
    return data ? svc::toJson(*data) : nlohmann::json();
}

// A later start of the same phone, already connected through the social network.
bool startAgainAsMae(apptest::StartupWorld& again, const std::filesystem::path& home) {
    again.shellOptions.dataHome = home;
    again.passGate = false;
    if (!again.start()) return false;
    scriptMaesLogin(again.shell->platform());
    return again.reachLobby() && settled(again) && again.runUntil([] { return !svc::UpSell::isMerging(); }, kFrames * 20) &&
           settled(again);
}

TEST(GuestSwitchFlow, TheUpsellConnectGoesOnAsTheSocialPlayerWithTheGuestsProgressMergedOnce) {
    std::filesystem::path home;
    std::int64_t coins = 0, tickets = 0, xp = 0;
    {
        apptest::StartupWorld w("guest-switch", phone());
        home = w.shellOptions.dataHome;
        const Guest guest = startAGuest(w);
        ASSERT_FALSE(guest.id.empty()) << w.error;
        ASSERT_EQ(guest.id.rfind("mb", 0), 0u);
        const gs::ClientPtr guestClient = w.shell->save()->client();

        scriptMaesLogin(w.shell->platform());
        ASSERT_TRUE(apptest::connectFromTheGiftUpsell(w, kFrames * 5));
        EXPECT_FALSE(fw::UIManager::i()->hasPopupScreen()) << "every popup closes as the switch begins";
        EXPECT_TRUE(overlayUp());
        ASSERT_TRUE(w.runUntil([&] { return w.shell->login().connectionUserId() == kMae && !overlayUp(); },
                               kFrames * 120))
            << "the overlay goes once the switch is done";
        EXPECT_FALSE(svc::UpSell::isMerging());
        ASSERT_TRUE(settled(w));

        // The save and the coins are the social player's.
        auto* economy = w.shell->economy();
        EXPECT_EQ(w.shell->save()->client(), w.shell->login().client());
        EXPECT_NE(w.shell->save()->client(), guestClient);
        EXPECT_EQ(economy->coinMirror().client(), w.shell->login().client());
        EXPECT_EQ(economy->session()->sessionName(), "7001");
        // The guest's progress is merged into it, once.
        EXPECT_FALSE(svc::Guest::upSell()) << "the switch is closed";
        EXPECT_EQ(svc::Guest::money(), 0) << "the device forgets what it granted";
        const auto& upsell = w.shell->save()->commonProperties()["upsell"];
        ASSERT_TRUE(upsell.is_object());
        EXPECT_EQ(upsell.value("firstTime", true), false);
        // Mae's record is new: all she has is what the guest brought.
        EXPECT_EQ(economy->coins(), guest.coins);
        EXPECT_EQ(w.vaultCoins(), economy->coins()) << "the service's vault holds what the client shows";
        EXPECT_EQ(economy->tickets(), guest.tickets);
        EXPECT_EQ(economy->xp(), guest.xp);
        // The top bar shows the merged figures.
        lobby::TopBar* bar = w.shell->topBar();
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->text("moneyBar.textCoin"), lobby::counterText(economy->coins()));
        EXPECT_EQ(bar->text("bingoBar.textBingo"), lobby::counterText(economy->tickets()));
        rt::TestDriver(w.shell->stage()).screenshot((w.folder / "after-switch.png").string());
        // The guest's own record got everything it played before the switch, sound off included.
        const nlohmann::json guestRecord = storedRecord(*w.shell->embeddedService(), guest.id);
        EXPECT_EQ(guestRecord["sound"].value("soundEnabled", true), false);
        coins = economy->coins();
        tickets = economy->tickets();
        xp = economy->xp();
        ASSERT_TRUE(w.shell->saveBeforeQuit(120));
    }
    apptest::StartupWorld again("guest-switch-again", phone());
    ASSERT_TRUE(startAgainAsMae(again, home)) << again.error;
    EXPECT_EQ(again.shell->login().connectionUserId(), kMae);
    EXPECT_EQ(again.shell->economy()->coins(), coins) << "a later start merges nothing again";
    EXPECT_EQ(again.vaultCoins(), coins);
    EXPECT_EQ(again.shell->economy()->tickets(), tickets);
    EXPECT_EQ(again.shell->economy()->xp(), xp);
}

// The collection items a guest won (the service recorded them, the client
// saved them) are the social player's after the switch, once: the hand-over
// moves the service's records and empties the guest's record in one
// transaction, and the client's merge writes each item in once.
TEST(GuestSwitchFlow, TheGuestsItemsAreTheSocialPlayersOnceAndTheGuestKeepsNone) {
    apptest::StartupWorld w("guest-switch-items", phone());
    const Guest guest = startAGuest(w);
    ASSERT_FALSE(guest.id.empty()) << w.error;
    gs::Service& service = *w.shell->embeddedService();
    eco::Collections& collections = w.shell->summary()->collections().collections();
    const std::vector<std::string> won = {"r1_common", "r1_uncommon"};
    for (const std::string& key : won) {
        gs::recordCollectionItem(service.ledger().database(), guest.id, key, "round g card " + key, service.nowMs());
        collections.add(key);
    }
    ASSERT_TRUE(settled(w));
    ASSERT_EQ(storedRecord(service, guest.id)["collections"].value("r1_common", 0), 1) << "the guest saved its items";

    scriptMaesLogin(w.shell->platform());
    ASSERT_TRUE(apptest::connectFromTheGiftUpsell(w, kFrames * 5));
    ASSERT_TRUE(w.runUntil([&] { return w.shell->login().connectionUserId() == kMae && !overlayUp(); }, kFrames * 120));
    ASSERT_TRUE(settled(w));
    const nlohmann::json mine = storedRecord(service, kMae)["collections"];
    const nlohmann::json theirs = storedRecord(service, guest.id)["collections"];
    const auto recorded = gs::collectionItemsOf(service.ledger().database(), kMae);
    for (const std::string& key : won) {
        EXPECT_EQ(collections.count(key), 1) << key << ": merged once";
        EXPECT_EQ(mine.value(key, 0), 1) << key << " in the social player's record";
        EXPECT_EQ(theirs.value(key, -1), 0) << key << ": the guest's record holds none";
        EXPECT_EQ(recorded.count(key) ? recorded.at(key) : 0, 1) << key << ": the service's record of it moved";
    }
    EXPECT_TRUE(gs::collectionItemsOf(service.ledger().database(), guest.id).empty());
}

// Tickets the social player wins after the switch whose save never went out
// (the program ended first) are journalled as hers: the next start, as her,
// replays them into her record.
TEST(GuestSwitchFlow, AChangeJournalledAfterTheSwitchIsTheSocialPlayersAtTheNextStart) {
    constexpr std::int64_t kWon = 7;
    std::filesystem::path home;
    std::int64_t expected = 0;
    {
        apptest::StartupWorld w("guest-switch-journal", phone());
        home = w.shellOptions.dataHome;
        const Guest guest = startAGuest(w);
        ASSERT_FALSE(guest.id.empty()) << w.error;
        scriptMaesLogin(w.shell->platform());
        ASSERT_TRUE(apptest::connectFromTheGiftUpsell(w, kFrames * 5));
        ASSERT_TRUE(w.runUntil([&] { return w.shell->login().connectionUserId() == kMae && !overlayUp(); },
                               kFrames * 120));
        ASSERT_TRUE(settled(w));
        // A round's win: the service records its cause, the client its tickets.
        gs::Service* service = w.shell->embeddedService();
        service->ledger().record(kMae, "a round won", gs::Ledger::kTickets, kWon);
        auto* economy = w.shell->economy();
        economy->ticketCounter().addTickets(kWon);
        expected = economy->tickets();
        ASSERT_EQ(economy->journal()->slots("tickets").size(), 1u) << "journalled until the save confirms it";
        // Ended before the save went out.
    }
    apptest::StartupWorld again("guest-switch-journal-again", phone());
    ASSERT_TRUE(startAgainAsMae(again, home)) << again.error;
    ASSERT_TRUE(again.runUntil([&] { return again.shell->economy()->tickets() == expected; }, kFrames * 20))
        << again.shell->economy()->tickets() << " for " << expected;
    ASSERT_TRUE(settled(again));
    EXPECT_EQ(svc::counterValue(storedRecord(*again.shell->embeddedService(), kMae)["tickets"]["tickets"]), expected)
        << "her record holds them";
    EXPECT_EQ(again.shell->economy()->journal()->length(), 0);
}

// The new player's record does not load: the guest plays on with its own
// save and coins, is told so, and the next start finishes the switch.
TEST(GuestSwitchFlow, ARecordThatDoesNotLoadLeavesTheGuestPlayingAndTheNextStartFinishes) {
    std::filesystem::path home;
    std::int64_t guestCoins = 0, guestTickets = 0;
    {
        apptest::StartupWorld w("guest-switch-fails", phone());
        home = w.shellOptions.dataHome;
        const Guest guest = startAGuest(w);
        ASSERT_FALSE(guest.id.empty()) << w.error;
        const gs::ClientPtr guestClient = w.shell->save()->client();
        gs::Service* service = w.shell->embeddedService();
        // Mae has coins of her own: none of them may pass for the guest's.
        service->vault().credit(kMae, kMaesCoins, "played", service->nowMs());

        scriptMaesLogin(w.shell->platform());
        ASSERT_TRUE(apptest::connectFromTheGiftUpsell(w, kFrames * 5));
        // Once the login is Mae's, every load of her record is refused.
        ASSERT_TRUE(w.runUntil([&] { return w.shell->login().connectionUserId() == kMae; }, kFrames * 60));
        service->faults().failNextCalls["db.loadMy"] = 3;
        ASSERT_TRUE(w.runUntil([] { return !overlayUp(); }, kFrames * 60)) << "the overlay goes";
        EXPECT_EQ(service->faults().failNextCalls["db.loadMy"], 0) << "each of the three loads was asked";
        EXPECT_NE(apptest::popupOf<lobby::ErrorScreen>(), nullptr) << "the player is told";
        EXPECT_FALSE(svc::UpSell::isMerging());
        EXPECT_TRUE(svc::Guest::upSell()) << "the switch stays pending for the next start";
        EXPECT_EQ(w.shell->save()->client(), guestClient) << "the save is the guest's again";
        EXPECT_EQ(w.shell->economy()->coinMirror().client(), guestClient);
        EXPECT_EQ(w.shell->economy()->tickets(), guest.tickets) << "nothing of the guest is lost";
        ASSERT_TRUE(w.runUntil([&] { return w.shell->economy()->coins() == guest.coins; }, kFrames * 10));
        EXPECT_FALSE(storedRecord(*service, kMae).contains("upsell")) << "nothing was written to Mae's record";
        // Its coin changes reach its own vault through a session room of its own connection.
        ASSERT_TRUE(settled(w)) << "the guest's session room is back";
        EXPECT_EQ(w.shell->economy()->session()->sessionName(), guest.id.substr(2));
        w.bingosJudgedThisWeek(2, guest.id); // the guest's week reached the weekly bar's coins
        w.shell->economy()->coinMirror().addCoins(kGuestWeeklyCoins, "weekly");
        ASSERT_TRUE(w.coinsAnswered());
        EXPECT_EQ(service->vault().coins(guest.id), guest.coins + kGuestWeeklyCoins);

        // The guest plays on: what it earns reaches its own record.
        w.shell->economy()->ticketCounter().addTickets(2);
        ASSERT_TRUE(w.runUntil([&] { return !w.shell->save()->unsaved(); }, kFrames * 20));
        guestTickets = w.shell->economy()->tickets();
        EXPECT_EQ(guestTickets, guest.tickets + 2);
        EXPECT_EQ(svc::counterValue(storedRecord(*service, guest.id)["tickets"]["tickets"]), guestTickets);
        // The coins the merge grants follow what the guest won after the failure.
        guestCoins = guest.coins + kGuestWeeklyCoins;
        EXPECT_EQ(svc::Guest::money(), guestCoins) << "the device keeps the guest's coins of now";
        // The connect switched the sound and the music off; the guest, playing
        // on, switches both on again.
        EXPECT_FALSE(w.shell->save()->soundEnabled());
        w.shell->save()->setSoundEnabled(true);
        w.shell->save()->setMusicEnabled(true);
        w.shell->save()->save();
        ASSERT_TRUE(w.runUntil([&] { return !w.shell->save()->unsaved(); }, kFrames * 20));
        EXPECT_TRUE(storedRecord(*service, guest.id)["sound"].value("soundEnabled", false));
        ASSERT_TRUE(w.shell->saveBeforeQuit(120));
    }
    apptest::StartupWorld again("guest-switch-fails-again", phone());
    ASSERT_TRUE(startAgainAsMae(again, home)) << again.error;
    EXPECT_EQ(again.shell->login().connectionUserId(), kMae);
    EXPECT_FALSE(svc::Guest::upSell()) << "the start closed the switch";
    // The guest's sound settings come with the merge, and the sound plays by them.
    EXPECT_TRUE(again.shell->save()->soundEnabled());
    EXPECT_TRUE(again.shell->save()->musicEnabled());
    EXPECT_TRUE(fw::SfxMgr::i()->soundEnabled()) << "the merged sound setting is applied";
    EXPECT_TRUE(fw::SfxMgr::i()->musicEnabled()) << "the merged music setting is applied";
    // Mae's record is new: she has her coins and what the guest brought, the coins and tickets won after the failure too.
    EXPECT_EQ(again.shell->economy()->coins(), kMaesCoins + guestCoins);
    EXPECT_EQ(again.vaultCoins(), again.shell->economy()->coins());
    EXPECT_EQ(again.shell->economy()->tickets(), guestTickets);
}

// A login that fails leaves the guest as it was: the overlay goes, the
// guest's session room is back, and the save is still the guest's.
TEST(GuestSwitchFlow, AFailedLoginKeepsTheGuestsSessionAndSave) {
    apptest::StartupWorld w("guest-switch-login-fails", phone());
    const Guest guest = startAGuest(w);
    ASSERT_FALSE(guest.id.empty()) << w.error;
    const gs::ClientPtr guestClient = w.shell->save()->client();
    w.shell->platform().socialExtension().scriptLogin(standin::LoginOutcome::Error);
    ASSERT_TRUE(apptest::connectFromTheGiftUpsell(w, kFrames * 5));
    ASSERT_TRUE(w.runUntil([] { return !overlayUp(); }, kFrames * 60));
    EXPECT_FALSE(svc::UpSell::isMerging());
    EXPECT_FALSE(svc::Guest::upSell());
    EXPECT_EQ(w.shell->login().connectionUserId(), guest.id);
    EXPECT_EQ(w.shell->save()->client(), guestClient);
    ASSERT_TRUE(settled(w)) << "the guest's session room is back";
    w.bingosJudgedThisWeek(2); // the team's week reached the weekly bar's coins
    w.shell->economy()->coinMirror().addCoins(kGuestWeeklyCoins, "weekly");
    ASSERT_TRUE(w.coinsAnswered());
    EXPECT_EQ(w.vaultCoins(), guest.coins + kGuestWeeklyCoins) << "coin changes reach the guest's vault again";
}

// A coin change still unanswered when the guest presses connect counts once:
// it is settled on the guest's own vault before the coins move, and the
// merge hands over what that vault holds, whether the change was taken or
// refused (a gift box the guest never opened pays nothing).
TEST(GuestSwitchFlow, ACoinChangeUnansweredAtTheConnectCountsOnce) {
    struct Case {
        const char* what;
        const char* reason;
        std::int64_t amount, counted;
    };
    const Case cases[] = {{"the weekly bar's coins", "weekly", kGuestWeeklyCoins, kGuestWeeklyCoins}, {"a gift box never opened", "gift", 500, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        apptest::StartupWorld w(std::string("guest-switch-coins-in-flight-") + c.reason, phone());
        const Guest guest = startAGuest(w);
        ASSERT_FALSE(guest.id.empty()) << w.error;
        gs::Service* service = w.shell->embeddedService();
        auto* economy = w.shell->economy();
        w.bingosJudgedThisWeek(2); // the team's week reached the weekly bar's coins
        scriptMaesLogin(w.shell->platform());
        ASSERT_TRUE(apptest::connectFromTheGiftUpsell(w, kFrames * 5, [&] {
            economy->coinMirror().addCoins(c.amount, c.reason);
            EXPECT_EQ(economy->coinMirror().inFlight(), 1u) << "the change is on its way as the player presses";
        }));
        ASSERT_TRUE(w.runUntil([&] { return w.shell->login().connectionUserId() == kMae && !overlayUp(); },
                               kFrames * 120));
        ASSERT_TRUE(settled(w));
        w.loop.advanceMs(5000); // any change sent again has had its answer
        ASSERT_TRUE(settled(w));
        EXPECT_EQ(service->vault().coins(guest.id), 0) << "the hand-over moved what the guest's vault held";
        EXPECT_EQ(economy->coins(), guest.coins + c.counted) << "the social player has the guest's coins once";
        EXPECT_EQ(w.vaultCoins(), economy->coins()) << "the service's vault holds what the client shows";
        EXPECT_EQ(economy->coinMirror().inFlight(), 0u);
    }
}

// The guest's session room cannot open to settle such a change: the switch
// does not go on with a change unanswered; the guest plays on and the change
// reaches the guest's vault once (when its session room opens again),
// nothing of it the social player's.
TEST(GuestSwitchFlow, ACoinChangeThatCannotBeSettledLeavesTheGuestPlaying) {
    apptest::StartupWorld w("guest-switch-coins-unsettled", phone());
    const Guest guest = startAGuest(w);
    ASSERT_FALSE(guest.id.empty()) << w.error;
    const gs::ClientPtr guestClient = w.shell->save()->client();
    gs::Service* service = w.shell->embeddedService();
    auto* economy = w.shell->economy();
    int& roomFailures = service->faults().failNextCalls["room.create"];
    constexpr int kEveryCreate = 1000;
    w.bingosJudgedThisWeek(2); // the team's week reached the weekly bar's coins
    scriptMaesLogin(w.shell->platform());
    ASSERT_TRUE(apptest::connectFromTheGiftUpsell(w, kFrames * 5, [&] {
        economy->coinMirror().addCoins(kGuestWeeklyCoins, "weekly");
        roomFailures = kEveryCreate;
    }));
    ASSERT_TRUE(w.runUntil([&] { return w.shell->login().connectionUserId() == kMae; }, kFrames * 60));
    ASSERT_TRUE(w.runUntil([] { return !overlayUp(); }, kFrames * 60)) << "the overlay goes";
    EXPECT_LT(roomFailures, kEveryCreate) << "the guest's session room was asked for";
    EXPECT_TRUE(svc::Guest::upSell()) << "the switch stays pending for the next start";
    EXPECT_EQ(w.shell->save()->client(), guestClient);
    EXPECT_EQ(economy->coinMirror().client(), guestClient);
    EXPECT_EQ(service->vault().coins(kMae), 0) << "nothing reached the social player's vault";
    // The service takes rooms again: the guest's own session room answers the change.
    roomFailures = 0;
    ASSERT_TRUE(w.runUntil([&] { return economy->coinMirror().inFlight() == 0; }, kFrames * 60));
    ASSERT_TRUE(w.runUntil([&] { return economy->coins() == guest.coins + kGuestWeeklyCoins; }, kFrames * 10));
    EXPECT_EQ(service->vault().coins(guest.id), guest.coins + kGuestWeeklyCoins);
    EXPECT_EQ(service->vault().coins(kMae), 0);
    EXPECT_EQ(svc::Guest::money(), guest.coins + kGuestWeeklyCoins) << "the device keeps the guest's coins of now";
}

} // namespace
