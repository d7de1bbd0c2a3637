// The tournament screen's parts beside its rounds, from the app's own
// wiring: the web's strip of the room's collection items, the phone's own
// layout without the top bar, and the day score the rankings file, which is
// the one the game service counted, whatever number the client sends.
#include <gtest/gtest.h>

#include <regex>

#include "GiftUpsellConnect.h"
#include "StartupWorld.h"
#include "app/Bingo.h"
#include "app/Main.h"
#include "app/specialrooms/TournamentWiring.h"
#include "framework/assets/Assets.h"
#include "lobby/Notices.h"
#include "lobby/MainMenu.h"
#include "lobby/TopBar.h"
#include "platform/VantorAPI.h"
#include "profile/Profile.h"
#include "profile/ProfileArt.h"
#include "rooms/tournament/SpecialMenu.h"
#include "runtime/display/Event.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"
#include "runtime/testdriver/TestDriver.h"
#include "service/StoredCounter.h"
#include "runtime/loader/LoadItem.h"
#include "service/Guest.h"
#include "service/GuestMerge.h"
#include "service/Save.h"
#include "standins/hostfacts/HostProfile.h"
#include "standins/social/MemorySocialNetwork.h"
#include "standins/social/SimulatedSocialExtension.h"
#include "tutorial/CollectionsTutorial.h"
#include "tutorial/TutorialState.h"

