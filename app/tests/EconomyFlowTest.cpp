// The economy in the running game, headless on the virtual clock against the
// embedded service: balances reach the vault and the top bar and survive a
// restart, the stored counters are repaired once per player, and the chat's
// lines come back through the word filter.
#include <gtest/gtest.h>

#include <filesystem>

#include "StartupWorld.h"
#include "round/chat/ChatSmilePanel.h"
#include "framework/locale/Locale.h"
#include "framework/sound/SfxMgr.h"
#include "content/MusicManager.h"
#include "store/NoMoney.h"
#include "app/room/RoomLink.h"
#include "app/economy/ShellEconomy.h"
#include "lobby/MainMenu.h"
#include "lobby/Notices.h"
#include "lobby/SavingIcon.h"
#include "lobby/TopBar.h"
#include "lobby/TopBarText.h"
#include "round/chat/BadWords.h"
#include "round/chat/ChatLine.h"
#include "round/chat/ChatOutput.h"
#include "runtime/testdriver/TestDriver.h"
#include "service/Guest.h"
#include "service/GuestMerge.h"
#include "service/GuestPopups.h"
#include "service/GuestCredentials.h"
#include "service/Session.h"
#include "service/SessionError.h"
#include "platform/Platform.h"
#include "standins/gameservice/service/EmbeddedConnector.h"
#include "standins/gameservice/service/Service.h"
#include "standins/social/MemorySocialNetwork.h"
#include "standins/hostfacts/HostProfile.h"

namespace {

// The game data's weekly bar coins: the service pays exactly them, once a week.
constexpr std::int32_t kEconomyWeeklyCoins = 500;

namespace fs = std::filesystem;

fs::path homeOf(const std::string& caseName) { return apptest::casePath(caseName) / "home"; }

bool sessionUp(apptest::StartupWorld& w) {
    return w.runUntil([&] {
        auto* economy = w.shell->economy();
        return economy && economy->session() && economy->session()->connected();
    }, 600);
}

// Every coin change echoed by the session room, every save confirmed.

TEST(EconomyFlow, CoinsAndTicketsCreditedOnAFreshStartShowInTheTopBarAndSurviveARestart) {
    std::int64_t coins = 0, tickets = 0;
    {
        apptest::StartupWorld first("economy-restart");
        ASSERT_TRUE(first.start()) << first.error;
        ASSERT_TRUE(first.reachLobby());
        ASSERT_TRUE(first.runUntil([] { return lobby::MainMenu::hasBeenRendered(); }, 48));
        auto* economy = first.shell->economy();
        ASSERT_NE(economy, nullptr) << "made when the save loaded";
        ASSERT_TRUE(sessionUp(first));
        ASSERT_FALSE(economy->levelStarts().empty()) << "the level table was built from levelProgression";
        EXPECT_EQ(economy->levelStarts()[0], 0);
        EXPECT_EQ(economy->level(), 1);

        // Credited in a room, through the developer console as a round's
        // payout would: coins through the session room, tickets through the
        // guarded save.
        const std::int64_t startCoins = economy->coins();
        const std::int64_t startTickets = economy->tickets();
        auto* console = first.shell->console();
        ASSERT_NE(console, nullptr) << "a developer build has the console";
        console->sayCommand("play 1");
        ASSERT_TRUE(first.runUntil(
            [&] { return first.shell->roomLink()->entry().stage() == bingo::RoomEntry::Stage::InRoom; }, 600));
        console->sayCommand("money 250");
        console->sayCommand("addTickets 7");
        EXPECT_TRUE(lobby::SavingIcon::getInstance().flags() & lobby::SavingIcon::FLAG_COINS)
            << "the lobby's indicator shows the coins saving";
        ASSERT_TRUE(apptest::economySettled(first));
        coins = startCoins + 250;
        tickets = startTickets + 7;
        EXPECT_EQ(economy->coins(), coins);
        ASSERT_NE(economy->journal(), nullptr);
        EXPECT_EQ(economy->journal()->length(), 0) << "nothing is left in the journal once both are confirmed";

        lobby::TopBar* bar = first.shell->topBar();
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->text("moneyBar.textCoin"), lobby::counterText(coins)) << "refreshed by the change";
        EXPECT_EQ(bar->text("bingoBar.textBingo"), lobby::counterText(tickets));

        // A failed save's popup is the lobby's notice on the stage, one per
        // kind, and its retry button runs the retry.
        bool retried = false;
        ASSERT_TRUE(economy->kit().openSavingError("tickets", eco::savingErrorMessage("tickets"), [&] { retried = true; }));
        EXPECT_FALSE(economy->kit().openSavingError("tickets", "again", {})) << "one popup per kind at a time";
        rt::TestDriver driver(first.shell->stage());
        ASSERT_TRUE(first.runUntil([&] { return driver.find("retryBtn") != nullptr; }, 24)) << driver.lastError();
        ASSERT_EQ(economy->savingErrors().waiting().size(), 1u);
        ASSERT_TRUE(driver.click("retryBtn")) << driver.lastError();
        EXPECT_TRUE(retried);
        EXPECT_FALSE(economy->kit().popupOpen("tickets"));
        EXPECT_TRUE(economy->savingErrors().waiting().empty());
        ASSERT_TRUE(first.shell->saveBeforeQuit(120));
    }
    apptest::StartupWorld second("economy-restart-2");
    second.shellOptions.dataHome = homeOf("economy-restart");
    second.passGate = false;
    ASSERT_TRUE(second.start()) << second.error;
    ASSERT_TRUE(second.reachLobby());
    ASSERT_TRUE(sessionUp(second));
    ASSERT_TRUE(second.runUntil([&] { return second.shell->economy()->coins() == coins; }, 200))
        << "the mirror takes the vault's balance: " << second.shell->economy()->coins();
    EXPECT_EQ(second.shell->economy()->tickets(), tickets);
    ASSERT_TRUE(second.runUntil([&] { return second.shell->topBar() != nullptr; }, 48));
    second.shell->topBar()->updateMoney();
    EXPECT_EQ(second.shell->topBar()->text("moneyBar.textCoin"), lobby::counterText(coins));
}

