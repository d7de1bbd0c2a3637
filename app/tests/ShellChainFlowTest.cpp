#include <gtest/gtest.h>

#include "StartupWorld.h"
#include "tutorial/Steps.h"
#include "app/Bingo.h"
#include "app/Main.h"
#include "app/startup/PlatformCount.h"
#include "framework/assets/Assets.h"
#include "lobby/MainMenu.h"
#include "lobby/MainMenuMgr.h"
#include "lobby/TopBar.h"
#include "round/engine/Refunds.h"
#include "service/TransWatch.h"
#include "standins/gameservice/service/Service.h"

namespace {

std::string currentScreen() {
    auto* manager = fw::UIManager::i();
    return manager->screen() ? manager->screen()->className() : "";
}

// The special rooms' side of an entry, as a record (the tutorial's record
// counts the plays and opens the power-up offer).
struct SpecialRooms : bingo::SpecialRoomEntry {
    std::vector<int> music;
    std::vector<std::string> opened;
    void playRoomMusic(int id) override { music.push_back(id); }
    bool isDiscoDay() const override { return true; }
    void openTutorial(const std::string& popup) override { opened.push_back(popup); }
};

// On the web the chain waits for the stand-alone room libraries, counts the
// start, stamps the first run and reports the page; the disco room is then
// entered with its own libraries and its day's background, and the lobby's
// refreshes act only while the lobby is showing.
TEST(ShellChainFlow, AWebStartReachesTheLobbyAndEntersTheDiscoRoomWithItsOwnAssets) {
    bingo::ShellOptions options;
    options.profile = *standin::findHostProfile("web");
    options.pageParameters = {{"guest", "true"}, {"userId", "u1"}, {"http_user_country", "us"}};
    apptest::StartupWorld w("chain-web-disco", options);
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    EXPECT_TRUE(fw::Assets::loads().contains("room_5")) << "the stand-alone room's library came first";
    ASSERT_NE(w.shell->save(), nullptr);
    const auto& record = w.shell->save()->commonProperties();
    const auto& p = options.profile;
    EXPECT_EQ(record["platforms"][bingo::platformKey(p.manufacturer, p.os, p.runtimeVersion)], 1);
    EXPECT_TRUE(record.contains("startTime")) << "a first run is stamped";
    EXPECT_EQ(w.shell->trackedFields("page_displayed").value("page", ""), "main_menu");
    // A web guest's visit starts from a fresh record: its first-time coins
    // end the chain before the registry, the upsell check and the refund.
    EXPECT_FALSE(svc::TransWatch::enabled()) << "a web guest's visit reconciles no registry";
    EXPECT_EQ(w.shell->economy()->coins(), 5000) << "the game data's first-time coins";

    ASSERT_TRUE(w.runUntil([] { return lobby::MainMenu::hasBeenRendered(); }, 48));
    EXPECT_TRUE(w.shell->updateMainRooms("special"));
    EXPECT_TRUE(lobby::MainMenuMgr::specialRooms);
    EXPECT_TRUE(w.shell->updateMainRooms("jewel"));
    EXPECT_FALSE(lobby::MainMenuMgr::specialRooms);
    EXPECT_TRUE(w.shell->updateDoors());

    SpecialRooms special;
    auto* link = w.shell->roomLink();
    link->setSpecialRooms(&special);
    w.shell->tutorialState()->setPlays(2);
    w.reachLevelOf(30);
    w.enterRoom(30);
    ASSERT_TRUE(w.runUntil([&] { return !link->entry().loadingGame(); }, 4000));
    for (const char* name : {"welcomeDisco", "backgroundAnimation"})
        EXPECT_NE(fw::Assets::getLibraryContent(name), nullptr) << name;
    EXPECT_FALSE(fw::Assets::loads().contains("roomBg")) << "the background's load is dropped once it served";
    EXPECT_EQ(special.music, std::vector<int>{30});
    ASSERT_EQ(link->entry().stage(), bingo::RoomEntry::Stage::InRoom);
    EXPECT_NE(apptest::popupOf<tutorial::TOfferPowerUps>(), nullptr) << "the web's second counted entry";
    EXPECT_TRUE(special.opened.empty());
    EXPECT_EQ(w.shell->tutorialState()->plays(), 3u);
    ASSERT_TRUE(w.runUntil([] { return currentScreen() == "GameUIDummy"; }, 200));
    EXPECT_FALSE(w.shell->updateDoors()) << "no lobby refresh while a room is shown";
    // The switch into the room showed the top bar's way out.
    lobby::TopBar* bar = w.shell->topBar();
    ASSERT_NE(bar, nullptr);
    bar->openSettings();
    auto home = bar->part("topSettings.settingsBox.homeBtn");
    ASSERT_NE(home, nullptr);
    EXPECT_TRUE(home->visible());
    bar->closeSettings();
    EXPECT_FALSE(w.shell->updateMainRooms("special"));
    link->setSpecialRooms(nullptr);
}

// The refund is armed at the end of the chain and paid at the next load of
// the player record, once.
TEST(ShellChainFlow, TicketsLeftOwingAreGivenBackAtTheNextRecordLoadOnce) {
    apptest::StartupWorld w("chain-refund");
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    ASSERT_NE(w.shell->economy(), nullptr);
    EXPECT_FALSE(w.shell->refundOutcome()) << "nothing runs before the record is loaded again";
    const std::int64_t before = w.shell->economy()->tickets();
    auto& store = w.shell->platform().localStores().store(bingo::round::TicketRefunder::STORE);
    bingo::round::TicketRefunder(store).setVerifyRefund(3);

    bool loaded = false;
    w.shell->save()->load([&](const svc::SaveResult&) { loaded = true; });
    ASSERT_TRUE(w.runUntil([&] { return loaded; }, 600));
    ASSERT_TRUE(w.shell->refundOutcome());
    EXPECT_EQ(*w.shell->refundOutcome(), bingo::RefundOutcome::Paid);
    EXPECT_NE(w.shell->refundNotice().find("3 tickets"), std::string::npos) << w.shell->refundNotice();
    EXPECT_EQ(w.shell->economy()->tickets(), before + 3);
    EXPECT_EQ(bingo::round::TicketRefunder(store).verifyRefund(), 0);

    // The refund is saved with the record: a later load still has it.
    ASSERT_TRUE(w.shell->saveBeforeQuit());
    bingo::round::TicketRefunder(store).setVerifyRefund(2);
    loaded = false;
    w.shell->save()->load([&](const svc::SaveResult&) { loaded = true; });
    ASSERT_TRUE(w.runUntil([&] { return loaded; }, 600));
    EXPECT_EQ(w.shell->economy()->tickets(), before + 3);
    EXPECT_EQ(bingo::round::TicketRefunder(store).verifyRefund(), 2) << "armed once: a later load pays nothing";
}

} // namespace

