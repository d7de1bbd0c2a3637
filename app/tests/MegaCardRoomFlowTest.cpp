// The mega card's screen in the running game: a player above the mega
// card's level plays a classic round, goes back to the lobby and presses
// the mega card's door among the special rooms. The screen shows the
// numbers the round's accepted daubs marked, their count, the card's number
// and its reward; the tutorial is offered once, and the close button goes
// back to the lobby.
#include <gtest/gtest.h>

#include <algorithm>

#include "RoundPlay.h"
#include "StartupWorld.h"
#include "app/room/RoomLink.h"
#include "app/summary/ShellSummary.h"
#include "economy/popups/LevelUp.h"
#include "framework/dev/Dev.h"
#include "lobby/MainMenu.h"
#include "lobby/TopBar.h"
#include "rooms/megacard/MegaCardRoom.h"
#include "round/cards/FourCards.h"
#include "runtime/display/Event.h"
#include "runtime/display/TextField.h"
#include "runtime/testdriver/TestDriver.h"
#include "standins/hostfacts/HostProfile.h"
#include "tutorial/Hints.h"

namespace {

using apptest::popupOf;
using apptest::screenName;

constexpr int kFrames = 24;

bingo::ShellOptions options(const std::string& profileName) {
    return apptest::slowBotsOptions(profileName, "u3", 20270102);
}

rooms::MegaCardRoom* megaScreen() { return dynamic_cast<rooms::MegaCardRoom*>(fw::UIManager::i()->screen().get()); }

std::string textOf(rooms::MegaCardRoom& screen, const std::string& name) {
    auto field = screen.content() ? screen.content()->getChildByNameAs<rt::TextField>(name) : nullptr;
    return field ? field->text() : std::string("<no ") + name + ">";
}

bool markShown(rooms::MegaCardRoom& screen, int n) {
    auto mark = screen.content()->getChildByName("daub_" + std::to_string(n));
    return mark && mark->visible();
}

// The lobby's special carousel turned to the mega card's door, then its play button.
void pressTheMegaCardDoor(apptest::StartupWorld& w) {
    auto menu = std::dynamic_pointer_cast<lobby::MainMenu>(fw::UIManager::i()->screen());
    ASSERT_NE(menu, nullptr);
    menu->updateRooms(true);
    rt::MouseEvent click(rt::MouseEvent::CLICK);
    for (int turn = 0; turn < 20 && menu->centreRoom() != rooms::MegaCardNew::MEGACARD_ROOM_ID; ++turn) {
        ASSERT_TRUE(w.runUntil([&] { return menu->canChangeDoor(); }, 24));
        menu->rightArrow()->clip()->dispatchEvent(click);
    }
    ASSERT_EQ(menu->centreRoom(), rooms::MegaCardNew::MEGACARD_ROOM_ID) << "the mega card's door is on the carousel";
    ASSERT_TRUE(w.runUntil([&] { return menu->canChangeDoor(); }, 24));
    menu->entry()->playButton()->clip()->dispatchEvent(click);
    ASSERT_TRUE(w.runUntil([] { return megaScreen() && megaScreen()->built(); }, kFrames * 10)) << screenName();
}

// One classic round from the lobby's centre door: every called number on
// the cards daubed, ready cards claimed, then back to the lobby.
void playClassicRound(apptest::StartupWorld& w) {
    rt::TestDriver driver(w.shell->stage());
    std::string type;
    apptest::playToSummary(w, driver, [&type](bingo::round::BingoWorld& world) { type = world.room().type; });
    ASSERT_EQ(type, "classic");
    apptest::summaryToLobby(w);
}

TEST(MegaCardRoomFlow, TheLobbysDoorShowsTheDaubsOfTheLastClassicRound) {
    apptest::StartupWorld w("megacard-room-web", options("web"));
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_NO_FATAL_FAILURE(apptest::reachTheRenderedLobbyWithTickets(w));
    // Level 4 starts at 300 xp: the mega card counts from here on.
    w.giveXp(300);
    rooms::MegaCardNew& mega = w.shell->summary()->megaCard();
    ASSERT_TRUE(mega.unlock());
    ASSERT_TRUE(mega.currentDaubs().empty());

    playClassicRound(w);
    const std::vector<int> daubed = mega.currentDaubs();
    ASSERT_FALSE(daubed.empty()) << "the round's accepted daubs marked the mega card";
    ASSERT_LT(daubed.size(), 75u);

    // The returning player of the test world has seen every first visit: this
    // one has not seen the mega card's yet.
    w.shell->tutorialState()->setFlag("megacard", false);
    const bool tutorialBefore = w.shell->tutorialState()->hasPlayedMegaCard();
    lobby::TopBar* bar = w.shell->topBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->onBar("specialRooms") && bar->onBar("jewelRooms") && bar->part("buttonBar")->visible());
    pressTheMegaCardDoor(w);
    // The door takes the bar's room-kind buttons and its button bar away: they would lie over the card.
    EXPECT_FALSE(bar->onBar("specialRooms"));
    EXPECT_FALSE(bar->onBar("jewelRooms"));
    EXPECT_FALSE(bar->part("buttonBar")->visible());
    rooms::MegaCardRoom& screen = *megaScreen();
    EXPECT_EQ(screen.marks(), daubed);
    for (int n = 1; n <= 75; ++n)
        EXPECT_EQ(markShown(screen, n), std::count(daubed.begin(), daubed.end(), n) == 1) << "daub_" << n;
    EXPECT_EQ(textOf(screen, "completedTxt"), std::to_string(daubed.size()) + "/75");
    EXPECT_EQ(textOf(screen, "number_txt"), "1");
    EXPECT_EQ(textOf(screen, "forItem_txt").find("Mega Card for "), 0u) << textOf(screen, "forItem_txt");
    EXPECT_EQ(textOf(screen, "forItem_txt").find("$X"), std::string::npos) << "the item's name replaces the placeholder";
    EXPECT_FALSE(screen.content()->getChildByName("allCompleteMc")->visible());
    EXPECT_FALSE(tutorialBefore);
    EXPECT_TRUE(w.shell->tutorialState()->hasPlayedMegaCard()) << "the tutorial is offered on the first visit";
    auto hint = popupOf<tutorial::TMegaCard>();
    ASSERT_NE(hint, nullptr) << "the hint shows over the first visit";
    EXPECT_EQ(screen.tutorialPopup(), hint);
    rt::TestDriver driver(w.shell->stage());
    EXPECT_TRUE(driver.screenshot((w.folder / "megacard-web.png").string()));

