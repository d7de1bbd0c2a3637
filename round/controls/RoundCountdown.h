#pragma once
// The purchase panel's status line and its 1-second countdown: the seconds
// to the next round, the balls left in the entry window of a running round,
// or the bingos left once it is closed to newcomers; and the "checkTimeLeft"
// upkeep with the room when the countdown runs out.
#include <functional>
#include <memory>
#include <string>

#include "round/controls/NextRound.h"

#include "runtime/core/Lifetime.h"
#include "runtime/core/Loop.h"

namespace bingo::round {

struct CountdownHooks {
    std::function<int()> roomState;
    std::function<int()> waitTimeLeft;  // the room's seconds left
    std::function<int()> ballsCalled;
    std::function<int()> bingosLeft;
    std::function<void()> sendCheckTimeLeft;
    std::function<bool()> onStage;      // the panel clip is on the stage
    std::function<bool()> tutorialShows; // the pattern, caterpillar, puppies or panda tutorial
    // The room runs with reduced waiting: a player who did not buy into the
    // running round is moved to another instance once its entry window closes.
    std::function<bool()> roomReduce;
    std::function<int()> lastPurchaseAdded; // the cards the last purchase added
    std::function<void()> moveInstance;
    // While the application is in the background a tick gives back the
    // cards the last purchase added, and does nothing more.
    std::function<bool()> appActive;
    std::function<void()> giveBackInBackground;
    // The reminder at 5 seconds left: for a player who has paid, over the
    // slot machine or the power-up store.
    std::function<int()> boughtPrice;
    std::function<bool()> popupOpen;
    std::function<bool()> slotsOrStoreOpen;
    std::function<void()> closeAllPopups;
    std::function<void(NextRound& reminder)> openReminder; // into the popup layer
    // The line changed: the panel draws it again.
    std::function<void()> changed;
    bool mobile = false;
    // Asked at every title: one world serves room after room.
    std::function<bool()> tournament;
    std::function<bool()> tutorialRoom; // the room of the tutorial's rounds (id 200)
};

class RoundCountdown {
public:
    static constexpr int START_WAIT_TIME = 10;
    static constexpr double ASK_AFTER_MS = 2000;

    RoundCountdown(rt::Loop& loop, CountdownHooks hooks, int chancesToEnterInGame = 4);
    // The second's tick goes with the countdown.
    ~RoundCountdown();
    RoundCountdown(const RoundCountdown&) = delete;
    RoundCountdown& operator=(const RoundCountdown&) = delete;

    // The room's wait time becomes the countdown's.
    void resetTimer();
    // Restarts the countdown from the wait time.
    void resetTimerOps();
    void setTitleText();
    // A called ball while the player holds no cards.
    void updateBingoBall();
    void updateBingoLeft();

    int waitTime() const { return m_waitTime; }
    bool running() const { return m_timer != 0; }
    bool requestPending() const { return m_sendedWT; }
    const std::string& title() const { return m_title; }
    const std::string& title2() const { return m_title2; }
    const std::string& restTxt() const { return m_unit; }
    const std::string& restNumberTxt() const { return m_number; }
    const std::string& stripTime() const { return m_stripTime; }
    const std::string& stripNumber() const { return m_stripNumber; }
    // The last reminder made, none before the first.
    NextRound* reminder() { return m_initGame.get(); }

private:
    void tick();
    void remind(int left);
    void askTimeLeft();
    int state() const { return m_hooks.roomState ? m_hooks.roomState() : 0; }
    bool tutorial() const { return m_hooks.tutorialShows && m_hooks.tutorialShows(); }
    void changed() const {
        if (m_hooks.changed) m_hooks.changed();
    }

    rt::Loop& m_loop;
    CountdownHooks m_hooks;
    int m_chances;
    int m_waitTime = START_WAIT_TIME;
    int m_ticks = 0;
    rt::TimerId m_timer = 0;
    bool m_sendedWT = false;
    std::string m_title, m_title2, m_unit, m_number, m_stripTime, m_stripNumber;
    std::unique_ptr<NextRound> m_initGame;
    rt::Lifetime m_life;
};

} // namespace bingo::round