// A coin change whose echo never came (the program ended first) is sent
// again from the journal at the next start with its own stamp, and the vault
// applies it once.
TEST(EconomyFlow, AJournalledCoinChangeIsReplayedAtTheNextStartAndCountedOnce) {
    std::int64_t expected = 0;
    std::string player;
    {
        apptest::StartupWorld first("economy-replay");
        ASSERT_TRUE(first.start()) << first.error;
        ASSERT_TRUE(first.reachLobby());
        ASSERT_TRUE(sessionUp(first));
        auto* economy = first.shell->economy();
        player = first.shell->login().playerKey();
        expected = economy->coins() + kEconomyWeeklyCoins;
        first.bingosJudgedThisWeek(2); // the team's week reached the weekly bar's coins
        economy->coinMirror().addCoins(kEconomyWeeklyCoins, "weekly", true);
        ASSERT_EQ(economy->journal()->slots("coins").size(), 1u) << "journalled before it is sent";
        // Ended before the session room's answer came back.
    }
    apptest::StartupWorld second("economy-replay-2");
    second.shellOptions.dataHome = homeOf("economy-replay");
    second.passGate = false;
    ASSERT_TRUE(second.start()) << second.error;
    ASSERT_TRUE(second.reachLobby());
    ASSERT_TRUE(sessionUp(second));
    ASSERT_TRUE(apptest::economySettled(second));
    ASSERT_TRUE(second.runUntil([&] { return second.shell->economy()->coins() == expected; }, 200))
        << second.shell->economy()->coins() << " for " << expected;
    second.shell->economy()->coinMirror().update();
    second.runUntil([] { return false; }, 24);
    EXPECT_EQ(second.shell->economy()->coins(), expected) << "the vault applied the change once";
}

