// The lobby's entry popups from the app's own wiring, headless on the
// virtual clock: a fresh start walks the whole list, each popup closed in
// turn; a second start of the same player shows only what repeats; a
// device's notification gift is redeemed once through the game service; the
// help screen opens from the lobby's top bar and from the room's settings.
#include <gtest/gtest.h>

#include <filesystem>

#include "PowerUpStock.h"
#include "StartupWorld.h"
#include "app/bonus/ShellBonus.h"
#include "app/economy/ShellEconomy.h"
#include "bonus/wheelGame/WheelPopups.h"
#include "lobby/AutoModeScreen.h"
#include "lobby/EntryChain.h"
#include "lobby/HelpScreen.h"
#include "lobby/MainMenu.h"
#include "lobby/NotificationGiftPopup.h"
#include "lobby/RoomStoryPopup.h"
#include "platform/PushNotifications.h"
#include "framework/time/TimeStamp.h"
#include "runtime/core/EpochClock.h"
#include "runtime/testdriver/TestDriver.h"
#include "standins/gameservice/service/Service.h"
#include "standins/hostfacts/HostProfile.h"

namespace {

namespace fs = std::filesystem;

bingo::ShellOptions host(const char* profile) {
    bingo::ShellOptions o;
    o.profile = *standin::findHostProfile(profile);
    return o;
}

// The stops of the passes, each popup closed as the player would close it:
// a popup on the list is taken down and the lobby goes on, as its close does.
std::vector<std::string> walkChain(apptest::StartupWorld& w) {
    lobby::EntryChain* chain = w.shell->entryChain();
    std::size_t seen = 0;
    std::vector<std::string> stops;
    for (int step = 0; step < 20; ++step) {
        w.runUntil([] { return false; }, 30);
        auto* manager = fw::UIManager::i();
        const auto& journal = chain->journal();
        for (; seen < journal.size(); ++seen) stops.push_back(journal[seen]);
        if (!stops.empty() && stops.back() == "end" && !manager->hasPopupScreen()) break;
        manager->removeAllPopupScreens();
        chain->doAnimations();
    }
    return stops;
}

TEST(LobbyEntryFlow, FreshWebStartWalksTheWholeListInOrder) {
    apptest::StartupWorld w("entry-web", host("web"));
    w.firstLobbyPopups = true;
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    ASSERT_TRUE(w.runUntil([] { return lobby::MainMenu::hasBeenRendered(); }, 60));
    const std::int64_t spinsBefore = w.shell->bonus()->spins().count();
    EXPECT_EQ(walkChain(w),
              (std::vector<std::string>{"whats new", "auto mode", "rescue story", "wheel introduction", "end"}));
    EXPECT_EQ(w.shell->bonus()->spins().count(), spinsBefore + lobby::EntryChain::kFreeSpins);
    auto* save = w.shell->save();
    EXPECT_EQ(save->getAttribute("seenAutoModePopup", false), true);
    EXPECT_EQ(save->getAttribute("seenRescueRoomStories", ""), ",36");
    EXPECT_EQ(save->getAttribute("showedWheelIntroductionPopup", 0), 1);
    EXPECT_EQ(save->getAttribute("gotFreeSpins", 0), 1);
}

// The auto-mode explanation as a player meets it: paged with "next" to its
// last panel and closed with "Great!", after which the lobby goes on with
// its entry popups.
TEST(LobbyEntryFlow, TheAutoModeExplanationPagesToItsEndAndTheLobbyGoesOn) {
    apptest::StartupWorld w("entry-auto-mode", host("web"));
    w.firstLobbyPopups = true;
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    ASSERT_TRUE(w.runUntil([] { return lobby::MainMenu::hasBeenRendered(); }, 60));
    lobby::EntryChain* chain = w.shell->entryChain();
    auto* manager = fw::UIManager::i();
    const auto autoModeScreen = [manager]() -> std::shared_ptr<lobby::AutoModeScreen> {
        if (manager->popupScreens())
            for (const auto& p : *manager->popupScreens())
                if (auto s = std::dynamic_pointer_cast<lobby::AutoModeScreen>(p)) return s;
        return nullptr;
    };
    std::shared_ptr<lobby::AutoModeScreen> screen;
    for (int step = 0; step < 10 && !screen; ++step) {
        w.runUntil([] { return false; }, 30);
        if ((screen = autoModeScreen())) break;
        manager->removeAllPopupScreens();
        chain->doAnimations();
    }
    ASSERT_TRUE(screen) << "no auto-mode popup in the entry popups";
    rt::TestDriver driver(w.shell->stage());
    const int panels = screen->popup().panelCount();
    ASSERT_GT(panels, 1);
    for (int i = 1; i < panels; ++i) {
        ASSERT_TRUE(driver.click("nextBtn")) << driver.lastError();
        w.runUntil([] { return false; }, 2);
    }
    EXPECT_EQ(screen->popup().panel(), panels);
    driver.screenshot((w.folder / "auto-mode.png").string());
    const std::size_t stopsBefore = chain->journal().size();
    ASSERT_TRUE(driver.click("playNowBtn")) << driver.lastError();
    w.runUntil([] { return false; }, 30);
    EXPECT_EQ(autoModeScreen(), nullptr);
    ASSERT_GT(chain->journal().size(), stopsBefore) << "the lobby did not go on";
    EXPECT_EQ(chain->journal()[stopsBefore], "rescue story");
}

// The prize wheel's introduction, the last of a fresh web start's popups,
// closed with its close button: the lobby goes on to the end of its list.
TEST(LobbyEntryFlow, TheWheelIntroductionsCloseLetsTheLobbyGoOn) {
    apptest::StartupWorld w("entry-wheel-close", host("web"));
    w.firstLobbyPopups = true;
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    ASSERT_TRUE(w.runUntil([] { return lobby::MainMenu::hasBeenRendered(); }, 60));
    lobby::EntryChain* chain = w.shell->entryChain();
    auto* manager = fw::UIManager::i();
    std::shared_ptr<bonus::SpinGameIntroductionPopup> intro;
    for (int step = 0; step < 10 && !intro; ++step) {
        w.runUntil([] { return false; }, 30);
        if ((intro = apptest::popupOf<bonus::SpinGameIntroductionPopup>())) break;
        manager->removeAllPopupScreens();
        chain->doAnimations();
    }
    ASSERT_TRUE(intro) << "no wheel introduction in the entry popups";
    ASSERT_EQ(chain->journal().back(), "wheel introduction");
    rt::TestDriver driver(w.shell->stage());
    ASSERT_TRUE(driver.click("closeBtn")) << driver.lastError();
    w.runUntil([] { return false; }, 30);
    EXPECT_EQ(apptest::popupOf<bonus::SpinGameIntroductionPopup>(), nullptr);
    EXPECT_EQ(chain->journal().back(), "end") << "the lobby did not go on";
}

// One entry popup at a time: a second pass of the list while the auto-mode
// explanation shows (a close elsewhere goes on with the list) reaches the
// rescue story, which waits until the explanation has closed and then shows
// alone.
TEST(LobbyEntryFlow, TheRescueStoryWaitsForTheAutoModeExplanationToClose) {
    apptest::StartupWorld w("entry-one-at-a-time", host("desktop"));
    w.firstLobbyPopups = true;
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    ASSERT_TRUE(w.runUntil([] { return lobby::MainMenu::hasBeenRendered(); }, 60));
    lobby::EntryChain* chain = w.shell->entryChain();
    auto* manager = fw::UIManager::i();
    for (int step = 0; step < 10 && !apptest::popupOf<lobby::AutoModeScreen>(); ++step) {
        w.runUntil([] { return false; }, 30);
        if (apptest::popupOf<lobby::AutoModeScreen>()) break;
        manager->removeAllPopupScreens();
        chain->doAnimations();
    }
    const auto autoMode = apptest::popupOf<lobby::AutoModeScreen>();
    ASSERT_TRUE(autoMode) << "no auto-mode popup in the entry popups";
    chain->doAnimations();
    w.runUntil([] { return false; }, 120);
    EXPECT_EQ(chain->journal().back(), "rescue story") << "the second pass reached the story";
    EXPECT_EQ(apptest::popupsOnShow(), std::vector<std::string>{"AutoModePopup"});
    manager->removePopupScreen(autoMode);
    ASSERT_TRUE(w.runUntil([] { return apptest::popupOf<lobby::RoomStoryPopup>() != nullptr; }, 120))
        << "the story comes once the explanation has closed";
    EXPECT_EQ(apptest::popupsOnShow(), std::vector<std::string>{"RoomStoryPopup"});
}

TEST(LobbyEntryFlow, SecondDeviceStartShowsOnlyWhatRepeats) {
    const std::string home = "entry-device";
    std::vector<std::string> first;
    {
        apptest::StartupWorld w(home, host("android-phone"));
        w.firstLobbyPopups = true;
        ASSERT_TRUE(w.start()) << w.error;
        ASSERT_TRUE(w.reachLobby());
        ASSERT_TRUE(w.runUntil([] { return lobby::MainMenu::hasBeenRendered(); }, 60));
        first = walkChain(w);
        ASSERT_TRUE(w.shell->saveBeforeQuit());
    }
    EXPECT_EQ(first, (std::vector<std::string>{"auto mode", "rescue story", "end"}));
    apptest::StartupWorld again(home + "-2", host("android-phone"));
    again.firstLobbyPopups = true;
    again.shellOptions.dataHome = apptest::casePath(home) / "home";
    again.passGate = false;
    ASSERT_TRUE(again.start()) << again.error;
    ASSERT_TRUE(again.reachLobby());
    ASSERT_TRUE(again.runUntil([] { return lobby::MainMenu::hasBeenRendered(); }, 60));
    // The rescue room's last page alone, once per run; the rest was once per player.
    EXPECT_EQ(walkChain(again), (std::vector<std::string>{"rescue story", "end"}));
}

struct GiftService {
    // The device's copy says 5: the service's own record decides.
    explicit GiftService(const char* notifications =
                             "key:push_7,rewardType:1,rewardAmount:250,notificationType:0,minClientVersion:1.0.0")
        : folder(apptest::caseFolder("entry-gift")) {
        gs::ServiceSettings s;
        s.databasePath = (folder / "gameservice.sqlite").string();
        s.contentBase = std::string("file://") + BINGO_DATA_DIR;
        s.roomsDocumentPath = std::string(BINGO_DATA_DIR) + "/content/rooms.xml";
        s.gameDocumentPath = std::string(BINGO_DATA_DIR) + "/content/game.xml";
        s.nowMs = rt::EpochClock::source();
        s.giftNotifications = notifications;
        service = std::make_unique<gs::Service>(w.loop, s, nullptr);
    }
    // The player's run against this service, in the lobby with its
    // notification records loaded and its entry popups walked.
    bool toLobby() {
        w.shellOptions.runningService = service.get();
        if (!w.start() || !w.reachLobby()) return false;
        if (!w.runUntil([] { return lobby::MainMenu::hasBeenRendered() && bingo::PushNotifications::isRecordsLoaded(); },
                        600))
            return false;
        walkChain(w);
        return true;
    }
    // The game before the service it plays against.
    ~GiftService() {
        w.endRepaintCheck();
        w.shell.reset();
        bingo::PushNotifications::reset();
    }
    fs::path folder;
    apptest::StartupWorld w{"entry-gift-run", host("android-phone")};
    std::unique_ptr<gs::Service> service;
};

TEST(LobbyEntryFlow, DeviceNotificationGiftIsRedeemedOnceThroughTheService) {
    GiftService g;
    ASSERT_TRUE(g.toLobby()) << g.w.error;
    auto& w = g.w;
    const std::int64_t coins = w.shell->economy()->coins();
    rt::TestDriver driver(w.shell->stage());
    for (int time = 0; time < 2; ++time) {
        bingo::PushNotifications::addNotification("7");
        w.shell->entryChain()->doAnimations();
        ASSERT_TRUE(w.runUntil([] { return apptest::popupOf<lobby::NotificationGiftPopup>() != nullptr; }, 120)) << time;
        EXPECT_FALSE(bingo::PushNotifications::hasGiftNotifications()) << "taken once its popup stands";
        auto popup = apptest::popupOf<lobby::NotificationGiftPopup>();
        popup->collect();
        popup->collect(); // a second press does nothing
        ASSERT_TRUE(w.runUntil([] { return apptest::popupOf<lobby::NotificationGiftPopup>() == nullptr; }, 240));
        w.runUntil([] { return false; }, 60);
        EXPECT_EQ(w.shell->economy()->coins(), coins + 250) << "granted once, for the service's amount: " << time;
        ASSERT_TRUE(w.coinsAnswered());
        EXPECT_EQ(g.service->vault().coins(w.shell->login().connectionUserId()), coins + 250)
            << "the service paid the redeemed gift's coins: " << time;
    }
}

// The redemption's answer never came (the run ended first): the service
// holds the gift redeemed, and the next run's redemption of it is told
// again and credited, once, for the service's amount.
TEST(LobbyEntryFlow, ANotificationGiftWhoseAnswerWasLostIsCreditedAtTheNextRun) {
    GiftService g;
    ASSERT_TRUE(g.toLobby()) << g.w.error;
    auto& w = g.w;
    const std::int64_t coins = w.shell->economy()->coins();
    const auto redeem = [&] {
        bingo::PushNotifications::addNotification("7");
        w.shell->entryChain()->doAnimations();
        if (!w.runUntil([] { return apptest::popupOf<lobby::NotificationGiftPopup>() != nullptr; }, 120)) return false;
        apptest::popupOf<lobby::NotificationGiftPopup>()->collect();
        return true;
    };
    g.service->faults().roomMessageDelayMs = 1e9;  // this run hears no answer
    ASSERT_TRUE(redeem());
    w.runUntil([] { return false; }, 60);
    ASSERT_EQ(w.shell->economy()->coins(), coins) << "nothing credited without the answer";
    ASSERT_TRUE(w.shell->saveBeforeQuit());
    w.endRepaintCheck();
    w.shell.reset();
    g.service->faults().roomMessageDelayMs = 0;

    ASSERT_TRUE(g.toLobby()) << g.w.error;
    for (int time = 0; time < 2; ++time) {
        ASSERT_TRUE(redeem()) << time;
        ASSERT_TRUE(w.runUntil([] { return apptest::popupOf<lobby::NotificationGiftPopup>() == nullptr; }, 240)) << time;
        w.runUntil([] { return false; }, 60);
        ASSERT_TRUE(w.coinsAnswered());
        EXPECT_EQ(w.shell->economy()->coins(), coins + 250) << "credited once, at the told-again answer: " << time;
        EXPECT_EQ(g.service->vault().coins(w.shell->login().connectionUserId()), coins + 250) << time;
    }
}

// The record's list of credited gifts keeps only the weeks the service may
// tell a gift again: a record far longer than that (entries of the older
// plain-id form, and of gifts credited months ago) is written short at the
// next credit, and a gift that left the list by age is not credited again
// when its notification comes back: the service, past the weeks it tells a
// gift again, no longer grants it.
TEST(LobbyEntryFlow, TheCreditedGiftListKeepsItsWeeksAndAGiftThatLeftItIsNotCreditedAgain) {
    GiftService g;
    ASSERT_TRUE(g.toLobby()) << g.w.error;
    auto& w = g.w;
    constexpr double kDay = 86'400;
    const double now = fw::TimeStamp::utcTime();
    nlohmann::json stored = nlohmann::json::array();
    for (int n = 0; n < 300; ++n) stored.push_back("push_old" + std::to_string(n));
    for (int n = 0; n < 300; ++n) stored.push_back({{"gift", "push_aged" + std::to_string(n)}, {"at", now - 60 * kDay}});
    stored.push_back({{"gift", "push_recent"}, {"at", now - 2 * kDay}});
    w.shell->save()->setAttribute("notificationGiftsCredited", stored);
    const std::string user = w.shell->login().connectionUserId();
    const auto redeem = [&] {
        bingo::PushNotifications::addNotification("7");
        w.shell->entryChain()->doAnimations();
        if (!w.runUntil([] { return apptest::popupOf<lobby::NotificationGiftPopup>() != nullptr; }, 120)) return false;
        apptest::popupOf<lobby::NotificationGiftPopup>()->collect();
        if (!w.runUntil([] { return apptest::popupOf<lobby::NotificationGiftPopup>() == nullptr; }, 240)) return false;
        w.runUntil([] { return false; }, 60);
        return w.coinsAnswered();
    };
    const auto listed = [&] { return w.shell->save()->getAttribute("notificationGiftsCredited", nlohmann::json()); };

    const std::int64_t coins = w.shell->economy()->coins();
    ASSERT_TRUE(redeem());
    EXPECT_EQ(w.shell->economy()->coins(), coins + 250) << "the gift is credited";
    EXPECT_EQ(g.service->vault().coins(user), coins + 250);
    const nlohmann::json kept = listed();
    ASSERT_TRUE(kept.is_array());
    ASSERT_EQ(kept.size(), 2u) << "the recent gift and this one: " << kept.dump().substr(0, 200);
    EXPECT_EQ(kept[0].value("gift", ""), "push_recent");
    EXPECT_EQ(kept[1].value("gift", ""), "push_7");

    // Forty days on, as far as both records go: the gift left the client's
    // list, and the service tells it again no longer.
    nlohmann::json aged = kept;
    aged[1]["at"] = now - 40 * kDay;
    w.shell->save()->setAttribute("notificationGiftsCredited", aged);
    g.service->ledger()
        .database()
        .prepare("UPDATE redeemed_gift_times SET time_ms = ? WHERE user = ? AND gift = 'push_7'")
        .bind(1, g.service->nowMs() - static_cast<std::int64_t>(40 * kDay * 1000))
        .bind(2, user)
        .run();
    ASSERT_TRUE(redeem());
    EXPECT_EQ(w.shell->economy()->coins(), coins + 250) << "not credited a second time";
    EXPECT_EQ(g.service->vault().coins(user), coins + 250) << "nor paid";
}

// A power-up gift pays the kinds the service drew with the redemption: the
// player holds them, and the service's record takes the save that adds them.
TEST(LobbyEntryFlow, DeviceNotificationPowerUpGiftAddsTheKindsTheServiceDrew) {
    GiftService g("key:push_8,rewardType:2,rewardAmount:3,notificationType:0,minClientVersion:1.0.0");
    ASSERT_TRUE(g.toLobby()) << g.w.error;
    auto& w = g.w;
    apptest::PowerUpCounts before = apptest::heldPowerUps(w);
    bingo::PushNotifications::addNotification("8");
    w.shell->entryChain()->doAnimations();
    ASSERT_TRUE(w.runUntil([] { return apptest::popupOf<lobby::NotificationGiftPopup>() != nullptr; }, 120));
    apptest::popupOf<lobby::NotificationGiftPopup>()->collect();
    ASSERT_TRUE(w.runUntil([] { return apptest::popupOf<lobby::NotificationGiftPopup>() == nullptr; }, 240));
    w.runUntil([] { return false; }, 60);
    int gained = 0;
    for (const auto& [id, n] : apptest::heldPowerUps(w)) gained += n - before[id];
    EXPECT_EQ(gained, 3) << "the gift's three power-ups";
    // The service's record takes the save of exactly those kinds.
    w.shell->save()->save();
    EXPECT_TRUE(w.runUntil([&] { return !w.shell->save()->unsaved() && apptest::storedPowerUps(*g.service, w.shell->login().connectionUserId()) == apptest::heldPowerUps(w); }, 600))
        << "the service refused the gift's kinds";
}

TEST(LobbyEntryFlow, HelpOpensFromTheTopBarWithTheHostsPages) {
    for (const char* profile : {"web", "android-phone"}) {
        apptest::StartupWorld w(std::string("entry-help-") + profile, host(profile));
        ASSERT_TRUE(w.start()) << w.error;
        ASSERT_TRUE(w.reachLobby());
        ASSERT_TRUE(w.runUntil([] { return lobby::MainMenu::hasBeenRendered(); }, 60));
        walkChain(w);
        rt::TestDriver driver(w.shell->stage());
        // The help button is in the settings box the settings button opens.
        ASSERT_TRUE(w.runUntil([&] { return driver.find("settingsOnBtn") && driver.click("settingsOnBtn"); }, 200))
            << profile << ": " << driver.lastError();
        ASSERT_TRUE(w.runUntil([&] { return driver.find("helpBtn") && driver.click("helpBtn"); }, 200))
            << profile << ": " << driver.lastError();
        ASSERT_TRUE(w.runUntil([] { return apptest::popupOf<lobby::HelpScreen>() != nullptr; }, 300)) << profile;
        auto help = apptest::popupOf<lobby::HelpScreen>();
        EXPECT_EQ(help->pages().front(), "Basics") << profile;
        EXPECT_EQ(help->pages().back(), "Credits") << profile;
        auto privacy = help->content()->getChildByName("privacyBtn");
        EXPECT_EQ(privacy && privacy->visible(), std::string(profile) != "web") << profile;
    }
}

} // namespace
