#pragma once
// A new player past the basic tutorial the way a player gets there: the
// welcome's Continue, into the tutorial's room, and out again by the room's
// own Lobby button (its settings box; on the web page the top bar's). The tutorial's start stamps the daily
// spin's and the daily tickets' times, and its end has the service pay what
// it gives (TutorialLeaveFlow), so the player holds the package and the top
// bar counts the next tickets down, as a real player past the tutorial does.
// Also the whole tutorial as the guide asks for it, to its hand-over in
// room 1, and on through that first game back to the lobby.
#include <algorithm>
#include <set>
#include <string>
#include <utility>

#include "StartupWorld.h"
#include "round/cards/Card.h"
#include "round/cards/FourCards.h"
#include "app/room/RoomLink.h"
#include "app/summary/ShellSummary.h"
#include "economy/popups/LevelUp.h"
#include "economy/popups/UnlockAchievement.h"
#include "lobby/MainMenu.h"
#include "round/world/BingoWorld.h"
#include "runtime/testdriver/TestDriver.h"
#include "tutorial/Steps.h"

namespace apptest {

// The tutorial's welcome continued and its room entered. Empty when done;
// otherwise where the way stopped.
inline std::string enterTheTutorialsRoom(StartupWorld& w, rt::TestDriver& driver) {
    constexpr int kFps = 24;
    if (!w.runUntil([] { return popupOf<tutorial::TWelcome>() != nullptr; }, 20 * kFps))
        return "the tutorial's welcome does not open";
    if (!w.runUntil([&] { return driver.click("continueBtn"); }, 10 * kFps)) return "the welcome's Continue: " + driver.lastError();
    bingo::RoomLink* link = w.shell->roomLink();
    if (!w.runUntil([&] { return link->world() && link->world()->fourCards() && link->world()->room().roomId == 200; },
                    30 * kFps))
        return "the tutorial's room is not entered";
    return {};
}

// From a new player's first lobby (the world started with `newPlayer` on
// and the lobby reached) back to the lobby past the tutorial, its package
// saved. Empty when done; otherwise where the way stopped.
inline std::string leaveTutorialByItsLobbyButton(StartupWorld& w) {
    constexpr int kFps = 24;
    rt::TestDriver driver(w.shell->stage());
    if (std::string stop = enterTheTutorialsRoom(w, driver); !stop.empty()) return stop;
    // The room's settings box, then its Lobby button, once the room takes
    // presses (on the web page the top bar's box and its home button).
    if (!w.runUntil([&] { return driver.click("settingsOnBtn"); }, 20 * kFps))
        return "the room's settings button: " + driver.lastError();
    if (!w.runUntil([&] { return driver.click("lobbyBtn") || driver.click("homeBtn"); }, 4 * kFps))
        return "the settings box's Lobby: " + driver.lastError();
    if (!w.runUntil([&] { return screenName() == "MainMenu" && w.shell->tutorialState()->hasDoneBasicTutorial(); }, 20 * kFps))
        return "the lobby is not reached past the tutorial";
    if (!w.runUntil([&] { return !w.shell->save()->unsaved(); }, 20 * kFps)) return "the player's save is not written";
    return {};
}

// A new player's whole basic tutorial as the guide asks for it, from the
// first lobby (the world started with `newPlayer` on and the lobby reached)
// to the tutorial's hand-over: the welcome's Continue, the demonstration
// watched, each of the three called numbers of the guide's row daubed once
// it is called, the double cover's power-up used, the bingo claimed, back in
// the lobby the bonus page's Collect, and room 1 entered with its buy hint
// on show. Empty when done; otherwise where the way stopped.
inline std::string playTutorialAsTheGuideAsks(StartupWorld& w) {
    constexpr int kFps = 24;
    rt::TestDriver driver(w.shell->stage());
    if (std::string stop = enterTheTutorialsRoom(w, driver); !stop.empty()) return stop;
    bingo::RoomLink* link = w.shell->roomLink();
    bingo::round::BingoWorld* world = link->world();
    if (!w.runUntil([] { return popupOf<tutorial::TPlayGame>() != nullptr; }, 30 * kFps))
        return "the guide's play page does not open";
    auto play = popupOf<tutorial::TPlayGame>();
    auto& card = *world->fourCards()->cards().front();
    const std::string slot = world->fourCards()->slots().front();
    for (int column = 1; column <= 3; ++column) {
        const int number = card.getCardNumber(column, 4).number();
        if (!w.runUntil([&] {
                const auto& balls = world->allBalls();
                return std::find(balls.begin(), balls.end(), number) != balls.end() && play->step() == column - 1;
            }, 20 * kFps))
            return "the guide's ball " + std::to_string(number) + " is not called";
        const std::string cell = slot + "/number_" + std::to_string(column) + "_4";
        if (!w.runUntil([&] { return driver.click(cell); }, 8 * kFps)) return "the guide's number: " + driver.lastError();
        if (!w.runUntil([&] { return card.getCardNumber(column, 4).selected(); }, kFps))
            return "the guide's number " + std::to_string(number) + " is not daubed";
    }
    if (!w.runUntil([&] { return driver.click("playBtn"); }, 30 * kFps)) return "the guide's power-up: " + driver.lastError();
    if (!w.runUntil([&] { return play->step() == 4; }, 8 * kFps)) return "the double cover does not complete the row";
    if (!w.runUntil([&] { return driver.click(slot + "/bingoBtn"); }, 8 * kFps)) return "the guide's bingo: " + driver.lastError();
    if (!w.runUntil([] { return popupOf<tutorial::TBonus>() != nullptr; }, 30 * kFps))
        return "the bonus page does not open in the lobby";
    if (!w.runUntil([&] { return driver.click("finishBtn"); }, 10 * kFps)) return "the bonus page's Collect: " + driver.lastError();
    if (!w.runUntil([&] {
            return popupOf<tutorial::TBuyCards>() != nullptr && link->world() && link->world()->room().roomId == 1 &&
                   screenName() == "GameUIDummy";
        }, 40 * kFps))
        return "room 1 does not open with its buy hint";
    return {};
}

// On from the hand-over (room 1, its buy hint on show) as a new player
// goes: the free first card the hint asks for, the round played (each
// called number daubed, the bingo claimed) to its summary, the summary's
// Back to Lobby and the level reached acknowledged, until the lobby is
// built again. Empty when done; otherwise where the way stopped.
inline std::string playTheFirstGameBackToTheLobby(StartupWorld& w) {
    constexpr int kFps = 24;
    rt::TestDriver driver(w.shell->stage());
    bingo::round::BingoWorld* world = w.shell->roomLink()->world();
    if (!world) return "room 1 has no play world";
    if (!w.runUntil([&] { return driver.find("buy_1") && driver.click("buy_1"); }, 20 * kFps))
        return "the buy hint's free card: " + driver.lastError();
    if (!w.runUntil([&] { return world->gameStarted() && world->cardsView(); }, 300 * kFps))
        return "the first game does not start";
    bingo::ShellSummary* summaries = w.shell->summary();
    std::set<std::pair<std::size_t, int>> clicked;
    if (!w.runUntil([&] {
            if (summaries->current()) return true;
            if (bingo::round::FourCards* h = world->fourCards())
                for (std::size_t c = 0; c < h->cards().size(); ++c) {
                    auto& card = *h->cards()[c];
                    for (int ball : world->allBalls()) {
                        bingo::round::CardNumber* cell = card.getCardNumberByNumber(ball);
                        if (!cell || cell->selected() || !clicked.insert({c, ball}).second) continue;
                        driver.click(h->slots()[c] + "/number_" + std::to_string(cell->column()) + "_" +
                                     std::to_string(cell->row()));
                    }
                    if (card.bingoReady() && !card.bingoPressed() && !card.ends()) driver.click(h->slots()[c] + "/bingoBtn");
                }
            return summaries->current() != nullptr;
        }, 500 * kFps))
        return "the first game's summary does not open";
    auto* summary = summaries->current();
    if (!w.runUntil([&] { return summary->buttonsEnabled(); }, 60 * kFps)) return "the summary offers no buttons";
    summary->press(eco::summary::GameResume::Button::BackToLobby);
    if (!w.runUntil([] {
            if (auto levelUp = popupOf<eco::LevelUp>()) levelUp->skip();
            if (auto unlocked = popupOf<eco::UnlockAchievement>()) unlocked->closePage();
            return screenName() == "MainMenu" && lobby::MainMenu::hasBeenRendered();
        }, 60 * kFps))
        return "the lobby is not built again after the first game";
    return {};
}

} // namespace apptest
