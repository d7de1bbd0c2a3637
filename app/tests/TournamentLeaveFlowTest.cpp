// The tournament room from the lobby: its door loads the room's background
// before the tournament menu, and leaving a round once it has started keeps
// today's round with a score of 0 in the player save.
#include <gtest/gtest.h>

#include <algorithm>

#include "StartupWorld.h"
#include "app/Main.h"
#include "app/room/RoomLink.h"
#include "app/specialrooms/TournamentBackground.h"
#include "content/Rooms.h"
#include "framework/dev/Dev.h"
#include "lobby/MainMenu.h"
#include "lobby/TopBar.h"
#include "rooms/tournament/Tournament.h"
#include "round/world/BingoWorld.h"
#include "runtime/display/Event.h"
#include "runtime/testdriver/TestDriver.h"
#include "service/Save.h"

namespace {

bool screenIs(const char* name) {
    return fw::UIManager::i()->screen() && std::string(fw::UIManager::i()->screen()->className()) == name;
}

// Enters the tournament room as its screen's play button does (a player
// whose level opens it), buys two cards and waits for the round to start.
void startTournamentRound(apptest::StartupWorld& w, bingo::RoomLink& link) {
    w.reachLevelOf(101);
    link.entry().playRoom(101);
    ASSERT_TRUE(w.runUntil([&] { return !link.entry().loadingGame(); }, 4000));
    ASSERT_TRUE(w.runUntil([] { return screenIs("GameUIDummy"); }, 200));
    auto* world = link.world();
    ASSERT_NE(world, nullptr);
    w.giveTickets(50);
    rt::TestDriver driver(w.shell->stage());
    ASSERT_TRUE(w.runUntil([&] { return driver.find("buy_2") && driver.click("buy_2"); }, 600)) << driver.lastError();
    ASSERT_TRUE(w.runUntil([&] { return world->boughtCards() == 2; }, 240));
    ASSERT_TRUE(w.runUntil([&] { return world->gameStarted(); }, 24 * 120));
}

TEST(TournamentLeave, AStartedRoundLeftIsStoredWithZero) {
    apptest::StartupWorld w("tournament-leave");
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    ASSERT_TRUE(w.runUntil([] { return lobby::MainMenu::hasBeenRendered(); }, 48));
    auto* link = w.shell->roomLink();
    ASSERT_NE(link, nullptr);
    svc::Save* save = svc::Save::i();
    ASSERT_NE(save, nullptr);
    rooms::Tournament tournament(*save);
    const int round = tournament.currentRound();
    ASSERT_EQ(tournament.getTodayRounds(round), 0) << "nothing stored yet";
    const auto before = save->attribute("tournament");
    ASSERT_FALSE(before.contains(tournament.todayKey()) && before[tournament.todayKey()].contains("round_" + std::to_string(round)));

    startTournamentRound(w, *link);
    if (::testing::Test::HasFatalFailure()) return;

    lobby::TopBar* bar = w.shell->topBar();
    ASSERT_NE(bar, nullptr);
    bar->openSettings();
    auto home = bar->part("topSettings.settingsBox.homeBtn");
    ASSERT_NE(home, nullptr);
    rt::MouseEvent press(rt::MouseEvent::CLICK);
    home->dispatchEvent(press);
    ASSERT_TRUE(w.runUntil([] { return screenIs("MainMenu"); }, 400)) << "back in the lobby";

    rooms::Tournament after(*svc::Save::i());
    EXPECT_EQ(after.getTodayRounds(after.currentRound()), 0);
    const auto record = svc::Save::i()->attribute("tournament");
    ASSERT_TRUE(record.contains(after.todayKey()) && record[after.todayKey()].contains("round_" + std::to_string(after.currentRound())))
        << record.dump();
}

// A round that starts in the tournament room with cards counts in the day:
// the round number rises once and the day's rounds are ready again one day
// after today's start, both in the player save.
TEST(TournamentRound, AStartedRoundAdvancesTheDayInTheSave) {
    apptest::StartupWorld w("tournament-round");
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    ASSERT_TRUE(w.runUntil([] { return lobby::MainMenu::hasBeenRendered(); }, 48));
    auto* link = w.shell->roomLink();
    ASSERT_NE(link, nullptr);
    ASSERT_NE(svc::Save::i(), nullptr);
    const rooms::Tournament before(*svc::Save::i());
    const int round = before.currentRound();
    const std::int64_t today = before.todayTime();

    startTournamentRound(w, *link);
    if (::testing::Test::HasFatalFailure()) return;
    w.loop.advanceFrames(24);

    const rooms::Tournament after(*svc::Save::i());
    EXPECT_EQ(after.currentRound(), round + 1) << svc::Save::i()->attribute("tournament").dump();
    EXPECT_EQ(after.tomorrowTime(), today + 86400);
    // The desktop host is served as an Android device, which also counts
    // every tournament round it starts.
    EXPECT_EQ(after.countOfRounds(), 1);
}

} // namespace

