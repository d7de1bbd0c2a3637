#pragma once
// The basic tutorial as the running game meets it: the lobby starts it, its
// welcome step connects to the tutorial room (room 200, through the offline
// substitute or against the service, by the A/B group), the play steps
// script the first round, and the bonus step grants the last tickets and
// enters room 1 with a free first card. Skips, grants and tracking of every
// step go through here.
#include <functional>
#include <memory>
#include <string>

#include "runtime/core/Lifetime.h"
#include "runtime/core/Loop.h"
#include "tutorial/SkipRules.h"
#include "tutorial/TutorialHooks.h"
#include "tutorial/TutorialState.h"

namespace bingo::round {
class SwipeGuide;
}
namespace eco::summary {
class GameResume;
}

namespace tutorial {

class TutorialPopup;

class BasicTutorial {
public:
    static constexpr int kTutorialRoom = TutorialState::kTutorialRoom;
    static constexpr int kFirstRoom = 1;

    BasicTutorial(rt::Loop& loop, TutorialState& state, TutorialHooks hooks);
    ~BasicTutorial();
    BasicTutorial(const BasicTutorial&) = delete;
    BasicTutorial& operator=(const BasicTutorial&) = delete;

    // The lobby's start: when the player object is loaded, the basic tutorial
    // is neither done nor showing, the lobby is current and no popup is open.
    // True when it started.
    bool startIfDue(bool playerLoaded);
    void start();
    void continueRoomConnection();
    void onFakeRoomConnect();
    void onGameStart();
    // The first in-room step, opened.
    void openFirstStep();
    // The play step's guide, in the device's own art: tablets have theirs
    // ("tutorial_5Retina" at retina size, else "tutorial_5_ipadSd"), which
    // keeps clear of the tablet's card; "tutorial_5" when that is missing.
    std::shared_ptr<TutorialPopup> openPlayGame();
    // The lobby is shown after the offline round's bingo: the bonus step.
    void openBonus();
    // The tutorial room's summary opened (the server variant): the summary
    // step over it. Nothing outside the new flow's tutorial.
    void openGameResume(eco::summary::GameResume* summary);
    // Phones: the swipe step for a purchase of three or four cards (none on
    // another build or without its art), and the pre-swipe hint.
    std::unique_ptr<bingo::round::SwipeGuide> openSwipe(int cards);
    void openSwipePre();
    // `fn` once the running call stack has unwound, unless the tutorial goes first.
    void afterTurn(std::function<void()> fn);
    // The power-up offer over the buy panel (room entry's offer rule).
    bool openPowerUpOffer();

    // ---- what the steps share ----
    TutorialState& state() { return m_state; }
    const TutorialHooks& hooks() const { return m_hooks; }
    rt::Loop& loop() { return m_loop; }
    // The skip confirmation; its yes runs the common skip, then `yes`.
    // The skip confirmation; none (logged) when it cannot open.
    std::shared_ptr<TutorialPopup> openSkip(const std::string& placement, int step, std::function<void()> yes);
    // The grants and flags of a placement's skip.
    void grantSkip(const std::string& placement);
    // The after-tutorial package, with `lessTickets` fewer tickets.
    void grantPackage(int lessTickets);
    void addTickets(int tickets);
    void addAfterTutorialCoins();
    // Tears the game down and switches to the lobby, then runs `shown`.
    void leaveRoom(bool forget, std::function<void()> shown = {});
    void track(const std::string& name, const std::string& sub2 = "");
    // The lobby's entry animations, when the lobby is the current screen.
    void lobbyAnimationsIfCurrent();
    void sendStep(int step);
    // The player left the tutorial's room by the room's own way out (its
    // lobby button) while the steps still ran: they went with the room, so
    // the flags they would have lowered are lowered here and their popups
    // closed, and the basic tutorial ends with what its end would have
    // given. True when the tutorial was running then.
    bool roomLeft();
    // A step's symbol could not be built: the failure notice, the way back
    // to the lobby, and no tutorial showing any more.
    void stepFailed();
    void log(const std::string& line) const;
    // The step on show (none between steps).
    std::shared_ptr<TutorialPopup> currentStep() const { return m_step.lock(); }
    void setCurrentStep(const std::shared_ptr<TutorialPopup>& step) { m_step = step; }
    bool started() const { return m_started; }

    // The offline variant's first game in room 1 (room connected): the buy
    // hint and a free first card at the join, the swipe hint allowed at the
    // end of its summary.
    void firstGameInRoomOne();

private:
    // A second basic tutorial in the run: over the daily tickets popup.
    void startShortFlow();

    rt::Loop& m_loop;
    TutorialState& m_state;
    TutorialHooks m_hooks;
    std::weak_ptr<TutorialPopup> m_step;
    bool m_started = false;
    // What this run's basic tutorial paid so far: the tickets, whether its
    // after-tutorial package came, and the tickets it kept back for the
    // bonus step.
    int m_ticketsGranted = 0;
    bool m_packageGranted = false;
    int m_ticketsHeldBack = 0;
    rt::Lifetime m_life;
};

} // namespace tutorial