// The coin error screen's close button: a new session room sends the failed
// change with its original stamp once joined, the vault applies it once, the
// mirror follows the reply and the screen closes.
TEST(EconomyFlow, TheCoinErrorScreenReconnectsAndTheChangeIsAppliedOnce) {
    apptest::StartupWorld w("economy-reconnect");
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    ASSERT_TRUE(sessionUp(w));
    auto* economy = w.shell->economy();
    const std::int64_t start = economy->coins();
    const std::string encoded = svc::Session::HashHexa(kEconomyWeeklyCoins, 1'700'000'000'123.0);
    w.bingosJudgedThisWeek(2); // the team's week reached the weekly bar's coins
    auto* manager = fw::UIManager::i();
    for (int attempt = 0; attempt < 2; ++attempt) {
        auto screen = lobby::ErrorScreen::make(std::string("Server Connection Error"), std::nullopt, encoded, "weekly");
        ASSERT_NE(screen, nullptr) << "the art is in the library";
        manager->addPopUpScreen(screen);
        screen->onCloseClick();
        ASSERT_TRUE(sessionUp(w)) << "a new session room";
        ASSERT_TRUE(w.runUntil([&] { return !manager->hasPopupScreen(); }, 200)) << "closed once joined";
        ASSERT_TRUE(w.runUntil([&] { return economy->coins() == start + kEconomyWeeklyCoins; }, 200))
            << economy->coins() << " after attempt " << attempt;
    }
    economy->coinMirror().update();
    w.runUntil([] { return false; }, 24);
    EXPECT_EQ(economy->coins(), start + kEconomyWeeklyCoins) << "the stamp was applied once";
}

// The same player's session room already held by another of its devices:
// the start asks the player, and the takeover opens the room for this run.
TEST(EconomyFlow, ALostRoomsCloseStartsANewSessionOnTheLiveConnection) {
    apptest::StartupWorld w("economy-new-session");
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    ASSERT_TRUE(sessionUp(w));
    bingo::ShellEconomy& economy = *w.shell->economy();
    bool joined = false;
    ASSERT_TRUE(economy.restartSession([&] { joined = true; }));
    EXPECT_TRUE(w.runUntil([&] { return joined; }, 600)) << "the new session joins";
    EXPECT_TRUE(economy.session() && economy.session()->connected());

    // Once the connection itself is gone there is nothing to start one on.
    ASSERT_NE(w.shell->embeddedService(), nullptr);
    w.shell->embeddedService()->dropConnections(w.shell->login().connectionUserId());
    ASSERT_TRUE(w.runUntil([&] { return !w.shell->login().client() || !w.shell->login().client()->connected(); }, 100));
    EXPECT_FALSE(economy.restartSession([] { ADD_FAILURE() << "no join on a dropped connection"; }));
    w.runUntil([] { return false; }, 24);
}