namespace {

using apptest::popupOf;
constexpr int kFrames = 24;

bingo::ShellOptions host(const std::string& name) {
    bingo::ShellOptions o;
    o.profile = *standin::findHostProfile(name);
    return o;
}

rooms::SpecialMenu* tournamentScreen() {
    return dynamic_cast<rooms::SpecialMenu*>(fw::UIManager::i()->screen().get());
}

// The screen, opened as the lobby door opens it.
rooms::SpecialMenu* openTheScreen(apptest::StartupWorld& w) {
    w.shell->tournament()->open();
    w.runUntil([] { return tournamentScreen() != nullptr; }, kFrames * 20);
    fw::UIManager::i()->removeAllPopupScreens();
    return tournamentScreen();
}

std::shared_ptr<rt::DisplayObjectContainer> entryInfo(rooms::SpecialMenu& menu) {
    auto play = rooms::childContainer(menu.content(), "playMc");
    return rooms::childContainer(play, "info");
}

std::string textIn(const std::shared_ptr<rt::DisplayObjectContainer>& parent, const std::string& name) {
    auto field = parent ? parent->getChildByNameAs<rt::TextField>(name) : nullptr;
    return field ? field->text() : "<none>";
}

void click(rt::DisplayObject* target) {
    ASSERT_NE(target, nullptr);
    rt::MouseEvent e(rt::MouseEvent::CLICK);
    target->dispatchEvent(e);
}

// The social network knows Mae, a player of the game, and the next login is hers.
template <class Platform>
void scriptMaesLogin(Platform& platform) {
    apptest::scriptSocialLogin(platform, "7001", "Mae Social", "Mae");
}

TEST(TournamentMenuFlow, TheWebStripPagesTheRoomsItemsAndOpensTheirCollections) {
    apptest::StartupWorld w("tournament-strip", host("web"));
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    ASSERT_TRUE(w.runUntil([] { return lobby::MainMenu::hasBeenRendered(); }, 60));
    rooms::SpecialMenu* menu = openTheScreen(w);
    ASSERT_NE(menu, nullptr);
    rooms::CollectionStrip* strip = menu->entry()->collections();
    ASSERT_NE(strip, nullptr);
    ASSERT_EQ(strip->items().size(), 5u) << "the room's five trophies";
    auto info = entryInfo(*menu);
    EXPECT_EQ(textIn(info, "collectionsCount"), "0/5");

    // Five items three at a time: pages 0, 1 and 2, the arrows at the ends disabled.
    EXPECT_EQ(strip->page(), 0);
    EXPECT_EQ(strip->lastPage(), 2);
    rt::TestDriver driver(w.shell->stage());
    for (int k = 0; k < 4; ++k) click(info->getChildByName("rightBtn").get());
    EXPECT_EQ(strip->page(), 2) << "the right arrow stops on the last page";
    click(info->getChildByName("leftBtn").get());
    EXPECT_EQ(strip->page(), 1);

    // An owned item shows its count; one not owned goes grey.
    eco::Collections& collections = w.shell->summary()->collections().collections();
    collections.add(strip->items()[0].key);
    menu->entry()->updateInfo();
    info = entryInfo(*menu);
    EXPECT_EQ(strip->page(), 0) << "a redraw starts from the first page";
    EXPECT_EQ(textIn(info, "collectionsCount"), "1/5");
    w.loop.advanceMs(300);
    auto first = rooms::childContainer(info, "item_1");
    auto second = rooms::childContainer(info, "item_2");
    ASSERT_TRUE(first && second);
    auto count = rooms::childContainer(first, "countMc");
    ASSERT_NE(count, nullptr);
    EXPECT_TRUE(count->visible());
    EXPECT_EQ(textIn(count, "countTxt"), "1");
    EXPECT_FALSE(rooms::childContainer(second, "countMc")->visible());
    EXPECT_LT(second->colorTransform().redMultiplier, 1.0) << "not owned: grey";
    EXPECT_DOUBLE_EQ(first->colorTransform().redMultiplier, 1.0);
    w.loop.advanceFrames(kFrames);
    EXPECT_TRUE(driver.screenshot((w.folder / "tournament-strip.png").string()));

    // An item opens the player's collections at the tournament room (the
    // collections' tutorial done).
    w.shell->tutorialState()->setFlag("profileskip", true);
    click(first.get());
    std::shared_ptr<profile::Profile> profile;
    ASSERT_TRUE(w.runUntil([&] { return (profile = popupOf<profile::Profile>()) != nullptr; }, kFrames * 20));
    w.runUntil([&] { return profile->built(); }, kFrames * 40);
    EXPECT_EQ(profile->tab(), profile::Profile::Tab::Collections);
}

// While the collections tutorial is due, an item of the strip opens the
// profile with the tutorial's first hint over it.
TEST(TournamentMenuFlow, AStripItemBringsTheCollectionsTutorialWhileItIsDue) {
    apptest::StartupWorld w("tournament-strip-tutorial", host("web"));
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    ASSERT_TRUE(w.runUntil([] { return lobby::MainMenu::hasBeenRendered(); }, 60));
    rooms::SpecialMenu* menu = openTheScreen(w);
    ASSERT_NE(menu, nullptr);
    tutorial::TutorialState& state = *w.shell->tutorialState();
    state.setFlag("profileskip", false);
    ASSERT_TRUE(w.shell->collectionsTutorial() && w.shell->collectionsTutorial()->due());
    auto first = rooms::childContainer(entryInfo(*menu), "item_1");
    ASSERT_NE(first, nullptr);
    click(first.get());
    EXPECT_NE(popupOf<tutorial::TProfile>(), nullptr) << "the tutorial's hint over the profile";
    EXPECT_TRUE(state.profileTutorial());
    ASSERT_TRUE(w.runUntil([] { return popupOf<profile::Profile>() != nullptr; }, kFrames * 20));
}

// A screen that cannot be built tells the player so, and the lobby stays.
TEST(TournamentMenuFlow, AScreenWithoutItsArtIsToldToThePlayer) {
    apptest::StartupWorld w("tournament-no-art", host("web"));
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    ASSERT_TRUE(w.runUntil([] { return lobby::MainMenu::hasBeenRendered(); }, 60));
    fw::UIManager::i()->removeAllPopupScreens();
    // The library is held, but nothing of it can be made.
    fw::Assets::disposeLibrary(rooms::SpecialMenu::LIBRARY);
    rt::LoadRequest empty;
    empty.name = rooms::SpecialMenu::LIBRARY;
    fw::Assets::loads().hold(std::make_shared<rt::LoadItem>(empty));
    w.shell->tournament()->open();
    w.loop.advanceFrames(kFrames);
    EXPECT_EQ(tournamentScreen(), nullptr);
    EXPECT_TRUE(w.shell->inLobby());
    EXPECT_FALSE(bingo::Main::game()->loadingOverlay().showing()) << "the overlay goes with the failure";
    auto notice = popupOf<lobby::AssetFail>();
    ASSERT_NE(notice, nullptr) << "the missing art is told to the player";
    ASSERT_NE(notice->content(), nullptr);
    EXPECT_EQ(profile::textOf(notice->content().get(), "text"), "Error loading Tournament");
    fw::Assets::disposeLibrary(rooms::SpecialMenu::LIBRARY);
}

// Opened before its library is in (the web brings it with the deferred
// libraries): the library is fetched with its progress on the loading
// overlay, and the screen opens once, when it is in, however often it was
// asked for meanwhile.
TEST(TournamentMenuFlow, AScreenAskedForBeforeItsLibraryLoadsItWithItsProgress) {
    apptest::StartupWorld w("tournament-load-on-demand", host("web"));
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    ASSERT_TRUE(w.runUntil([] { return lobby::MainMenu::hasBeenRendered(); }, 60));
    fw::UIManager::i()->removeAllPopupScreens();
    fw::Assets::disposeLibrary(rooms::SpecialMenu::LIBRARY);
    w.shell->tournament()->open();
    w.shell->tournament()->open();
    bingo::LoadingOverlayHost& overlay = bingo::Main::game()->loadingOverlay();
    EXPECT_TRUE(overlay.showing()) << "the overlay shows while the library loads";
    std::vector<std::string> messages;
    int switches = 0;
    std::shared_ptr<fw::BaseUIScreen> last;
    ASSERT_TRUE(w.runUntil([&] {
        if (overlay.overlay()) {
            const std::string text = overlay.overlay()->message();
            if (!text.empty() && (messages.empty() || messages.back() != text)) messages.push_back(text);
        }
        if (fw::UIManager::i()->screen() != last) {
            last = fw::UIManager::i()->screen();
            if (tournamentScreen()) ++switches;
        }
        return tournamentScreen() != nullptr;
    }, kFrames * 40));
    ASSERT_FALSE(messages.empty()) << "the progress shows";
    const std::regex progress("Loading [0-9]{1,3}%");
    for (const std::string& m : messages) EXPECT_TRUE(std::regex_match(m, progress)) << m;
    EXPECT_NE(fw::Assets::getLibraryContent(rooms::SpecialMenu::LIBRARY), nullptr);
    w.loop.advanceFrames(kFrames);
    EXPECT_EQ(switches, 1) << "one screen for both requests";
    EXPECT_FALSE(overlay.showing());
    ASSERT_NE(tournamentScreen()->entry(), nullptr);
}

TEST(TournamentMenuFlow, APhoneHasItsOwnLayoutAndNoTopBar) {
    apptest::StartupWorld w("tournament-phone", host("android-phone"));
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    ASSERT_TRUE(w.runUntil([] { return lobby::MainMenu::hasBeenRendered(); }, 60));
    rooms::SpecialMenu* menu = openTheScreen(w);
    ASSERT_NE(menu, nullptr);
    w.loop.advanceFrames(kFrames);
    // The devices' copy: laid out for the 960 x 640 stage, five board rows,
    // no collection strip.
    EXPECT_GT(menu->content()->width(), 900);
    auto board = rooms::childContainer(menu->content(), "resultsMc");
    ASSERT_NE(board, nullptr);
    EXPECT_NE(board->getChildByName("item_5"), nullptr);
    EXPECT_EQ(board->getChildByName("item_6"), nullptr);
    EXPECT_EQ(menu->entry()->collections(), nullptr);
    EXPECT_EQ(entryInfo(*menu)->getChildByName("item_1"), nullptr);
    lobby::TopBar* bar = w.shell->topBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(!bar->content() || !bar->content()->stage()) << "the bar is off the phone's tournament screen";
    rt::TestDriver driver(w.shell->stage());
    EXPECT_TRUE(driver.screenshot((w.folder / "tournament-phone.png").string()));

    // Back in the lobby the bar comes back.
    ASSERT_TRUE(driver.click("mainMenuBtn")) << driver.lastError();
    ASSERT_TRUE(w.runUntil([&] { return w.shell->inLobby() && bar->content() && bar->content()->stage(); }, kFrames * 40));
}

TEST(TournamentMenuFlow, TheRankingsFileTheServicesDayScoreNotTheClients) {
    apptest::StartupWorld w("tournament-score", host("desktop"));
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    ASSERT_TRUE(w.runUntil([] { return lobby::MainMenu::hasBeenRendered(); }, 60));
    bingo::TournamentWiring* tournament = w.shell->tournament();
    const std::string player = tournament->services()->rankingId;
    ASSERT_FALSE(player.empty());
    // A client claiming a day of 50,000 coins without a round played.
    bool filed = false;
    bingo::VantorAPI::saveBingoScore(player, svc::kStoredCounterBias + 50000, "Lou", [&filed] { filed = true; });
    ASSERT_TRUE(w.runUntil([&] { return filed; }, kFrames * 10));
    std::vector<bingo::ScoreEntry> rows;
    bool answered = false;
    bingo::VantorAPI::loadBingoRankings(true, {}, 10, 0, false, [&](std::vector<bingo::ScoreEntry> r) {
        rows = std::move(r);
        answered = true;
    });
    ASSERT_TRUE(w.runUntil([&] { return answered; }, kFrames * 10));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].id, player);
    EXPECT_EQ(rows[0].score - svc::kStoredCounterBias, 0) << "the service ran no round of the player today";
}

} // namespace