namespace {

// The tournament door: the room's background loads behind the overlay, then
// the tournament screen opens and the picture stands behind the screens; a rooms document naming a picture that is not there
// still leads on, without a picture.
TEST(TournamentDoorFlow, TheBackgroundLoadsBehindTheOverlayThenTheMenuIsAskedFor) {
    struct Case {
        const char* name;
        const char* bg;
        bool picture;
    };
    for (const Case c : {Case{"loaded", nullptr, true}, Case{"missing", "no_such_room.jpg", false},
                         Case{"outside", "../../etc/passwd", false}}) {
        SCOPED_TRACE(c.name);
        apptest::StartupWorld w(std::string("tournament-door-") + c.name);
        ASSERT_TRUE(w.start()) << w.error;
        ASSERT_TRUE(w.reachLobby());
        ASSERT_TRUE(w.runUntil([] { return lobby::MainMenu::hasBeenRendered(); }, 48));
        auto menu = std::dynamic_pointer_cast<lobby::MainMenu>(fw::UIManager::i()->screen());
        ASSERT_NE(menu, nullptr);
        auto* catalogue = const_cast<content::Rooms*>(w.shell->catalogue());
        ASSERT_NE(catalogue, nullptr);
        if (c.bg) {
            rt::XmlNode room = catalogue->room(101);
            ASSERT_TRUE(room);
            room.setAttribute("bg", c.bg);
        }
        ASSERT_EQ(catalogue->specialRoomsData().count(101), 1u);
        w.reachLevelOf(101);
        content::RoomData door = catalogue->specialRoomsData().at(101);
        menu->entry()->updateInfo(door, 0, true);
        ASSERT_TRUE(menu->entry()->unlocked());
        auto* game = bingo::Main::game();
        ASSERT_NE(game, nullptr);
        const int before = game->bgContainer()->numChildren();
        const auto shownBefore = before > 0 ? game->bgContainer()->getChildAt(0) : nullptr;
        fw::Dev::reset();
        menu->entry()->play();
        // A name that is not a plain file name is not even asked for.
        EXPECT_EQ(game->loadingOverlay().showing(), std::string(c.name) != "outside");
        ASSERT_TRUE(w.runUntil([&] { return !game->loadingOverlay().showing(); }, 600));
        EXPECT_TRUE(w.runUntil([] { return screenIs("SpecialMenu"); }, 240)) << "the tournament screen opens";
        if (c.picture) {
            ASSERT_EQ(game->bgContainer()->numChildren(), 1);
            EXPECT_NE(game->bgContainer()->getChildAt(0), shownBefore) << "the room's picture replaced what was shown";
        } else {
            EXPECT_EQ(game->bgContainer()->numChildren(), before) << "the background stays as it was";
        }
    }
}

// The picture's folder by device kind; a name from the rooms document that
// would leave the folder gives no path, so nothing outside it is read.
TEST(TournamentBackgroundPath, FolderByDeviceAndConfinedNames) {
    struct Case {
        const char* bg;
        bool mobile, retinaIpad, iphone5;
        const char* path;
    } cases[] = {
        {"gold_room.jpg", false, false, false, "content/world/background_rooms/gold_room.jpg"},
        {"gold_room.jpg", false, true, true, "content/world/background_rooms/gold_room.jpg"},
        {"gold_room.jpg", true, false, false, "content/world/background_rooms_mobile/gold_room.jpg"},
        {"gold_room.jpg", true, true, false, "content/world/background_rooms_Ipad/gold_room.jpg"},
        {"gold_room.jpg", true, false, true, "content/world/background_rooms_Iphone5/gold_room.jpg"},
        {"", false, false, false, ""},
        {"..", true, false, false, ""},
        {"../../save.json", false, false, false, ""},
        {"sub/gold_room.jpg", true, false, false, ""},
        {"..\\gold_room.jpg", false, false, false, ""},
        {"gold\nroom.jpg", false, false, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bg);
        EXPECT_EQ(bingo::tournamentBackgroundPath(c.bg, c.mobile, c.retinaIpad, c.iphone5), c.path);
    }
}

} // namespace
