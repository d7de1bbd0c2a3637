// The full-screen store and the subscription offer in the running game,
// headless on the virtual clock: the top bar's settings panel opens the
// store, whose page is the power-up shop, with the bar's pause button shown
// and the offer button hidden; closing the shop or leaving it by a tab
// closes the store and gives the lobby back. On the web the panel also
// opens the subscription offer, which stays open when the player asks to
// subscribe (the network sells it or says why not) and closes with its
// close button; a device's panel has none.
#include <gtest/gtest.h>

#include "StartupWorld.h"
#include "WebSignIn.h"
#include "lobby/Notices.h"
#include "runtime/display/Stage.h"
#include "standins/gameservice/service/PremiumSubscriptions.h"
#include "standins/social/MemorySocialNetwork.h"
#include "framework/screens/UIManager.h"
#include "lobby/MainMenu.h"
#include "lobby/TopBar.h"
#include "runtime/testdriver/TestDriver.h"
#include "service/Save.h"
#include "standins/hostfacts/HostProfile.h"
#include "store/BundleShop.h"
#include "store/PowerUpShop.h"
#include "store/StoreScreens.h"

namespace {

bingo::ShellOptions storeScreensHost(const char* profile) {
    bingo::ShellOptions o;
    o.profile = *standin::findHostProfile(profile);
    if (std::string(profile) == "web") o.pageParameters = {{"guest", "true"}, {"userId", "u1"}, {"http_user_country", "us"}};
    return o;
}

bool pauseShown(apptest::StartupWorld& w) {
    auto home = w.shell->topBar()->part("topSettings.settingsBox.homeBtn");
    return home && home->visible();
}

bool offerButtonShown(apptest::StartupWorld& w) {
    auto offer = w.shell->topBar()->part("starterPackBtn");
    return offer && offer->visible();
}

std::string popupNames() {
    std::string out;
    if (const auto& list = fw::UIManager::i()->popupScreens())
        for (const auto& p : *list) out += std::string(p->className()) + " ";
    return out;
}

// A player who has had the prize wheel's introduction and its free spins:
// the lobby's entry sequence, run again as a store screen closes, shows none.
void pastWheelIntroduction(apptest::StartupWorld& w) {
    w.shell->save()->setAttribute("showedWheelIntroductionPopup", 1);
    w.shell->save()->setAttribute("gotFreeSpins", 1);
}

std::size_t popups() {
    const auto& list = fw::UIManager::i()->popupScreens();
    return list ? list->size() : 0;
}

TEST(StoreScreensFlow, TheSettingsPanelsStoreShowsThePowerUpShopAndGivesTheLobbyBack) {
    for (const char* profile : {"web", "android-phone"}) {
        SCOPED_TRACE(profile);
        apptest::StartupWorld w(std::string("store-screen-") + profile, storeScreensHost(profile));
        ASSERT_TRUE(w.start() && w.reachLobby()) << w.error;
        rt::TestDriver lobbyDriver(w.shell->stage());
        ASSERT_TRUE(w.runUntil([] { return lobby::MainMenu::hasBeenRendered() && !fw::UIManager::i()->hasPopupScreen(); }, 900));
        pastWheelIntroduction(w);
        // Closing the page and leaving it by a tab both end the store.
        for (const char* exit : {"closeBtn", "tabTickets"}) {
            SCOPED_TRACE(exit);
            // The panel stays open under the store, as under help.
            if (!w.shell->topBar()->settingsOpen()) {
                ASSERT_TRUE(w.runUntil([&] { return lobbyDriver.find("settingsOnBtn") && lobbyDriver.click("settingsOnBtn"); }, 200))
                    << lobbyDriver.lastError();
            }
            ASSERT_TRUE(lobbyDriver.click("storeScreenBtn")) << lobbyDriver.lastError();
            ASSERT_TRUE(w.runUntil([] { return apptest::popupOf<store::PowerUpShop>() != nullptr; }, 300))
                << "the store's page is the power-up shop";
            ASSERT_NE(apptest::popupOf<store::Store>(), nullptr);
            EXPECT_TRUE(apptest::popupOf<store::Store>()->pageOpen());
            EXPECT_EQ(fw::UIManager::i()->popupScreens()->back(), apptest::popupOf<store::PowerUpShop>())
                << "the page lies above the store";
            EXPECT_TRUE(pauseShown(w)) << "the store shows the bar's pause button";
            EXPECT_FALSE(offerButtonShown(w)) << "the store hides the offer button";
            ASSERT_TRUE(lobbyDriver.click(exit)) << lobbyDriver.lastError();
            ASSERT_TRUE(w.runUntil([] { return apptest::popupOf<store::PowerUpShop>() == nullptr; }, 300));
            EXPECT_EQ(apptest::popupOf<store::Store>(), nullptr) << "the store goes with its page";
            EXPECT_FALSE(pauseShown(w)) << "the lobby has no pause";
            if (std::string(exit) == "tabTickets") {
                ASSERT_TRUE(w.runUntil([] { return apptest::popupOf<store::BundleShop>() != nullptr; }, 60));
                EXPECT_EQ(popups(), 1u) << "the ticket shop alone: " << popupNames();
                apptest::popupOf<store::BundleShop>()->close();
            }
            ASSERT_TRUE(w.runUntil([] { return !fw::UIManager::i()->hasPopupScreen(); }, 600)) << popupNames();
        }
    }
}

TEST(StoreScreensFlow, TheWebsSettingsPanelOffersTheSubscriptionADevicesDoesNot) {
    {
        apptest::StartupWorld w("subscription-web", storeScreensHost("web"));
        ASSERT_TRUE(w.start()) << w.error;
        rt::TestDriver driver(w.shell->stage());
        ASSERT_TRUE(w.reachLobby());
        ASSERT_TRUE(w.runUntil([] { return lobby::MainMenu::hasBeenRendered() && !fw::UIManager::i()->hasPopupScreen(); }, 900));
        pastWheelIntroduction(w);
        ASSERT_TRUE(w.runUntil([&] { return driver.find("settingsOnBtn") && driver.click("settingsOnBtn"); }, 200));
        ASSERT_TRUE(driver.click("subscriptionBtn")) << driver.lastError();
        ASSERT_TRUE(w.runUntil([] { return apptest::popupOf<store::SuscriptionShop>() != nullptr; }, 60));
        ASSERT_TRUE(driver.click("joinBtn")) << driver.lastError();
        // The page's guest holds no account of the network: its pay dialog
        // refuses, and the player is told so over the offer.
        ASSERT_TRUE(w.runUntil([] { return apptest::popupOf<lobby::ErrorScreen>() != nullptr; }, 60))
            << "the network's refusal is shown: " << popupNames();
        EXPECT_NE(apptest::popupOf<store::SuscriptionShop>(), nullptr) << "asking to subscribe keeps the offer open";
        EXPECT_FALSE(w.shell->login().premium());
        apptest::popupOf<lobby::ErrorScreen>()->onCloseClick();
        ASSERT_TRUE(w.runUntil([] { return apptest::popupOf<lobby::ErrorScreen>() == nullptr; }, 60));
        ASSERT_TRUE(driver.click("closeBtn")) << driver.lastError();
        EXPECT_EQ(apptest::popupOf<store::SuscriptionShop>(), nullptr);
        EXPECT_FALSE(fw::UIManager::i()->hasPopupScreen()) << popupNames();
        EXPECT_FALSE(pauseShown(w));
    }
    apptest::StartupWorld phone("subscription-phone", storeScreensHost("android-phone"));
    ASSERT_TRUE(phone.start() && phone.reachLobby()) << phone.error;
    ASSERT_TRUE(phone.runUntil([] { return lobby::MainMenu::hasBeenRendered() && !fw::UIManager::i()->hasPopupScreen(); }, 900));
    rt::TestDriver driver(phone.shell->stage());
    ASSERT_TRUE(phone.runUntil([&] { return driver.find("settingsOnBtn") && driver.click("settingsOnBtn"); }, 200));
    EXPECT_EQ(phone.shell->topBar()->part("topSettings.settingsBox.subscriptionBtn"), nullptr);
    EXPECT_NE(phone.shell->topBar()->part("topSettings.settingsBox.storeScreenBtn"), nullptr);
}

// A player of the network on its page asks to subscribe: the network's pay
// dialog sells the subscription, the service hears of it from the network
// and records the subscriber, and the login's query makes the player
// premium; a dialog the network refuses shows why and changes nothing.
TEST(StoreScreensFlow, SubscribingOnTheWebEndsWithAPremiumPlayerOrTheNetworksRefusalShown) {
    struct Case {
        const char* name;
        std::optional<standin::DialogOutcome> scripted;
        bool premium;
    };
    const Case cases[] = {
        {"sold", std::nullopt, true},
        {"refused", standin::DialogOutcome::Error, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        apptest::StartupWorld w(std::string("subscribe-web-") + c.name);
        // On the network's own page (the canvas: no "guest" parameter), whose app sells the subscription.
        apptest::signedInOnTheWeb(w);
        w.shellOptions.pageParameters.erase("guest");
        ASSERT_TRUE(w.start() && w.reachLobby()) << w.error;
        ASSERT_TRUE(w.runUntil([] { return lobby::MainMenu::hasBeenRendered() && !fw::UIManager::i()->hasPopupScreen(); }, 900))
            << popupNames();
        pastWheelIntroduction(w);
        ASSERT_FALSE(w.shell->login().premium()) << "nothing was bought yet";
        gs::Service* service = w.shell->embeddedService();
        ASSERT_NE(service, nullptr);
        if (c.scripted) w.shell->platform().socialNetwork().scriptDialog(standin::DialogKind::Pay, *c.scripted, "payment declined");
        rt::TestDriver driver(w.shell->stage());
        ASSERT_TRUE(w.runUntil([&] { return driver.find("settingsOnBtn") && driver.click("settingsOnBtn"); }, 200));
        ASSERT_TRUE(driver.click("subscriptionBtn")) << driver.lastError();
        ASSERT_TRUE(w.runUntil([] { return apptest::popupOf<store::SuscriptionShop>() != nullptr; }, 60));
        // The offer stands whole in the middle of the page's stage, over a dimmer of all of it.
        const auto offer = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(apptest::popupOf<store::SuscriptionShop>()->content());
        ASSERT_NE(offer, nullptr);
        const rt::Stage& stage = w.shell->stage();
        const rt::Rect panel = offer->getChildByName("panel")->getBounds(&stage);
        EXPECT_NEAR(panel.x + panel.width / 2, stage.stageWidth() / 2, 1.5);
        EXPECT_NEAR(panel.y + panel.height / 2, stage.stageHeight() / 2, 1.5);
        const rt::Rect dim = offer->getChildByName("dim")->getBounds(&stage);
        EXPECT_TRUE(dim.x <= 0 && dim.y <= 0 && dim.x + dim.width >= stage.stageWidth() && dim.y + dim.height >= stage.stageHeight())
            << "the dimmer covers " << dim.x << "," << dim.y << " " << dim.width << " x " << dim.height;

        ASSERT_TRUE(driver.click("joinBtn")) << driver.lastError();
        const std::string user = w.shell->login().connectionUserId();
        ASSERT_TRUE(w.runUntil([&] { return w.shell->login().premium() || apptest::popupOf<lobby::ErrorScreen>() != nullptr; }, 120))
            << "subscribing ends with something: " << popupNames();
        w.runUntil([] { return false; }, 30);
        EXPECT_EQ(w.shell->login().premium(), c.premium);
        EXPECT_EQ(gs::recordedSubscriber(service->ledger().database(), user), c.premium)
            << "the service records what the network sold, nothing else";
        EXPECT_EQ(apptest::popupOf<lobby::ErrorScreen>() != nullptr, !c.premium) << popupNames();
        EXPECT_NE(apptest::popupOf<store::SuscriptionShop>(), nullptr) << "the offer stays open";
    }
}

} // namespace
