// A new player's first won round, as the player meets it: the whole basic
// tutorial, room 1's free first card, the round won, and back to the lobby
// by the summary's own button. What comes then comes one popup at a time.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "RoundPlay.h"
#include "StartupWorld.h"
#include "TutorialPath.h"
#include "app/platform/HostInput.h"
#include "app/room/RoomLink.h"
#include "round/cards/Card.h"
#include "round/cards/FourCards.h"
#include "round/world/BingoWorld.h"
#include "runtime/testdriver/TestDriver.h"
#include "standins/hostfacts/HostProfile.h"
#include "tutorial/Steps.h"

namespace {

constexpr int kFps = 24;
using bingo::round::BingoWorld;

std::string joined(const std::vector<std::string>& names) {
    std::string all;
    for (const auto& n : names) all += (all.empty() ? "" : " > ") + n;
    return all.empty() ? "(none)" : all;
}

// The first part of that name shown on the stage under `root`.
std::shared_ptr<rt::DisplayObject> shownPart(const std::shared_ptr<rt::DisplayObject>& root, const std::string& name) {
    if (!root || !root->visible()) return nullptr;
    if (root->name() == name && root->stage()) return root;
    if (const auto* children = root->childList())
        for (const auto& child : *children)
            if (auto found = shownPart(child, name)) return found;
    return nullptr;
}

// What comes on show, until the lobby has had nothing over it for ten
// seconds; each topmost popup is left by its own way out (the spinner spun
// first), or by the Back key, once it has shown for two seconds, as a player
// who reads it. Fails the case when two popups show at once or the lobby is
// never left alone.
std::vector<std::string> watchTheLobbysPopups(apptest::StartupWorld& w, rt::TestDriver& driver, bool backKey = false) {
    std::vector<std::string> shown;
    std::vector<std::string> last;
    int still = 0, shownFor = 0;
    for (int frame = 0; frame < kFps * 240 && still < kFps * 10; ++frame) {
        w.runUntil([] { return false; }, 1);
        const std::vector<std::string> now = apptest::popupsOnShow();
        if (now.size() > 1) {
            ADD_FAILURE() << "at once: " << joined(now) << "; before: " << joined(shown);
            return shown;
        }
        if (now != last && !now.empty()) shown.push_back(now.back());
        if (now != last) shownFor = 0;
        last = now;
        still = now.empty() && apptest::screenName() == "MainMenu" ? still + 1 : 0;
        if (now.empty() || ++shownFor < 2 * kFps) continue;
        shownFor = 0;
        if (backKey) {
            w.shell->hostInput().keyDown(bingo::HostInput::kEscape);
            continue;
        }
        std::shared_ptr<rt::DisplayObject> top = fw::UIManager::i()->popupScreens()->back()->content();
        for (const char* way : {"spinBtn", "continueBtn", "skipBtn", "closeBtn", "backBtn"})
            if (auto button = shownPart(top, way)) {
                const rt::Rect b = button->getBounds(&w.shell->stage());
                driver.clickAt(b.x + b.width / 2, b.y + b.height / 2);
                break;
            }
    }
    EXPECT_GE(still, kFps * 10) << "the lobby is not left alone; on show: " << joined(last);
    return shown;
}

// The tutorial as the player clicks through it, to room 1's free card.
void takeTheTutorial(apptest::StartupWorld& w, rt::TestDriver& driver) {
    ASSERT_TRUE(w.runUntil([] { return apptest::popupOf<tutorial::TWelcome>() != nullptr; }, 10 * kFps));
    ASSERT_TRUE(driver.click("continueBtn")) << driver.lastError();
    bingo::RoomLink* link = w.shell->roomLink();
    ASSERT_TRUE(w.runUntil([&] { return link->world() && link->world()->fourCards(); }, 20 * kFps));
    BingoWorld* world = link->world();
    ASSERT_TRUE(w.runUntil([] { return apptest::popupOf<tutorial::TPlayGame>() != nullptr; }, 20 * kFps));
    auto play = apptest::popupOf<tutorial::TPlayGame>();
    auto& card = *world->fourCards()->cards().front();
    const std::string slot = world->fourCards()->slots().front();
    for (int column = 1; column <= 3; ++column) {
        const int number = card.getCardNumber(column, 4).number();
        ASSERT_TRUE(w.runUntil([&] {
            const auto& balls = world->allBalls();
            return std::find(balls.begin(), balls.end(), number) != balls.end() && play->step() == column - 1;
        }, 10 * kFps)) << "ball " << number;
        const std::string cell = slot + "/number_" + std::to_string(column) + "_4";
        ASSERT_TRUE(w.runUntil([&] { return driver.click(cell); }, 8 * kFps)) << driver.lastError();
    }
    ASSERT_TRUE(w.runUntil([&] { return driver.click("playBtn"); }, 30 * kFps)) << driver.lastError();
    ASSERT_TRUE(w.runUntil([&] { return play->step() == 4; }, 5 * kFps));
    ASSERT_TRUE(w.runUntil([&] { return driver.click(slot + "/bingoBtn"); }, 5 * kFps)) << driver.lastError();
    ASSERT_TRUE(w.runUntil([] { return apptest::popupOf<tutorial::TBonus>() != nullptr; }, 20 * kFps));
    ASSERT_TRUE(driver.click("finishBtn")) << driver.lastError();
    ASSERT_TRUE(w.runUntil([&] { return apptest::popupOf<tutorial::TBuyCards>() != nullptr; }, 30 * kFps));
}

TEST(LobbyReturnFlow, TheFirstWonRoundsWayBackShowsItsPopupsOneAtATime) {
    bingo::ShellOptions o = apptest::slowBotsOptions("desktop", "", 63);
    apptest::StartupWorld w("first-win-return", o);
    w.newPlayer = true;
    w.lobbyNews = true; // the game data's announcement is a new player's too
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    rt::TestDriver driver(w.shell->stage());
    ASSERT_NO_FATAL_FAILURE(takeTheTutorial(w, driver));
    bingo::RoomLink* link = w.shell->roomLink();
    BingoWorld* world = link->world();
    ASSERT_NE(world, nullptr);
    // A few points short of level 2, as a player who had played a round
    // more: this round's win is the level-up.
    w.giveXp(10);
    ASSERT_TRUE(w.runUntil([&] { return driver.find("buy_1") && driver.click("buy_1"); }, 10 * kFps)) << driver.lastError();
    ASSERT_TRUE(w.runUntil([&] { return world->gameStarted() && world->cardsView(); }, apptest::kRoundFrames * 120));
    std::set<std::pair<std::size_t, int>> clicked;
    ASSERT_TRUE(w.runUntil([&] {
        if (w.shell->summary()->current()) return true;
        if (auto* h = world->fourCards())
            for (std::size_t c = 0; c < h->cards().size(); ++c) {
                auto& card = *h->cards()[c];
                for (int ball : world->allBalls()) {
                    auto* cell = card.getCardNumberByNumber(ball);
                    if (!cell || cell->selected() || !clicked.insert({c, ball}).second) continue;
                    driver.click(h->slots()[c] + "/number_" + std::to_string(cell->column()) + "_" + std::to_string(cell->row()));
                }
                if (card.bingoReady() && !card.bingoPressed() && !card.ends()) driver.click(h->slots()[c] + "/bingoBtn");
            }
        return false;
    }, apptest::kRoundFrames * 500));
    auto* summary = w.shell->summary()->current();
    ASSERT_TRUE(w.runUntil([&] { return summary->buttonsEnabled(); }, kFps * 60));
    summary->press(eco::summary::GameResume::Button::BackToLobby);

    const std::vector<std::string> shown = watchTheLobbysPopups(w, driver);
    // The summary's item unlocked and level-up in the room; in the lobby the
    // first free spin and its result, then the entry chain's announcement,
    // auto-mode explanation and rescue story in its order, and the rooms
    // downloaded meanwhile announced last.
    EXPECT_EQ(joined(shown), joined({"UnlockAchievement", "LevelUp", "DailySpinner", "DailySpinnerResults", "MobilePopup",
                                     "AutoModePopup", "RoomStoryPopup", "DownloadComplete"}));
}

// A new player who skips the tutorial at its welcome meets, in the same
// lobby, one popup at a time: the first free spin (the tutorial's end
// leaves it due) and its result, then the entry chain's steps in their
// order (the operators' announcement, the auto-mode explanation, the rescue
// room's story), and the rooms downloaded meanwhile announced last. None
// of them twice, none at once. The same on a phone whose player leaves each
// popup by the Back key, the first free spin unspun: the operators'
// announcement, left so, goes on with the chain as every other popup of it
// does, and the rooms' notice still comes last.
struct WelcomeSkip {
    const char* profile;
    bool backKey;
    std::vector<std::string> popups;
};

class LobbyWelcomeSkip : public ::testing::TestWithParam<WelcomeSkip> {};

TEST_P(LobbyWelcomeSkip, ASkippedTutorialLeavesTheEntryPopupsToComeOneAtATimeInTheirOrder) {
    const WelcomeSkip& c = GetParam();
    bingo::ShellOptions o;
    o.profile = *standin::findHostProfile(c.profile);
    apptest::StartupWorld w(std::string("skipped-tutorial-popups-") + c.profile, o);
    w.newPlayer = true;
    w.lobbyNews = true; // the game data's announcement is a new player's too
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    rt::TestDriver driver(w.shell->stage());
    ASSERT_TRUE(w.runUntil([] { return apptest::popupOf<tutorial::TWelcome>() != nullptr; }, 10 * kFps));
    ASSERT_TRUE(driver.click("skipBtn")) << driver.lastError();
    ASSERT_TRUE(w.runUntil([&] { return driver.click("yesBtn"); }, kFps)) << driver.lastError();
    const std::vector<std::string> shown = watchTheLobbysPopups(w, driver, c.backKey);
    EXPECT_EQ(joined(shown), joined(c.popups));
}

INSTANTIATE_TEST_SUITE_P(
    Hosts, LobbyWelcomeSkip,
    ::testing::Values(WelcomeSkip{"desktop", false,
                                  {"DailySpinner", "DailySpinnerResults", "MobilePopup", "AutoModePopup", "RoomStoryPopup",
                                   "DownloadComplete"}},
                      WelcomeSkip{"android-phone", true,
                                  {"DailySpinner", "MobilePopup", "AutoModePopup", "RoomStoryPopup", "DownloadComplete"}}),
    [](const auto& p) { return std::string(p.param.backKey ? "back_key_" : "") + (p.param.profile[0] == 'd' ? "desktop" : "phone"); });

// A new player who skips the tutorial from inside the tutorial room, at any
// frame of the guide's round or at the patterns (answering the question
// after the patterns' time too, which do not hand over under it), is taken
// to the lobby and meets there what a skip at the welcome brings: the first free spin, then
// the entry chain, one popup at a time, and the rooms downloaded meanwhile
// announced last. The skip leaves the tickets of a
// first card, so the lobby's Play takes the player into a room where one is
// bought.
struct RoomSkip {
    const char* name;
    bool atPatterns;
    int daubs;       // the guide's numbers daubed before the skip (0 to 3)
    bool powerUp;    // the double cover used too (the guide's step 4)
    int answerAfterS = 0; // the question left open that long before the Yes
};

void PrintTo(const RoomSkip& c, std::ostream* os) { *os << c.name; }

class LobbyRoomSkip : public ::testing::TestWithParam<RoomSkip> {};

TEST_P(LobbyRoomSkip, TheLobbyOffersTheFirstSpinAndTheEntryChain) {
    const RoomSkip& c = GetParam();
    bingo::ShellOptions o;
    o.profile = *standin::findHostProfile("desktop");
    apptest::StartupWorld w(std::string("room-skip-") + c.name, o);
    w.newPlayer = true;
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    rt::TestDriver driver(w.shell->stage());
    const std::string stop = apptest::enterTheTutorialsRoom(w, driver);
    ASSERT_TRUE(stop.empty()) << stop;
    bingo::RoomLink* link = w.shell->roomLink();
    BingoWorld* world = link->world();
    std::shared_ptr<tutorial::TutorialPopup> step;
    if (c.atPatterns) {
        ASSERT_TRUE(w.runUntil([] { return apptest::popupOf<tutorial::TPatterns>() != nullptr; }, 20 * kFps));
        step = apptest::popupOf<tutorial::TPatterns>();
    } else {
        ASSERT_TRUE(w.runUntil([] { return apptest::popupOf<tutorial::TPlayGame>() != nullptr; }, 20 * kFps));
        auto play = apptest::popupOf<tutorial::TPlayGame>();
        auto& card = *world->fourCards()->cards().front();
        const std::string slot = world->fourCards()->slots().front();
        for (int column = 1; column <= c.daubs; ++column) {
            const int number = card.getCardNumber(column, 4).number();
            ASSERT_TRUE(w.runUntil([&] {
                const auto& balls = world->allBalls();
                return std::find(balls.begin(), balls.end(), number) != balls.end() && play->step() == column - 1;
            }, 10 * kFps)) << "ball " << number;
            const std::string cell = slot + "/number_" + std::to_string(column) + "_4";
            ASSERT_TRUE(w.runUntil([&] { return driver.click(cell); }, 8 * kFps)) << driver.lastError();
        }
        ASSERT_TRUE(w.runUntil([&] { return play->step() == c.daubs; }, 15 * kFps));
        if (c.powerUp) {
            ASSERT_TRUE(w.runUntil([&] { return driver.click("playBtn"); }, 30 * kFps)) << driver.lastError();
            ASSERT_TRUE(w.runUntil([&] { return play->step() == 4; }, 5 * kFps));
        }
        step = play;
    }
    // The step's own skip button (the room has others by that name), clicked
    // where the player sees it.
    auto skip = shownPart(step->content(), c.atPatterns ? "skipBtn" : "skipTutBtn");
    ASSERT_NE(skip, nullptr);
    const rt::Rect at = skip->getBounds(&w.shell->stage());
    driver.clickAt(at.x + at.width / 2, at.y + at.height / 2);
    // A player who reads the question a while: the step stays where it was asked.
    ASSERT_TRUE(w.runUntil([] { return apptest::popupOf<tutorial::SkipTutorial>() != nullptr; }, kFps));
    w.runUntil([] { return false; }, c.answerAfterS * kFps);
    EXPECT_EQ(apptest::popupOf<tutorial::TPlayGame>() != nullptr, !c.atPatterns) << "the step went on under the question";
    ASSERT_TRUE(w.runUntil([&] { return driver.click("yesBtn"); }, kFps)) << driver.lastError();
    ASSERT_TRUE(w.runUntil([&] { return w.shell->inLobby() && apptest::screenName() == "MainMenu"; }, 20 * kFps));

    // The rooms' download ends on its own time, but its notice waits for
    // the chain's end: it never comes between two of the chain's steps.
    const std::vector<std::string> shown = watchTheLobbysPopups(w, driver);
    EXPECT_EQ(joined(shown), joined({"DailySpinner", "DailySpinnerResults", "AutoModePopup", "RoomStoryPopup",
                                     "DownloadComplete"}));

    // Whatever the skip left, Play takes the player on into a room.
    ASSERT_TRUE(driver.click("playBtn")) << driver.lastError();
    ASSERT_TRUE(w.runUntil([&] { return apptest::screenName() == "GameUIDummy" && link->world(); }, 30 * kFps))
        << "Play with " << w.shell->economy()->tickets() << " tickets and " << w.shell->economy()->coins()
        << " coins entered no room; on show: " << joined(apptest::popupsOnShow());
    // There a card is bought: wherever the tutorial was skipped, the player
    // holds the tickets of a first card (the play step's kept-back ones too).
    ASSERT_TRUE(w.runUntil([&] { return driver.find("buy_1") && driver.click("buy_1"); }, 20 * kFps))
        << driver.lastError();
    EXPECT_TRUE(w.runUntil([&] { return link->world() && link->world()->boughtCards() > 0; }, 3 * kFps))
        << "on show: " << joined(apptest::popupsOnShow());
}

INSTANTIATE_TEST_SUITE_P(Frames, LobbyRoomSkip,
                         ::testing::Values(RoomSkip{"patterns", true, 0, false},
                                           RoomSkip{"patterns_answered_late", true, 0, false, 12},
                                           RoomSkip{"step0", false, 0, false},
                                           RoomSkip{"step1", false, 1, false}, RoomSkip{"step2", false, 2, false},
                                           RoomSkip{"step3", false, 3, false}, RoomSkip{"step4", false, 3, true}),
                         [](const auto& param) { return std::string(param.param.name); });

} // namespace
