// The tournament screen's parts beside its rounds, from the app's own
// wiring: the web's strip of the room's collection items, the phone's own
// layout without the top bar, and the day score the rankings file, which is
// the one the game service counted, whatever number the client sends.
#include <gtest/gtest.h>

#include "StartupWorld.h"
#include "app/TournamentWiring.h"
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
#include "standins/hostfacts/HostProfile.h"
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
    fw::Assets::disposeLibrary(rooms::SpecialMenu::LIBRARY);
    w.shell->tournament()->open();
    w.loop.advanceFrames(kFrames);
    EXPECT_EQ(tournamentScreen(), nullptr);
    EXPECT_TRUE(w.shell->inLobby());
    auto notice = popupOf<lobby::AssetFail>();
    ASSERT_NE(notice, nullptr) << "the missing art is told to the player";
    ASSERT_NE(notice->content(), nullptr);
    EXPECT_EQ(profile::textOf(notice->content().get(), "text"), "Error loading Tournament");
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