namespace {

// A phone's device guest in the lobby opens today's board.
void openTheBoardAsAGuest(apptest::StartupWorld& w, rooms::SpecialMenu*& menu) {
    ASSERT_TRUE(w.reachLobby());
    ASSERT_TRUE(w.runUntil([] { return lobby::MainMenu::hasBeenRendered(); }, 60));
    ASSERT_TRUE(svc::Guest::isOpen());
    ASSERT_FALSE(w.shell->login().fbConneted());
    menu = openTheScreen(w);
    ASSERT_NE(menu, nullptr);
}

// A phone's device guest on today's board: the team tab offers the social
// network's connection in place of a team; a failed login gives the button
// back, a successful one makes the guest the social-network player.
TEST(TournamentMenuFlow, APhoneGuestConnectsFromTheBoardsTeamTab) {
    apptest::StartupWorld w("tournament-phone-connect", host("android-phone"));
    ASSERT_TRUE(w.start()) << w.error;
    rooms::SpecialMenu* menu = nullptr;
    openTheBoardAsAGuest(w, menu);
    if (::testing::Test::HasFatalFailure()) return;
    ASSERT_NE(menu->todayBoard(), nullptr);
    const std::shared_ptr<fw::Button> connect = menu->todayBoard()->connectButton();
    ASSERT_NE(connect, nullptr);
    auto board = rooms::childContainer(menu->content(), "resultsMc");
    auto panel = board->getChildByName("connectFb");
    auto tabs = board->getChildByName("tabs");
    ASSERT_TRUE(panel && tabs);
    EXPECT_FALSE(panel->visible()) << "the all tab shows first";
    click(tabs.get());
    EXPECT_TRUE(panel->visible()) << "the team tab offers the connection";
    click(tabs.get());
    EXPECT_FALSE(panel->visible());
    click(tabs.get());
    ASSERT_TRUE(panel->visible());

    // A failed login: the button comes back, the overlay goes, the guest stays.
    auto& platform = w.shell->platform();
    platform.socialExtension().scriptLogin(standin::LoginOutcome::Error);
    click(connect->clip());
    EXPECT_FALSE(connect->enabled()) << "one login at a time";
    ASSERT_TRUE(w.runUntil([&] { return connect->enabled(); }, kFrames * 20));
    EXPECT_FALSE(bingo::Main::game()->loadingOverlay().showing());
    EXPECT_TRUE(svc::Guest::isOpen());

    // Connected: the game goes on as the social-network player.
    scriptMaesLogin(platform);
    click(connect->clip());
    ASSERT_TRUE(w.runUntil([&] { return w.shell->login().connectionUserId() == "fb7001"; }, kFrames * 60));
    EXPECT_TRUE(w.shell->login().fbConneted());
    // The switch keeps the guest's figures for the merge and silences the game.
    EXPECT_TRUE(w.runUntil([] { return !svc::Save::i()->soundEnabled(); }, kFrames * 60));
    EXPECT_FALSE(svc::Save::i()->musicEnabled());
    EXPECT_EQ(w.shell->trackedFields("APP_SWITHOFF").value("object_set_off", ""), "MS");
}

// A device guest back on a later start never meets the sign-in popups; the
// board's connect button still reaches the social login, and a failed one
// gives the button back without leaving the loading overlay up.
TEST(TournamentMenuFlow, AReturningPhoneGuestConnectsFromTheBoardToo) {
    apptest::StartupWorld w("tournament-phone-return", host("android-phone"));
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    ASSERT_TRUE(w.shell->saveBeforeQuit(120));
    w.shell.reset();
    ASSERT_TRUE(w.start()) << w.error;
    rooms::SpecialMenu* menu = nullptr;
    openTheBoardAsAGuest(w, menu);
    if (::testing::Test::HasFatalFailure()) return;
    const std::shared_ptr<fw::Button> connect = menu->todayBoard()->connectButton();
    ASSERT_NE(connect, nullptr);
    auto board = rooms::childContainer(menu->content(), "resultsMc");
    click(board->getChildByName("tabs").get());

    auto& platform = w.shell->platform();
    platform.socialExtension().scriptLogin(standin::LoginOutcome::Error);
    click(connect->clip());
    ASSERT_TRUE(w.runUntil([&] { return connect->enabled(); }, kFrames * 20)) << "the button comes back";
    EXPECT_FALSE(bingo::Main::game()->loadingOverlay().showing());

    scriptMaesLogin(platform);
    click(connect->clip());
    ASSERT_TRUE(w.runUntil([&] { return w.shell->login().connectionUserId() == "fb7001"; }, kFrames * 60));
    EXPECT_TRUE(w.runUntil([] { return !svc::Save::i()->soundEnabled(); }, kFrames * 60));
    EXPECT_FALSE(svc::Save::i()->musicEnabled());
    // The game goes on as the social player in this run: the save and the
    // coins on the new connection, the guest merged, the overlay gone.
    ASSERT_TRUE(w.runUntil([] { return !bingo::Main::game()->loadingOverlay().showing(); }, kFrames * 120));
    EXPECT_FALSE(svc::UpSell::isMerging());
    EXPECT_FALSE(svc::Guest::upSell());
    EXPECT_EQ(w.shell->save()->client(), w.shell->login().client());
    EXPECT_EQ(w.shell->economy()->coinMirror().client(), w.shell->login().client());
    ASSERT_TRUE(w.coinsAnswered());
    EXPECT_EQ(w.vaultCoins(), w.shell->economy()->coins());
    EXPECT_EQ(w.shell->tournament()->services()->rankingId, "fb7001") << "the day's score is filed under the new player";
    // The open board no longer offers the connection to the player it now shows.
    click(board->getChildByName("tabs").get());
    click(board->getChildByName("tabs").get());
    const auto panel = rooms::childContainer(board, "connectFb");
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->visible()) << "the team tab of a connected player";
}

} // namespace