    // The profile button opens the profile on the mega card's collections
    // and takes the hint away.
    rt::MouseEvent click(rt::MouseEvent::CLICK);
    screen.content()->getChildByName("profileBtn")->dispatchEvent(click);
    EXPECT_NE(screen.profilePopup(), nullptr);
    EXPECT_EQ(popupOf<tutorial::TMegaCard>(), nullptr);
    EXPECT_FALSE(w.shell->tutorialState()->flags.isShowingTutorial);

    // The close button leaves for the lobby; the screen is gone with its profile.
    screen.content()->getChildByName("closeBtn")->dispatchEvent(click);
    ASSERT_TRUE(w.runUntil([] { return screenName() == "MainMenu"; }, kFrames * 40)) << screenName();
    EXPECT_EQ(megaScreen(), nullptr);
    // Back in the lobby, the bar has its buttons again.
    lobby::TopBar* lobbyBar = w.shell->topBar();
    ASSERT_NE(lobbyBar, nullptr);
    EXPECT_TRUE(lobbyBar->onBar("specialRooms") && lobbyBar->onBar("jewelRooms"));
    EXPECT_TRUE(lobbyBar->part("buttonBar")->visible());
}

// The finished sequence on a phone: the overlay over the full last card,
// the card count of the sequence, no reward; the tutorial not offered twice.
TEST(MegaCardRoomFlow, TheFinishedSequenceOnAPhone) {
    apptest::StartupWorld w("megacard-room-phone", options("ios-phone"));
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    ASSERT_TRUE(w.runUntil([] { return lobby::MainMenu::hasBeenRendered(); }, 48));
    w.giveXp(300);
    rooms::MegaCardNew& mega = w.shell->summary()->megaCard();
    mega.setLastMegaCard(rooms::MegaCardNew::TOTAL_MCARDS - 1);
    mega.setPart1(0xFFFFFFFFu);
    mega.setPart2(0xFFFFFFFFu);
    mega.setPart3(0x7FFu);
    mega.addItemReward();
    ASSERT_TRUE(mega.completeAllItems());
    w.shell->tutorialState()->setFlag("megacard", true);

    w.shell->megaCardRoom()->open();
    ASSERT_TRUE(w.runUntil([] { return megaScreen() && megaScreen()->built(); }, kFrames * 10)) << screenName();
    rooms::MegaCardRoom& screen = *megaScreen();
    EXPECT_TRUE(screen.content()->getChildByName("allCompleteMc")->visible());
    EXPECT_EQ(textOf(screen, "number_txt"), "18");
    EXPECT_EQ(textOf(screen, "completedTxt"), "75/75");
    for (int n = 1; n <= 75; ++n) EXPECT_TRUE(markShown(screen, n)) << n;
    EXPECT_EQ(textOf(screen, "forItem_txt"), "") << "no reward once the sequence is done";
    EXPECT_EQ(screen.tutorialPopup(), nullptr);
    EXPECT_EQ(popupOf<tutorial::TMegaCard>(), nullptr) << "no hint on a later visit";
    rt::TestDriver driver(w.shell->stage());
    EXPECT_TRUE(driver.screenshot((w.folder / "megacard-phone.png").string()));
}

