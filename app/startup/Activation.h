#pragma once
// The client going to the background and coming back, and the inbox poll.
// Deactivation silences the client, detaches the live room's message
// handlers and stops the polling; activation brings them back one second
// apart (room messages at the first tick, music at the second). The stage's
// deactivate event, on every build, writes the save at once, so closing the
// window never loses a change.
#include "runtime/core/Wiring.h"
#include <functional>

#include "runtime/core/Lifetime.h"
#include "runtime/core/Loop.h"

namespace bingo {

struct ActivationSteps {
    std::function<void()> startAnalyticsSession;
    std::function<void()> endAnalyticsSession;
    // A device guest upgrading who has not connected yet.
    std::function<bool()> upgradingGuestNotConnected;
    std::function<void()> hideLoading;
    std::function<bool()> roomListCheckedToday;
    std::function<void()> downloadRoomList;
    std::function<void()> attachRoomHandlers;
    std::function<void()> detachRoomHandlers;
    std::function<void()> applyMusicSwitch;
    std::function<void()> stopMusicStream;
    std::function<void()> stopMusics;
    std::function<void()> stopSounds;
    std::function<void()> forceSave;
    // The inbox poll's fetch, when the player is connected and the save loaded.
    std::function<bool()> canFetchMessages;
    std::function<void()> fetchMessages;

    // The hooks still unset, as "activation: <name>" (the wiring report).
    std::vector<std::string> missingSlots() const;
};

class Activation {
public:
    static constexpr double kActiveTickMs = 1000;
    static constexpr double kMessagesMs = 90000;
    static constexpr int TIME_ACTIVE_HANDLERS = 1;
    static constexpr int TIME_ACTIVE_SOUNDS = 2;

    Activation(rt::Loop& loop, ActivationSteps steps);
    ~Activation();
    Activation(const Activation&) = delete;
    Activation& operator=(const Activation&) = delete;

    void activateHandler();
    void deactivateHandler();
    void onStageDeactive();
    void createTimerUpdateMessages();

    bool active() const { return m_active; }
    bool activationTimerRunning() const { return m_timerActive != 0; }
    bool messageTimerRunning() const { return m_timerUpdateMessages != 0; }

private:
    void onTimerActive();
    void onTimerUpdateMessages();
    void stop(rt::TimerId& id);
    static void run(const std::function<void()>& fn) {
        if (fn) fn();
    }

    rt::Loop& m_loop;
    ActivationSteps m_steps;
    rt::Wiring::Holder m_wiring = rt::Wiring::addHolder([this] { return m_steps.missingSlots(); });
    rt::TimerId m_timerActive = 0;
    int m_activeTicks = 0;
    rt::TimerId m_timerUpdateMessages = 0;
    bool m_active = true;
    rt::Lifetime m_life;
};

} // namespace bingo