namespace {

// The board takes the bar's room-type, slot and offer buttons off; the
// lobby it leads back to has its Slots button on the bar again.
TEST(TournamentMenuFlow, TheLobbyAfterTheBoardHasItsSlotsButtonBack) {
    apptest::StartupWorld w("tournament-slots-back", host("web"));
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    ASSERT_TRUE(w.runUntil([] { return lobby::MainMenu::hasBeenRendered(); }, kFrames * 4));
    rt::TestDriver driver(w.shell->stage());
    const auto slotsOnBar = [&] {
        auto slots = driver.find("slots_btn");
        return slots && slots->stage() && slots->visible();
    };
    ASSERT_TRUE(w.runUntil(slotsOnBar, kFrames * 4)) << "the lobby's bar has its Slots button";
    ASSERT_NE(openTheScreen(w), nullptr);
    EXPECT_FALSE(slotsOnBar()) << "the board shows the bar without it";
    fw::UIManager::i()->switchScreen(fw::UIManager::i()->defaultMainMenu);
    ASSERT_TRUE(w.runUntil([] { return apptest::screenName() == "MainMenu" && lobby::MainMenu::hasBeenRendered(); },
                           kFrames * 20));
    EXPECT_TRUE(w.runUntil(slotsOnBar, kFrames * 4)) << "back in the lobby, the Slots button is on the bar again";
}

} // namespace
