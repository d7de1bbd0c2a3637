// The summary's chain in the running game, after a round won from the
// lobby: what the round earned flies in over the play world, and the chain
// waits for it to land before it goes on to the lobby; in the tournament
// room the chain offers the day's next round on a new in-game screen, whose
// purchase panel counts the rounds left; and a web guest is asked to make
// an account once a round's chain has ended.
#include <gtest/gtest.h>

#include <algorithm>

#include "RoundPlay.h"
#include "StartupWorld.h"
#include "app/Bingo.h"
#include "app/Main.h"
#include "app/room/RoomLink.h"
#include "app/summary/ShellSummary.h"
#include "economy/popups/LevelUp.h"
#include "economy/popups/UnlockAchievement.h"
#include "lobby/MainMenu.h"
#include "rooms/tournament/Tournament.h"
#include "round/cards/GettingReward.h"
#include "round/controls/BuyCardPanel.h"
#include "round/controls/ProfileBox.h"
#include "lobby/TopBar.h"
#include "lobby/TopBarText.h"
#include "runtime/display/TextField.h"
#include "service/GuestPopups.h"
#include "service/Save.h"
#include "runtime/display/Event.h"
#include "runtime/display/MovieClip.h"
#include "runtime/testdriver/TestDriver.h"

namespace {

using apptest::kRoundFrames;
using apptest::popupOf;
using apptest::screenName;
using bingo::round::BingoWorld;
using bingo::round::GettingReward;
using eco::summary::GameResume;

// The world started, in its rendered lobby, with tickets for a round.
void startInTheLobbyWithTickets(apptest::StartupWorld& w) {
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_NO_FATAL_FAILURE(apptest::reachTheRenderedLobbyWithTickets(w));
}

class SummaryChainFlow : public ::testing::TestWithParam<const char*> {};

// What a counter of the top bar shows ("" without it).
std::string barText(apptest::StartupWorld& w, const char* path) {
    lobby::TopBar* bar = w.shell->topBar();
    auto field = bar ? std::dynamic_pointer_cast<rt::TextField>(bar->part(path)) : nullptr;
    return field ? field->text() : std::string();
}

TEST_P(SummaryChainFlow, TheWinningsFlyInOverThePlayWorldBeforeTheChainGoesOn) {
    const std::string profile = GetParam();
    apptest::StartupWorld w("fly-in-" + profile, apptest::slowBotsOptions(profile, "u-fly-in", 20270102));
    ASSERT_NO_FATAL_FAILURE(startInTheLobbyWithTickets(w));
    rt::TestDriver driver(w.shell->stage());
    ASSERT_NO_FATAL_FAILURE(apptest::playToSummary(w, driver, {}));
    bingo::ShellSummary* summaries = w.shell->summary();
    GameResume* summary = summaries->current();
    BingoWorld* world = w.shell->roomLink()->world();
    ASSERT_NE(world, nullptr);
    ASSERT_GT(world->compensation().money, 0) << "a won round pays coins";
    ASSERT_TRUE(w.runUntil([&] { return summary->buttonsEnabled(); }, kRoundFrames * 60));
    EXPECT_EQ(summaries->flyIn(), nullptr) << "nothing flies in before the chain starts";
    // The counters show what the player held before the round's credits
    // until the fly-in lands with them.
    const std::string coinsBefore = barText(w, "moneyBar.textCoin"), xpBefore = barText(w, "xpBar.textXp");
    ASSERT_FALSE(coinsBefore.empty());
    ASSERT_FALSE(xpBefore.empty());
    EXPECT_NE(coinsBefore, lobby::counterText(w.shell->economy()->coins())) << "the coins credited are not shown yet";
    // A phone's purchase panel shows them in its profile box as well.
    bingo::round::ProfileBox* box = world->profileBox();
    EXPECT_EQ(box != nullptr, profile != "web");
    auto boxCoins = box ? apptest::findText(box->content(), "textCoin") : nullptr;
    const std::string boxBefore = boxCoins ? boxCoins->text() : "";
    if (box) {
        ASSERT_NE(boxCoins, nullptr);
        EXPECT_NE(boxBefore, bingo::round::ProfileBox::balance(w.shell->economy()->coins()));
    }

    summary->press(GameResume::Button::BackToLobby);
    ASSERT_TRUE(w.runUntil([&] { return summaries->flyIn() != nullptr; }, kRoundFrames * 5));
    const GettingReward* flyIn = summaries->flyIn();
    ASSERT_NE(flyIn->content(), nullptr) << "the fly-in's art is in the ui library";
    EXPECT_EQ(flyIn->content()->parent(), world->content().get()) << "it plays over the play world";
    EXPECT_NE(flyIn->content()->getChildByName(GettingReward::COIN), nullptr) << "the coins earned fly in";
    // The chain waits: the fly-in is still in flight, the room still on show.
    ASSERT_TRUE(w.runUntil([frames = 0]() mutable { return ++frames > 3; }, 5));
    EXPECT_FALSE(flyIn->finished());
    EXPECT_EQ(popupOf<eco::LevelUp>(), nullptr);
    EXPECT_EQ(screenName(), "GameUIDummy");
    EXPECT_EQ(barText(w, "moneyBar.textCoin"), coinsBefore) << "in flight, the coins are not in yet";
    EXPECT_EQ(barText(w, "xpBar.textXp"), xpBefore) << "in flight, the XP is not in yet";
    if (boxCoins) {
        EXPECT_EQ(boxCoins->text(), boxBefore) << "nor in the box";
    }

    ASSERT_TRUE(w.runUntil([&] { return flyIn->finished(); }, kRoundFrames * 10));
    EXPECT_EQ(flyIn->content()->parent(), nullptr) << "a landed fly-in is taken off the play world";
    EXPECT_EQ(barText(w, "moneyBar.textCoin"), lobby::counterText(w.shell->economy()->coins()))
        << "landed, the counters show the coins";
    EXPECT_NE(barText(w, "xpBar.textXp"), xpBefore) << "and the XP earned";
    if (box) {
        EXPECT_EQ(boxCoins->text(), bingo::round::ProfileBox::balance(w.shell->economy()->coins())) << "the box's coins";
        auto level = apptest::findText(box->content(), "textLevel");
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(level->text(), std::to_string(w.shell->economy()->level())) << "and level";
    }
    ASSERT_TRUE(w.runUntil([] {
        if (auto levelUp = popupOf<eco::LevelUp>()) levelUp->skip();
        if (auto unlocked = popupOf<eco::UnlockAchievement>()) unlocked->closePage();
        return screenName() == "MainMenu" && lobby::MainMenu::hasBeenRendered();
    }, kRoundFrames * 40)) << "the chain goes on to the lobby once it has landed; on " << screenName();
}

// The purchase panel's line of the tournament rounds left ("" without one on show).
std::string roundsLeftLine(BingoWorld& world) {
    bingo::round::BuyCardPanel* panel = world.purchasePanel();
    auto field = panel ? apptest::findText(panel->content(), "tournamentTxt") : nullptr;
    return field ? field->text() : std::string();
}

TEST_P(SummaryChainFlow, ATournamentRoundsSummaryOffersTheNextRoundOnANewInGameScreen) {
    const std::string profile = GetParam();
    apptest::StartupWorld w("next-round-" + profile, apptest::slowBotsOptions(profile, "u-next-round", 20270103));
    ASSERT_NO_FATAL_FAILURE(startInTheLobbyWithTickets(w));
    const rooms::Tournament day(*svc::Save::i());
    const int rounds = day.roundsRemaining();
    ASSERT_GT(rounds, 1) << "a day has more than one round";
    rt::TestDriver driver(w.shell->stage());
    bool panelCounted = false;
    ASSERT_NO_FATAL_FAILURE(apptest::playToSummary(w, driver, [&](BingoWorld& world) {
        if (!panelCounted) {
            const std::string line = roundsLeftLine(world);
            ASSERT_FALSE(line.empty()) << "the tournament room's panel has its line of rounds left";
            EXPECT_EQ(line.back(), static_cast<char>('0' + rounds)) << line;
            panelCounted = true;
        }
    }, rooms::Tournament::ROOM_ID));
    EXPECT_TRUE(panelCounted);
    BingoWorld* world = w.shell->roomLink()->world();
    ASSERT_NE(world, nullptr);
    const void* screenOfTheRound = fw::UIManager::i()->screen().get();
    GameResume* summary = w.shell->summary()->current();
    EXPECT_TRUE(world->winners().isWinner());
    // As if the round had placed an item on a card: the flag goes with the summary.
    world->collectibles().hasCollectible = true;
    ASSERT_TRUE(w.runUntil([&] { return summary->buttonsEnabled(); }, kRoundFrames * 60));
    summary->press(GameResume::Button::Continue);
    // A round that placed a collection item shows it on the way.
    ASSERT_TRUE(w.runUntil([&] {
        if (auto unlocked = popupOf<eco::UnlockAchievement>()) unlocked->closePage();
        if (auto levelUp = popupOf<eco::LevelUp>()) levelUp->skip();
        if (auto unlocked = popupOf<eco::UnlockAchievement>()) unlocked->closePage();
        return w.shell->summary()->current() == nullptr && fw::UIManager::i()->newScreen() == nullptr;
    }, kRoundFrames * 60));
    EXPECT_EQ(screenName(), "GameUIDummy") << "the player stays in the room";
    EXPECT_NE(fw::UIManager::i()->screen().get(), screenOfTheRound) << "on a new in-game screen";
    ASSERT_EQ(w.shell->roomLink()->world(), world);
    const std::string line = roundsLeftLine(*world);
    ASSERT_FALSE(line.empty());
    EXPECT_EQ(line.back(), static_cast<char>('0' + rooms::Tournament(*svc::Save::i()).roundsRemaining())) << line;
    EXPECT_EQ(rooms::Tournament(*svc::Save::i()).roundsRemaining(), rounds - 1) << "the round counted";
    EXPECT_FALSE(world->winners().isWinner()) << "the chain clears the winner's flag";
    EXPECT_FALSE(world->collectibles().hasCollectible);
}

// A room that runs with reduced waiting moves the player on once a long
// round is over: as the chain starts the room's connection closes under the
// loading overlay, with no lost-connection popup, and the same room is
// joined again, where the next round's cards can be bought.
TEST_P(SummaryChainFlow, AReducedWaitRoomIsJoinedAgainAsTheChainStarts) {
    const std::string profile = GetParam();
    apptest::StartupWorld w("rejoin-" + profile, apptest::slowBotsOptions(profile, "u-rejoin", 20270105));
    ASSERT_NO_FATAL_FAILURE(startInTheLobbyWithTickets(w));
    rt::TestDriver driver(w.shell->stage());
    std::size_t balls = 0;
    ASSERT_NO_FATAL_FAILURE(apptest::playToSummary(w, driver, [&](BingoWorld& played) {
        balls = std::max(balls, played.allBalls().size());
    }));
    bingo::RoomLink* link = w.shell->roomLink();
    bingo::round::Room& room = link->room();
    BingoWorld* world = link->world();
    ASSERT_NE(world, nullptr);
    ASSERT_TRUE(room.roomReduce) << "the app's rooms choose their instance with reduced waiting";
    ASSERT_GE(balls, 5u) << "a bingo takes five balls at least";
    ASSERT_TRUE(room.connected());
    const int roomId = room.roomId;
    GameResume* summary = w.shell->summary()->current();
    ASSERT_TRUE(w.runUntil([&] { return summary->buttonsEnabled(); }, kRoundFrames * 60));

    summary->press(GameResume::Button::Continue);
    EXPECT_FALSE(room.connected()) << "the connection of the round is closed";
    EXPECT_TRUE(bingo::Main::game()->loadingOverlay().showing()) << "under the loading overlay";
    ASSERT_TRUE(w.runUntil([&] {
        if (auto levelUp = popupOf<eco::LevelUp>()) levelUp->skip();
        if (auto unlocked = popupOf<eco::UnlockAchievement>()) unlocked->closePage();
        return room.connected() && w.shell->summary()->current() == nullptr;
    }, kRoundFrames * 60));
    EXPECT_EQ(room.roomId, roomId) << "the same room, joined again";
    EXPECT_EQ(link->lostConnection(), nullptr) << "no lost-connection popup";
    EXPECT_FALSE(bingo::Main::game()->loadingOverlay().showing()) << "the join takes the overlay off";
    EXPECT_EQ(screenName(), "GameUIDummy") << "the player stays in the room";
    ASSERT_EQ(link->world(), world);
    const auto tickets = w.shell->economy()->ticketCounter().tickets();
    ASSERT_TRUE(w.runUntil([&] { return driver.find("buy_2") && driver.click("buy_2"); }, 600)) << driver.lastError();
    EXPECT_TRUE(w.runUntil([&] { return w.shell->economy()->ticketCounter().tickets() < tickets; }, kRoundFrames * 60))
        << "the new instance sells the next round's cards";
}

// Back to the lobby from such a summary: the join of the new instance is
// dropped, and neither its connection nor its loading overlay follows the
// player into the lobby.
TEST_P(SummaryChainFlow, LeavingAReducedWaitRoomFromItsSummaryTakesNothingOfTheJoinAlong) {
    const std::string profile = GetParam();
    apptest::StartupWorld w("rejoin-leave-" + profile, apptest::slowBotsOptions(profile, "u-rejoin-leave", 20270106));
    ASSERT_NO_FATAL_FAILURE(startInTheLobbyWithTickets(w));
    rt::TestDriver driver(w.shell->stage());
    ASSERT_NO_FATAL_FAILURE(apptest::playToSummary(w, driver, {}));
    bingo::round::Room& room = w.shell->roomLink()->room();
    ASSERT_TRUE(room.roomReduce);
    ASSERT_NO_FATAL_FAILURE(apptest::summaryToLobby(w));
    w.runUntil([] { return false; }, kRoundFrames * 5);
    EXPECT_FALSE(room.connected()) << "no connection to the new instance";
    EXPECT_EQ(room.roomId, 0);
    EXPECT_FALSE(bingo::Main::game()->loadingOverlay().showing()) << "no overlay over the lobby";
    EXPECT_EQ(screenName(), "MainMenu");
}

TEST(SummaryChainWebGuest, AWebGuestIsAskedToMakeAnAccountAsTheChainEnds) {
    apptest::StartupWorld w("web-guest-register", apptest::slowBotsOptions("web", "u-register", 20270104));
    // The case meets the account popup itself: it counts those asked for in
    // the room, and closes every one as a player who says "not now".
    w.accountPopup = true;
    int askedInRoom = 0;
    rt::Lifetime life;
    ASSERT_TRUE(w.start()) << w.error;
    w.shell->stage().addEventListener(rt::Event::ENTER_FRAME, life, [&](rt::Event&) {
        while (auto ask = popupOf<svc::Register>()) {
            auto clip = std::dynamic_pointer_cast<rt::MovieClip>(ask->content());
            if (screenName() == "GameUIDummy" && clip && clip->currentLabel().rfind("winnings", 0) == 0) ++askedInRoom;
            fw::UIManager::i()->removePopupScreen(ask);
        }
    });
    ASSERT_TRUE(w.reachLobby());
    ASSERT_TRUE(w.runUntil([] { return lobby::MainMenu::hasBeenRendered(); }, 48));
    ASSERT_TRUE(w.shell->login().isGuestWeb());
    w.giveTickets(50);
    rt::TestDriver driver(w.shell->stage());
    ASSERT_NO_FATAL_FAILURE(apptest::playToSummary(w, driver, {}));
    EXPECT_EQ(askedInRoom, 0) << "not before the chain";
    GameResume* summary = w.shell->summary()->current();
    ASSERT_TRUE(w.runUntil([&] { return summary->buttonsEnabled(); }, kRoundFrames * 60));
    summary->press(GameResume::Button::Continue);
    ASSERT_TRUE(w.runUntil([&] {
        if (auto levelUp = popupOf<eco::LevelUp>()) levelUp->skip();
        if (auto unlocked = popupOf<eco::UnlockAchievement>()) unlocked->closePage();
        return w.shell->summary()->current() == nullptr;
    }, kRoundFrames * 60));
    w.runUntil([] { return false; }, 3);
    EXPECT_EQ(askedInRoom, 1) << "asked once, as the chain ended";
}

INSTANTIATE_TEST_SUITE_P(Profiles, SummaryChainFlow, ::testing::Values("web", "android-phone"),
                         [](const auto& p) { return std::string(p.param) == "web" ? std::string("web") : std::string("phone"); });

} // namespace