namespace {

namespace fs = std::filesystem;

std::size_t openNotices(const char* kind) {
    auto* ui = fw::UIManager::i();
    if (!ui || !ui->popupScreens()) return 0;
    std::size_t n = 0;
    for (const auto& popup : *ui->popupScreens())
        if (std::string(popup->className()) == kind) ++n;
    return n;
}

// The operators ban a returning player between two starts: the next start
// stops on the ban notice over the loading screen, with no lobby after it.
TEST(ShellChainFlow, ABannedPlayerStopsOnTheBanNoticeAndNeverReachesTheLobby) {
    std::string key;
    {
        apptest::StartupWorld first("chain-banned");
        ASSERT_TRUE(first.start()) << first.error;
        ASSERT_TRUE(first.reachLobby());
        first.loop.advanceFrames(2);
        EXPECT_TRUE(svc::TransWatch::enabled()) << "a device start reconciles the registry at the end of the chain";
        key = first.shell->login().playerKey();
        ASSERT_TRUE(first.shell->saveBeforeQuit(120));
    }
    apptest::StartupWorld second("chain-banned-2");
    second.shellOptions.dataHome = apptest::casePath("chain-banned") / "home";
    ASSERT_TRUE(second.start()) << second.error;
    ASSERT_NE(second.shell->embeddedService(), nullptr);
    second.shell->embeddedService()->objects().update(
        "PlayerObjects", key, std::nullopt,
        [](gs::DbObject& props) {
            if (!props.getObject("data")) props.set("data", gs::DbObject{});
            props.getObject("data")->set("cheating", true);
        },
        [](const gs::DbObject&, const gs::DbObject&) {});
    ASSERT_TRUE(second.runUntil([&] {
        return second.shell->lobbyChain() && second.shell->lobbyChain()->stage() == bingo::LobbyChain::Stage::Stopped;
    }));
    EXPECT_EQ(second.shell->lobbyChain()->stopReason(), "IDS_TAVI_CHEATED");
    EXPECT_EQ(openNotices("ServerRestart"), 1u) << "the notice is on the overlay layer";
    second.loop.advanceFrames(300);
    EXPECT_FALSE(second.shell->inLobby());
    EXPECT_EQ(second.shell->lobbyChain()->stage(), bingo::LobbyChain::Stage::Stopped);
    EXPECT_EQ(openNotices("ServerRestart"), 1u) << "nothing closes it: the player cannot go on";
}

// No splash is shown: the splash gate stays shut until the start-up chain
// begins, which opens it, and the lobby follows.
TEST(ShellChainFlow, TheChainsBeginningOpensTheSplashGate) {
    apptest::StartupWorld w("chain-splash-gate");
    ASSERT_TRUE(w.start()) << w.error;
    const auto begun = [&] {
        return w.shell->lobbyChain() && w.shell->lobbyChain()->stage() != bingo::LobbyChain::Stage::Idle;
    };
    ASSERT_TRUE(w.runUntil([&] { return bingo::Main::game() != nullptr; }, 600));
    if (!begun()) {
        EXPECT_FALSE(bingo::Main::game()->splashCompleted()) << "shut before the chain";
    }
    ASSERT_TRUE(w.reachLobby());
    ASSERT_TRUE(begun());
    EXPECT_TRUE(bingo::Main::game()->splashCompleted()) << "the chain's beginning opened it";
}

// A refused load of the player record keeps the loading screen and is asked
// again: the run reaches the lobby once the service answers, with the record
// the service holds.
TEST(ShellChainFlow, ARefusedRecordLoadIsAskedAgainUntilTheLobbyShows) {
    bingo::ShellOptions options;
    options.profile = *standin::findHostProfile("web");
    options.pageParameters = {{"guest", "true"}, {"userId", "u1"}, {"http_user_country", "us"}};
    apptest::StartupWorld w("chain-save-retry", options);
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_NE(w.shell->embeddedService(), nullptr);
    w.shell->embeddedService()->faults().failNextCalls["db.loadMy"] = 2;
    ASSERT_TRUE(w.reachLobby());
    EXPECT_EQ(w.shell->embeddedService()->faults().failNextCalls["db.loadMy"], 0) << "both refusals were met";
    EXPECT_TRUE(w.shell->save()->loadedData());
    EXPECT_TRUE(w.shell->lobbyChain()->started());
}

} // namespace