TEST(EconomyFlow, ASessionRoomHeldByAnotherDeviceIsTakenOverOnceThePlayerConfirms) {
    std::string player, secret;
    {
        apptest::StartupWorld first("economy-taken");
        ASSERT_TRUE(first.start()) << first.error;
        ASSERT_TRUE(first.reachLobby());
        ASSERT_TRUE(sessionUp(first));
        player = first.shell->login().connectionUserId();
        secret = svc::GuestCredentials(first.shell->platform().secureStore()).secret(player).value_or("");
        ASSERT_FALSE(secret.empty()) << "the device guest's credential is kept";
    }
    apptest::StartupWorld w("economy-taken-2");
    w.shellOptions.dataHome = homeOf("economy-taken");
    w.passGate = false;
    ASSERT_TRUE(w.start()) << w.error;
    // The other device: connected as the same player, holding its session room.
    rt::Lifetime life;
    gs::EmbeddedConnector other(*w.shell->embeddedService(), w.loop);
    gs::ClientPtr otherClient;
    gs::RoomPtr held;
    const std::string room = std::string("ss_") + bingo::Platform::udid();
    other.connect(life, w.shell->login().gameId(), "public", player, secret,
                  [&](gs::ClientPtr c) {
                      otherClient = c;
                      c->multiplayer().createRoom(life, room, svc::Session::ROOM_TYPE, false, {},
                                                  [&](std::string id) {
                                                      otherClient->multiplayer().joinRoom(
                                                          life, id, {}, [&](gs::RoomPtr r) { held = r; }, {});
                                                  },
                                                  {});
                  },
                  {});
    ASSERT_TRUE(w.runUntil([&] { return held != nullptr; }, 200)) << "the other device holds " << room;
    ASSERT_EQ(w.shell->economy(), nullptr) << "held before this start opened its own";
    ASSERT_TRUE(w.reachLobby());
    auto* manager = fw::UIManager::i();
    auto sessionError = [&]() -> std::shared_ptr<svc::SessionError> {
        if (!manager->popupScreens()) return nullptr;
        for (const auto& popup : *manager->popupScreens())
            if (auto e = std::dynamic_pointer_cast<svc::SessionError>(popup)) return e;
        return nullptr;
    };
    ASSERT_TRUE(w.runUntil([&] { return sessionError() != nullptr; }, 600)) << "the player is asked";
    EXPECT_EQ(sessionError()->roomId(), room);
    EXPECT_FALSE(w.shell->economy()->session()->connected());
    ASSERT_NE(sessionError()->retryBtn(), nullptr);
    rt::TestDriver driver(w.shell->stage());
    ASSERT_TRUE(driver.click("retryBtn")) << driver.lastError();
    ASSERT_TRUE(sessionUp(w)) << "the room is this run's after the takeover";
    EXPECT_EQ(sessionError(), nullptr);
    // A coin change now reaches the vault through the room.
    auto* economy = w.shell->economy();
    const std::int64_t expected = economy->coins() + kEconomyWeeklyCoins;
    w.bingosJudgedThisWeek(2); // the team's week reached the weekly bar's coins
    economy->coinMirror().addCoins(kEconomyWeeklyCoins, "weekly", true);
    ASSERT_TRUE(apptest::economySettled(w));
    economy->coinMirror().update();
    w.runUntil([] { return false; }, 24);
    EXPECT_EQ(economy->coins(), expected);
}

standin::SocialUser maeSocial() {
    standin::SocialUser u;
    u.id = "7001";
    u.name = "Mae Social";
    u.firstName = "Mae";
    u.appUser = true;
    return u;
}

