#pragma once
// Errors (the rule is in runtime/core/README.md): programming errors
// throw; input, I/O and service failures go through error callbacks or a
// logged skip; nothing fails silently. Whatever a callback throws while
// the loop runs it (a posted task, a timer, a phase handler, an event
// listener) is caught around that one callback and handed to the loop's
// one error handler; the rest of the frame and the next frames run. With
// no handler installed the error leaves runFrame, so tests see it.
//
// The one program loop. Each frame runs, in this fixed order:
//   1. posted tasks (network and loader completions) and input events,
//   2. timers that are due,
//   3. the frame event to every listening display object,
//   4. tweens and delayed calls,
//   5. rendering.
// Phases 1 (input), 3, 4 and 5 are filled by other facilities through
// addPhaseHandler; the loop itself owns posted tasks and timers.
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "runtime/core/Clock.h"

namespace rt {

enum class Phase { Input = 0, EnterFrame = 1, Tweens = 2, Render = 3 };

using TimerId = std::uint64_t;
using HandlerId = std::uint64_t;
// Receives an error a callback threw, with a short note of where it ran.
using ErrorHandler = std::function<void(std::exception_ptr error, const std::string& where)>;

class Loop {
public:
    // A loop on a virtual clock when virtualTime is true, else on a real one.
    explicit Loop(bool virtualTime);
    ~Loop();
    Loop(const Loop&) = delete;
    Loop& operator=(const Loop&) = delete;

    // The most recently made loop that is still alive (null when none is),
    // whatever order loops are destroyed in.
    static Loop* current();
    // The loop whose frame is running on this thread, or null between frames.
    static Loop* running();

    // The one place errors thrown by callbacks go. Installing an empty
    // handler restores the default: the error leaves runFrame.
    void setErrorHandler(ErrorHandler handler) { m_errorHandler = std::move(handler); }
    bool hasErrorHandler() const { return static_cast<bool>(m_errorHandler); }
    // Hands a caught error to the handler; rethrows it when none is installed.
    // An error thrown by the handler itself is written to the debug output.
    void reportError(std::exception_ptr error, const std::string& where);

    const Clock& clock() const { return *m_clock; }
    bool isVirtual() const { return m_virtual != nullptr; }
    double nowMs() const { return m_clock->nowMs(); }
    // Whole milliseconds since start, as the platform's uptime counter.
    std::int64_t uptimeMs() const { return static_cast<std::int64_t>(m_clock->nowMs()); }

    double frameRate() const { return m_frameRate; }
    void setFrameRate(double fps);
    double frameMs() const { return 1000.0 / m_frameRate; }
    std::uint64_t frameCount() const { return m_frameCount; }

    // Runs fn on the loop at the start of the next frame (thread-safe).
    void post(std::function<void()> fn);

    // One-shot and repeating timers in milliseconds. A repeating timer
    // fires once per elapsed interval (catching up after a long frame).
    TimerId setTimeout(double ms, std::function<void()> fn);
    TimerId setInterval(double ms, std::function<void()> fn);
    void cancelTimer(TimerId id);
    bool timerActive(TimerId id) const;

    HandlerId addPhaseHandler(Phase phase, std::function<void()> fn);
    void removePhaseHandler(HandlerId id);

    // Runs one frame now, at the clock's current time.
    void runFrame();

    // For a program that waits on its own events between timers instead of
    // running frames (the standalone service): the due time of the earliest
    // timer (infinity when none is set), and one pass over the posted tasks
    // and the timers due now, without the frame's phases.
    double nextTimerDueMs() const;
    void runDue();

    // Virtual clock only: advance by whole frames, or by milliseconds (in
    // frame steps, with a last partial step so the clock lands exactly).
    void advanceFrames(int frames);
    void advanceMs(double ms);
    // Runs frames until pred() is true or maxFrames ran; true if pred held.
    bool runUntil(const std::function<bool()>& pred, int maxFrames);

    // Real or free-running loop: runs until quit(). With a real clock it
    // paces frames; with a virtual clock it runs as fast as it can.
    // maxFrames < 0 means no limit.
    void run(std::int64_t maxFrames = -1);
    void quit() { m_quit = true; }
    bool quitRequested() const { return m_quit; }

    // What brackets the work of each frame: made before its posted tasks,
    // dropped once its tweens have run, before anything is drawn (another
    // layer's hold on its writes, so a frame's writes go out together and are
    // done before the player sees the frame). Empty: nothing brackets it.
    // One slot for the whole loop, held for no owner: whoever sets it clears
    // it before it goes.
    using FrameScope = std::function<std::shared_ptr<void>()>;
    void setFrameScopeUnowned(FrameScope scope) { m_frameScope = std::move(scope); }

    // Called between frames while run() waits (the window polls events here).
    void setIdleHook(std::function<void(double waitMs)> fn) { m_idle = std::move(fn); }

    // State another layer keeps for this loop (the display list's frame
    // list): one T per loop, made on first use, destroyed with the loop.
    template <class T>
    std::shared_ptr<T> attached() {
        std::shared_ptr<void>& slot = m_attached[std::type_index(typeid(T))];
        if (!slot) slot = std::make_shared<T>();
        return std::static_pointer_cast<T>(slot);
    }

private:
    struct Timer {
        double due;
        double interval; // 0 for one-shot
        std::function<void()> fn;
    };
    void runPosted();
    void runTimers(double now);
    void runPhase(Phase p);
    std::shared_ptr<void> openFrameScope();
    // Runs fn, handing anything it throws to the error handler.
    void guarded(const std::function<void()>& fn, const char* where);

    std::unique_ptr<Clock> m_clock;
    VirtualClock* m_virtual = nullptr;
    double m_frameRate = 24.0;
    std::uint64_t m_frameCount = 0;
    bool m_quit = false;

    std::mutex m_postMutex;
    std::vector<std::function<void()>> m_posted;

    TimerId m_nextTimer = 1;
    std::map<TimerId, Timer> m_timers;
    std::set<std::pair<double, TimerId>> m_dueOrder; // every timer of m_timers, by due time then age

    HandlerId m_nextHandler = 1;
    struct Handler { HandlerId id; Phase phase; std::function<void()> fn; };
    std::vector<Handler> m_handlers;

    std::function<void(double)> m_idle;
    FrameScope m_frameScope;
    ErrorHandler m_errorHandler;
    bool m_inErrorHandler = false;
    std::map<std::type_index, std::shared_ptr<void>> m_attached;
};

} // namespace rt