// The marks the screen shows for the three bit sets of the progress: bit k
// of the first set is number k + 1, of the second k + 33, of the third k + 65.
TEST(MegaCardRoomFlow, TheMarksFollowTheThreeBitSets) {
    apptest::StartupWorld w("megacard-room-bits", options("web"));
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    ASSERT_TRUE(w.runUntil([] { return lobby::MainMenu::hasBeenRendered(); }, 48));
    rooms::MegaCardNew& mega = w.shell->summary()->megaCard();
    struct Case {
        std::uint32_t part1, part2, part3;
        std::vector<int> shown;
    };
    const Case cases[] = {
        {0, 0, 0, {}},
        {0x1u, 0, 0, {1}},
        {0x80000000u, 0x1u, 0, {32, 33}},
        {0, 0x80000000u, 0x1u, {64, 65}},
        {0, 0, 0x400u, {75}},
        {0x5u, 0x2u, 0x401u, {1, 3, 34, 65, 75}},
        // Bits above number 75 in the third set mark nothing.
        {0, 0, 0xFFFFF800u, {}},
    };
    for (const Case& c : cases) {
        mega.setPart1(c.part1);
        mega.setPart2(c.part2);
        mega.setPart3(c.part3);
        // The screen reads the progress when it is built: each case opens it anew.
        w.shell->megaCardRoom()->open();
        const auto opened = w.shell->megaCardRoom()->shown();
        ASSERT_NE(opened, nullptr);
        ASSERT_TRUE(w.runUntil([&] { return megaScreen() == opened.get(); }, kFrames * 10)) << screenName();
        rooms::MegaCardRoom& screen = *opened;
        EXPECT_EQ(screen.marks(), c.shown);
        for (int n = 1; n <= 75; ++n)
            EXPECT_EQ(markShown(screen, n), std::count(c.shown.begin(), c.shown.end(), n) == 1) << "daub_" << n;
        EXPECT_EQ(textOf(screen, "completedTxt"), std::to_string(c.shown.size()) + "/75");
    }
}

} // namespace