// A device guest who later signs in with the social network from the
// sign-in popup: the start merges the guest's own record into the network's
// player once, its coins credited through the session room; a later start
// grants nothing again.
TEST(EconomyFlow, AGuestMergeOnADeviceGrantsTheGuestsCoinsOnceToTheSocialPlayer) {
    {
        apptest::StartupWorld guest("economy-merge");
        ASSERT_TRUE(guest.start()) << guest.error;
        ASSERT_TRUE(guest.reachLobby());
        ASSERT_TRUE(sessionUp(guest));
        ASSERT_TRUE(svc::Guest::isOpen());
        // The guest won 300 coins, which the device keeps as it signs in.
        guest.shell->embeddedService()->vault().credit(guest.shell->login().connectionUserId(), 300, "played", 0);
        svc::UpSell::saveGuest(0, 0, 300);
        ASSERT_TRUE(guest.shell->saveBeforeQuit(120));
        // The next start asks again who plays, as on a device whose guest
        // name was never kept.
        auto& stored = guest.shell->platform().localStores().store("guest");
        stored.remove("name");
        ASSERT_TRUE(stored.flush());
    }
    std::int64_t merged = 0;
    {
        apptest::StartupWorld social("economy-merge-2");
        social.shellOptions.dataHome = homeOf("economy-merge");
        social.passGate = false;
        ASSERT_TRUE(social.start()) << social.error;
        auto& platform = social.shell->platform();
        platform.socialNetwork().addUser(maeSocial());
        rt::TestDriver driver(social.shell->stage());
        ASSERT_TRUE(social.runUntil([&] { return driver.find("fbConnetBtn") != nullptr; }));
        social.loop.advanceFrames(30);
        platform.socialExtension().scriptLogin(standin::LoginOutcome::Success, "7001");
        ASSERT_TRUE(driver.click("fbConnetBtn")) << driver.lastError();
        ASSERT_TRUE(social.reachLobby());
        EXPECT_EQ(social.shell->login().connectionUserId(), "fb7001");
        ASSERT_TRUE(sessionUp(social));
        ASSERT_TRUE(social.runUntil([&] { return !svc::UpSell::isMerging(); }, 600));
        ASSERT_TRUE(apptest::economySettled(social));
        merged = social.shell->economy()->coins();
        EXPECT_GE(merged, 300) << "the guest's coins reached the social player's vault";
        const auto& upsell = social.shell->save()->commonProperties()["upsell"];
        ASSERT_TRUE(upsell.is_object());
        EXPECT_EQ(upsell.value("firstTime", true), false);
        EXPECT_EQ(svc::Guest::money(), 0) << "the device forgets what it granted";
        EXPECT_FALSE(svc::Guest::upSell()) << "the switch is closed";
        // The thank-you popup once the lobby is clear, closed by its button.
        rt::TestDriver popupDriver(social.shell->stage());
        ASSERT_TRUE(social.runUntil([&] { return popupDriver.find("continueBtn") != nullptr; }, 600))
            << "the upsell popup after the first merge";
        EXPECT_TRUE(svc::UpsellFacebook::showing());
        ASSERT_TRUE(popupDriver.click("continueBtn")) << popupDriver.lastError();
        social.loop.advanceFrames(2);
        EXPECT_FALSE(svc::UpsellFacebook::showing());
        ASSERT_TRUE(social.shell->saveBeforeQuit(120));
    }
    apptest::StartupWorld again("economy-merge-3");
    again.shellOptions.dataHome = homeOf("economy-merge");
    again.passGate = false;
    ASSERT_TRUE(again.start()) << again.error;
    again.shell->platform().socialNetwork().addUser(maeSocial());
    again.shell->platform().socialExtension().scriptLogin(standin::LoginOutcome::Success, "7001");
    ASSERT_TRUE(again.reachLobby());
    ASSERT_TRUE(sessionUp(again));
    ASSERT_TRUE(apptest::economySettled(again));
    EXPECT_EQ(again.shell->economy()->coins(), merged) << "a second start grants nothing";
}

// The device guest had turned the sound and the music off: the social
// player the merge fills plays by the guest's switches from then on.
TEST(EconomyFlow, AGuestMergeOnADeviceCarriesTheGuestsSoundSwitchesOver) {
    {
        apptest::StartupWorld guest("economy-merge-sound");
        ASSERT_TRUE(guest.start()) << guest.error;
        ASSERT_TRUE(guest.reachLobby());
        ASSERT_TRUE(sessionUp(guest));
        ASSERT_TRUE(svc::Guest::isOpen());
        guest.shell->save()->setSoundEnabled(false);
        guest.shell->save()->setMusicEnabled(false);
        svc::UpSell::saveGuest(0, 0, 300);
        ASSERT_TRUE(guest.shell->saveBeforeQuit(120));
        auto& stored = guest.shell->platform().localStores().store("guest");
        stored.remove("name");
        ASSERT_TRUE(stored.flush());
    }
    apptest::StartupWorld social("economy-merge-sound-2");
    social.shellOptions.dataHome = homeOf("economy-merge-sound");
    social.passGate = false;
    ASSERT_TRUE(social.start()) << social.error;
    auto& platform = social.shell->platform();
    platform.socialNetwork().addUser(maeSocial());
    rt::TestDriver driver(social.shell->stage());
    ASSERT_TRUE(social.runUntil([&] { return driver.find("fbConnetBtn") != nullptr; }));
    social.loop.advanceFrames(30);
    platform.socialExtension().scriptLogin(standin::LoginOutcome::Success, "7001");
    ASSERT_TRUE(driver.click("fbConnetBtn")) << driver.lastError();
    ASSERT_TRUE(social.reachLobby());
    ASSERT_TRUE(sessionUp(social));
    ASSERT_TRUE(social.runUntil([&] { return !svc::UpSell::isMerging(); }, 600));
    EXPECT_FALSE(social.shell->save()->soundEnabled()) << "the guest's switches are in the merged record";
    EXPECT_FALSE(fw::SfxMgr::i()->soundEnabled()) << "the effects are off";
    EXPECT_FALSE(fw::SfxMgr::i()->musicEnabled()) << "the music is off";
    social.runUntil([] { return false; }, 60);
    EXPECT_EQ(social.shell->music()->musicName(), "") << "no lobby music plays";
}

