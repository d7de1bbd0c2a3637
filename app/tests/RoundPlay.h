#pragma once
// A round played from the lobby in the running game, for the flows that
// need one behind them.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <utility>

#include "StartupWorld.h"
#include "economy/popups/LevelUp.h"
#include "economy/popups/UnlockAchievement.h"
#include "lobby/TopBar.h"
#include "standins/hostfacts/HostProfile.h"
#include "app/room/RoomLink.h"
#include "app/summary/ShellSummary.h"
#include "lobby/MainMenu.h"
#include "round/cards/FourCards.h"
#include "runtime/display/Event.h"
#include "runtime/testdriver/TestDriver.h"

namespace apptest {

using bingo::round::BingoWorld;
using bingo::round::CardNumber;
using bingo::round::FourCards;

inline constexpr int kRoundFrames = 24;

// A run of a host profile whose bots are slow to claim: the player's first
// bingo is the round's. A web run is a guest's with the id given.
inline bingo::ShellOptions slowBotsOptions(const std::string& profileName, const std::string& userId, std::uint64_t seed) {
    bingo::ShellOptions o;
    if (auto profile = standin::findHostProfile(profileName)) o.profile = *profile;
    if (o.profile.name == "web") o.pageParameters = {{"guest", "true"}, {"userId", userId}, {"http_user_country", "us"}};
    gs::BingoSettings rooms;
    rooms.seed = seed;
    rooms.botsPerInstance = 2;
    rooms.botClaimMinMs = rooms.botClaimMaxMs = 10 * 60 * 1000;
    o.embeddedBingo = rooms;
    return o;
}

// From the open summary back to the built lobby, a level reached and the
// items won on the way acknowledged.
inline void summaryToLobby(apptest::StartupWorld& w) {
    auto* summary = w.shell->summary()->current();
    ASSERT_NE(summary, nullptr);
    ASSERT_TRUE(w.runUntil([&] { return summary->buttonsEnabled(); }, kRoundFrames * 60));
    summary->press(eco::summary::GameResume::Button::BackToLobby);
    ASSERT_TRUE(w.runUntil([] {
        if (auto levelUp = popupOf<eco::LevelUp>()) levelUp->skip();
        if (auto unlocked = popupOf<eco::UnlockAchievement>()) unlocked->closePage();
        return screenName() == "MainMenu" && lobby::MainMenu::hasBeenRendered();
    }, kRoundFrames * 40)) << screenName();
}

// Out of a room by the top bar's leave button, until the lobby is built again.
inline void leaveByTopBar(apptest::StartupWorld& w) {
    lobby::TopBar* bar = w.shell->topBar();
    ASSERT_NE(bar, nullptr);
    bar->openSettings();
    auto home = bar->part("topSettings.settingsBox.homeBtn");
    ASSERT_NE(home, nullptr);
    rt::MouseEvent press(rt::MouseEvent::CLICK);
    home->dispatchEvent(press);
    ASSERT_TRUE(w.runUntil([] { return screenName() == "MainMenu" && lobby::MainMenu::hasBeenRendered(); }, 600));
}

// The started world's lobby, drawn once, with tickets for a round.
inline void reachTheRenderedLobbyWithTickets(apptest::StartupWorld& w) {
    ASSERT_TRUE(w.reachLobby());
    ASSERT_TRUE(w.runUntil([] { return lobby::MainMenu::hasBeenRendered(); }, 48));
    w.giveTickets(50);
}

// From the lobby's centre door into its room: the room's world once it has
// loaded; null when the lobby has no door to press or the room does not load.
inline BingoWorld* enterTheCentreRoom(apptest::StartupWorld& w) {
    auto menu = std::dynamic_pointer_cast<lobby::MainMenu>(fw::UIManager::i()->screen());
    if (!menu || !menu->entry()->playButton()) return nullptr;
    rt::MouseEvent click(rt::MouseEvent::CLICK);
    menu->entry()->playButton()->clip()->dispatchEvent(click);
    bingo::RoomLink* link = w.shell->roomLink();
    if (!w.runUntil([&] { return !link->entry().loadingGame(); }, 4000)) return nullptr;
    return link->world();
}

// Every called number on the round's cards daubed and a ready card claimed,
// frame by frame, until the summary opens (false if it does not within
// `frames`); `clicked` gathers the cells pressed. `eachFrame` runs while the
// round plays.
inline bool daubToSummary(apptest::StartupWorld& w, rt::TestDriver& driver, BingoWorld& world,
                          std::set<std::pair<std::size_t, int>>& clicked,
                          const std::function<void(BingoWorld&)>& eachFrame = {}, int frames = kRoundFrames * 500) {
    bingo::ShellSummary* summaries = w.shell->summary();
    return w.runUntil([&] {
        if (summaries->current()) return true;
        if (eachFrame) eachFrame(world);
        if (FourCards* h = world.fourCards()) {
            for (std::size_t c = 0; c < h->cards().size(); ++c) {
                auto& card = *h->cards()[c];
                for (int ball : world.allBalls()) {
                    CardNumber* cell = card.getCardNumberByNumber(ball);
                    if (!cell || cell->selected() || !clicked.insert({c, ball}).second) continue;
                    driver.click(h->slots()[c] + "/number_" + std::to_string(cell->column()) + "_" +
                                 std::to_string(cell->row()));
                }
                if (card.bingoReady() && !card.bingoPressed() && !card.ends()) driver.click(h->slots()[c] + "/bingoBtn");
            }
        }
        return summaries->current() != nullptr;
    }, frames);
}

// From the lobby into the first room, cards bought, every called number
// daubed and the ready card claimed, until the summary opens. `eachFrame`
// runs while the round plays. With a room given, that room is entered
// instead of the one the lobby's play button opens; `cards` is the number
// of cards bought.
inline void playToSummary(apptest::StartupWorld& w, rt::TestDriver& driver, const std::function<void(BingoWorld&)>& eachFrame,
                          int room = 0, int cards = 2) {
    auto menu = std::dynamic_pointer_cast<lobby::MainMenu>(fw::UIManager::i()->screen());
    ASSERT_NE(menu, nullptr);
    bingo::RoomLink* link = w.shell->roomLink();
    if (room > 0) {
        w.reachLevelOf(room);
        w.enterRoom(room);
    } else {
        auto play = menu->entry()->playButton();
        ASSERT_NE(play, nullptr);
        rt::MouseEvent click(rt::MouseEvent::CLICK);
        play->clip()->dispatchEvent(click);
    }
    ASSERT_TRUE(w.runUntil([&] { return !link->entry().loadingGame(); }, 4000));
    ASSERT_TRUE(w.runUntil([] { return screenName() == "GameUIDummy"; }, 200));
    BingoWorld* world = link->world();
    ASSERT_NE(world, nullptr);
    const std::string buy = "buy_" + std::to_string(cards);
    ASSERT_TRUE(w.runUntil([&] { return driver.find(buy) && driver.click(buy); }, 600)) << driver.lastError();
    ASSERT_TRUE(w.runUntil([&] { return world->gameStarted() && world->cardsView(); }, kRoundFrames * 120));
    std::set<std::pair<std::size_t, int>> clicked;
    ASSERT_TRUE(daubToSummary(w, driver, *world, clicked, eachFrame)) << "balls " << world->allBalls().size();
}

// A started world to its lobby, on through a round played from the lobby's
// play button to its summary, as a player who has met the prize wheel's
// introduction and its free spins (the lobby's entry sequence, run again
// on the way back, gives none).
inline void startAndPlayToSummary(apptest::StartupWorld& w) {
    w.passGate = true;
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_NO_FATAL_FAILURE(reachTheRenderedLobbyWithTickets(w));
    w.shell->save()->setAttribute("showedWheelIntroductionPopup", 1);
    w.shell->save()->setAttribute("gotFreeSpins", 1);
    rt::TestDriver driver(w.shell->stage());
    ASSERT_NO_FATAL_FAILURE(playToSummary(w, driver, {}));
}

} // namespace apptest