nlohmann::json& bonus(bingo::StartupShell& shell) { return shell.save()->getAttribute("bonus", nlohmann::json::object()); }

// Broken stored counters are brought back into range by the first start
// that sees them, and never again once the record says it was repaired.
TEST(EconomyFlow, BrokenStoredCountersAreRepairedOnceAtStartUp) {
    {
        apptest::StartupWorld first("economy-repair");
        ASSERT_TRUE(first.start()) << first.error;
        ASSERT_TRUE(first.reachLobby());
        auto* save = first.shell->save();
        EXPECT_EQ(save->commonProperties().value("versionCheck", 0), 1) << "a fresh record is checked at once";
        bonus(*first.shell)["lastReceivedSpin"] = -5;
        // A completion the player's items do not back: room 1 is far from complete.
        auto& collections = save->getAttribute("collections", nlohmann::json::object());
        collections["lastRoomCompleted"] = "1";
        collections["lastCompleted"] = 7;
        save->setAttribute("versionCheck", 0);
        save->save();
        ASSERT_TRUE(first.shell->saveBeforeQuit(120));
    }
    {
        apptest::StartupWorld second("economy-repair-2");
        second.shellOptions.dataHome = homeOf("economy-repair");
        second.passGate = false;
        ASSERT_TRUE(second.start()) << second.error;
        ASSERT_TRUE(second.reachLobby());
        auto* save = second.shell->save();
        EXPECT_EQ(bonus(*second.shell)["lastReceivedSpin"], 0) << "repaired";
        const auto& collections = save->getAttribute("collections", nlohmann::json::object());
        EXPECT_EQ(collections.value("lastRoomCompleted", std::string("?")), "") << "the collections are repaired too";
        EXPECT_EQ(collections.value("lastCompleted", -1), 0);
        EXPECT_EQ(save->commonProperties().value("versionCheck", 0), 1);
        // Broken again after the repair: the record says it was repaired.
        bonus(*second.shell)["lastReceivedSpin"] = -5;
        save->save();
        ASSERT_TRUE(second.shell->saveBeforeQuit(120));
    }
    apptest::StartupWorld third("economy-repair-3");
    third.shellOptions.dataHome = homeOf("economy-repair");
    third.passGate = false;
    ASSERT_TRUE(third.start()) << third.error;
    ASSERT_TRUE(third.reachLobby());
    EXPECT_EQ(bonus(*third.shell)["lastReceivedSpin"], -5) << "the repair runs once per player";
}

// On the web profile the chat's word filter is read from the "badWords"
// document at start-up, and a line sent in the room comes back filtered.
TEST(EconomyFlow, AChatLineSentOnTheWebComesBackThroughTheWordFilter) {
    bingo::round::BadWords::reset();
    bingo::ShellOptions options;
    options.profile = *standin::findHostProfile("web");
    options.pageParameters = {{"guest", "true"}, {"userId", "u1"}, {"http_user_country", "us"}};
    apptest::StartupWorld w("economy-chat", options);
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    EXPECT_TRUE(bingo::round::BadWords::loaded()) << "read at start-up on the web";
    auto* link = w.shell->roomLink();
    ASSERT_TRUE(w.runUntil([&] { return lobby::MainMenu::hasBeenRendered(); }, 48));
    auto menu = std::dynamic_pointer_cast<lobby::MainMenu>(fw::UIManager::i()->screen());
    ASSERT_NE(menu, nullptr);
    w.enterRoom(menu->centreRoom());
    ASSERT_TRUE(w.runUntil([&] { return link->entry().stage() == bingo::RoomEntry::Stage::InRoom; }, 4000));
    auto* world = link->world();
    ASSERT_NE(world, nullptr);
    ASSERT_TRUE(w.runUntil([&] { return world->chat() != nullptr; }, 600));
    EXPECT_NE(world->chat()->smilePanel(), nullptr) << "the chat has the economy's smileys";
    const auto& cells = world->chat()->output().cells();
    const std::size_t before = cells.size();
    link->room().sendChatMessage("what a damn fine card");
    ASSERT_TRUE(w.runUntil([&] { return cells.size() > before; }, 200));
    ASSERT_NE(cells.back()->text(), nullptr);
    const std::string shown = cells.back()->text()->plainText();
    EXPECT_EQ(shown.find("damn"), std::string::npos) << shown;
    EXPECT_NE(shown.find("fine card"), std::string::npos) << shown;
    bingo::round::BadWords::reset();
}

// A smiley of the chat's panel dearer than the player's coins: the
// not-enough-coins popup names the smileys in the locale's words.
TEST(EconomyFlow, TheChatsSmileyTooDearNamesSmileysInTheNoCoinsPopup) {
    bingo::ShellOptions options;
    options.profile = *standin::findHostProfile("web");
    options.pageParameters = {{"guest", "true"}, {"userId", "u2"}, {"http_user_country", "us"}};
    apptest::StartupWorld w("economy-chat-smiley", options);
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    ASSERT_TRUE(w.runUntil([&] { return lobby::MainMenu::hasBeenRendered(); }, 48));
    auto* link = w.shell->roomLink();
    w.enterRoom(1);
    ASSERT_TRUE(w.runUntil([&] { return link->entry().stage() == bingo::RoomEntry::Stage::InRoom; }, 4000));
    ASSERT_TRUE(w.runUntil([&] { return link->world()->chat() != nullptr; }, 600));
    auto* panel = link->world()->chat()->smilePanel();
    ASSERT_NE(panel, nullptr);
    // The player's coins are spent elsewhere.
    auto* service = w.shell->embeddedService();
    const std::string user = w.shell->login().connectionUserId();
    service->vault().debit(user, service->vault().coins(user), "spent elsewhere", service->nowMs());
    w.shell->economy()->coinMirror().update();
    ASSERT_TRUE(w.runUntil([&] { return w.shell->economy()->coins() == 0; }, 120));
    const std::int64_t coins = w.shell->economy()->coins();
    std::size_t dear = panel->smilies().size();
    for (std::size_t i = 0; i < panel->smilies().size(); ++i)
        if (!panel->smilies()[i].premium && panel->smilies()[i].price > coins) dear = i;
    ASSERT_LT(dear, panel->smilies().size()) << "a coin smiley dearer than " << coins << " coins";
    panel->hover(dear);
    panel->buyFromToolTip();
    auto popup = apptest::popupOf<store::NoMoney>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->message().find("IDS_"), std::string::npos) << popup->message();
    EXPECT_NE(popup->message().find(fw::Locale::i()->getString("IDS_TAVI_PROFILE_SMILYES").value_or("?")), std::string::npos)
        << popup->message();
}

} // namespace
