/*
 * Runs callbacks from three stores: posted tasks, timers and phase handlers. The clock is moved
 * first, then a frame works through the stores at that time, passing each callback through
 * guarded() so that an installed error handler keeps one failure from stopping the rest. The
 * posted list has a mutex because other threads may add to it; timers and handlers have none, so
 * they must be touched only from the loop's thread.
 */
#include "runtime/core/Loop.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <thread>

#include "runtime/core/DebugOut.h"

namespace rt {

namespace {
// Every live loop, oldest first; the current one is the last.
std::vector<Loop*>& liveLoops() {
    static std::vector<Loop*> loops;
    return loops;
}
thread_local Loop* t_running = nullptr;

// Marks a loop as running its frame on this thread for the scope.
class RunningScope {
public:
    explicit RunningScope(Loop* loop) : m_previous(t_running) { t_running = loop; }
    // Restores the earlier loop instead of null, so a frame run from inside another loop's
    // callback leaves running() correct for the outer one.
    ~RunningScope() { t_running = m_previous; }
    RunningScope(const RunningScope&) = delete;
    RunningScope& operator=(const RunningScope&) = delete;

private:
    Loop* m_previous;
};

std::string describe(const std::exception_ptr& error) {
    // An exception_ptr can only be read by throwing it again and catching it by type.
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}
} // namespace

Loop::Loop(bool virtualTime) {
    if (virtualTime) {
        auto v = std::make_unique<VirtualClock>();
        // A non-owning view of the clock that m_clock holds, taken before the move; null marks a
        // real-time loop.
        m_virtual = v.get();
        m_clock = std::move(v);
    } else {
        m_clock = std::make_unique<RealClock>();
    }
    liveLoops().push_back(this);
}

Loop::~Loop() { std::erase(liveLoops(), this); }

Loop* Loop::current() { return liveLoops().empty() ? nullptr : liveLoops().back(); }

Loop* Loop::running() { return t_running; }

void Loop::reportError(std::exception_ptr error, const std::string& where) {
    if (!m_errorHandler) std::rethrow_exception(error);
    if (m_inErrorHandler) {
        // The handler failed while showing an earlier error: only the log is left.
        debugOut("error while handling an error, in " + where + ": " + describe(error));
        return;
    }
    m_inErrorHandler = true;
    try {
        ErrorHandler handler = m_errorHandler; // may replace itself
        handler(error, where);
    } catch (...) {
        debugOut("the error handler failed on an error in " + where + ": " + describe(std::current_exception()));
    }
    m_inErrorHandler = false;
}

void Loop::guarded(const std::function<void()>& fn, const char* where) {
    try {
        fn();
    } catch (...) {
        reportError(std::current_exception(), where);
    }
}

void Loop::setFrameRate(double fps) {
    // A rate outside the range is ignored and the old one stays. Since frameMs() divides by it,
    // zero must never get in; the upper bound keeps a frame at 1 ms or longer.
    if (fps > 0 && fps <= 1000) m_frameRate = fps;
}

void Loop::post(std::function<void()> fn) {
    std::lock_guard<std::mutex> lock(m_postMutex);
    m_posted.push_back(std::move(fn));
}

TimerId Loop::setTimeout(double ms, std::function<void()> fn) {
    TimerId id = m_nextTimer++;
    const double due = nowMs() + std::max(0.0, ms);
    m_timers.emplace(id, Timer{due, 0.0, std::move(fn)});
    m_dueOrder.emplace(due, id);
    return id;
}

TimerId Loop::setInterval(double ms, std::function<void()> fn) {
    TimerId id = m_nextTimer++;
    // At least 1 ms, because runTimers() takes an interval of 0 as one-shot.
    double interval = std::max(1.0, ms);
    const double due = nowMs() + interval;
    m_timers.emplace(id, Timer{due, interval, std::move(fn)});
    m_dueOrder.emplace(due, id);
    return id;
}

void Loop::cancelTimer(TimerId id) {
    auto it = m_timers.find(id);
    if (it == m_timers.end()) return;
    // The set is keyed by the exact due time, so a timer's due and its entry here must always
    // change together, or this erase would miss.
    m_dueOrder.erase({it->second.due, id});
    m_timers.erase(it);
}

bool Loop::timerActive(TimerId id) const { return m_timers.count(id) != 0; }

HandlerId Loop::addPhaseHandler(Phase phase, std::function<void()> fn) {
    HandlerId id = m_nextHandler++;
    m_handlers.push_back(Handler{id, phase, std::move(fn)});
    return id;
}

void Loop::removePhaseHandler(HandlerId id) {
    // Erasing here would shift the entries under the index of a running runPhase() and make it
    // skip a handler.
    for (auto& h : m_handlers)
        if (h.id == id) h.fn = nullptr; // compacted after the running phase
}

void Loop::runPosted() {
    std::vector<std::function<void()>> tasks;
    {
        // The lock covers only the swap, so a task may itself call post() without deadlock; what
        // it posts lands in the emptied list and waits for the next pass.
        std::lock_guard<std::mutex> lock(m_postMutex);
        tasks.swap(m_posted);
    }
    for (auto& t : tasks)
        if (t) guarded(t, "posted task");
}

void Loop::runTimers(double now) {
    // Timers made while this pass runs wait for the next frame (or pass of
    // runDue), so a chain of zero-delay timers cannot spin here forever.
    // The earliest due timer goes first, the older one on a tie; the due
    // order keeps that a lookup, not a scan of every timer per callback.
    const TimerId limit = m_nextTimer;
    for (;;) {
        auto next = m_dueOrder.begin();
        while (next != m_dueOrder.end() && next->first <= now && next->second >= limit) ++next;
        if (next == m_dueOrder.end() || next->first > now) return;
        const TimerId id = next->second;
        m_dueOrder.erase(next);
        auto timer = m_timers.find(id);
        std::function<void()> fn = timer->second.fn; // the callback may cancel its own timer
        if (timer->second.interval > 0) {
            // Steps from the old due time, not from now, so no interval is lost: with an interval
            // of 10, due at 10 and now 35, it fires for 10, 20 and 30 in this pass and is left due
            // at 40. Rescheduling comes before the callback, so a cancel from inside it finds both
            // entries.
            timer->second.due += timer->second.interval;
            m_dueOrder.emplace(timer->second.due, id);
        } else {
            m_timers.erase(timer);
        }
        if (fn) guarded(fn, "timer");
    }
}

namespace {
const char* const kPhaseNames[] = {"input phase", "enterFrame phase", "tween phase", "render phase"};
}

void Loop::runPhase(Phase p) {
    // The count is taken up front, so a handler added during this phase first runs the next time
    // the phase does. The second bound matters when a handler runs a nested frame, whose
    // compaction can shorten the vector.
    const std::size_t n = m_handlers.size();
    for (std::size_t i = 0; i < n && i < m_handlers.size(); ++i) {
        if (m_handlers[i].phase != p || !m_handlers[i].fn) continue;
        auto fn = m_handlers[i].fn; // a handler may remove itself
        guarded(fn, kPhaseNames[static_cast<int>(p)]);
    }
    m_handlers.erase(std::remove_if(m_handlers.begin(), m_handlers.end(),
                                    [](const Handler& h) { return !h.fn; }),
                     m_handlers.end());
}

void Loop::runFrame() {
    RunningScope scope(this);
    ++m_frameCount;
    {
        const std::shared_ptr<void> work = openFrameScope();
        runPosted();
        runPhase(Phase::Input);
        runTimers(nowMs());
        runPhase(Phase::EnterFrame);
        runPhase(Phase::Tweens);
    }
    runPhase(Phase::Render);
}

std::shared_ptr<void> Loop::openFrameScope() {
    if (!m_frameScope) return nullptr;
    // A copy: the scope may replace itself while it runs.
    const FrameScope scope = m_frameScope;
    return scope();
}

void Loop::advanceFrames(int frames) {
    if (!m_virtual) throw std::logic_error("advanceFrames needs a virtual clock");
    for (int i = 0; i < frames; ++i) {
        m_virtual->advance(frameMs());
        runFrame();
    }
}

void Loop::advanceMs(double ms) {
    if (!m_virtual) throw std::logic_error("advanceMs needs a virtual clock");
    const double target = nowMs() + ms;
    // The small slack absorbs rounding from repeated additions, so a span of whole frames still
    // gets its last one. At 24 fps, advanceMs(100) runs frames at about 41.7 and 83.3, then sets
    // the clock to 100 and runs posted tasks and due timers without any phases.
    while (nowMs() + frameMs() <= target + 1e-9) {
        m_virtual->advance(frameMs());
        runFrame();
    }
    if (nowMs() < target) {
        m_virtual->set(target);
        runDue();
    }
}

double Loop::nextTimerDueMs() const {
    // A time on the loop's clock, not a delay; it may already have passed.
    return m_dueOrder.empty() ? std::numeric_limits<double>::infinity() : m_dueOrder.begin()->first;
}

void Loop::runDue() {
    RunningScope scope(this);
    const std::shared_ptr<void> work = openFrameScope();
    runPosted();
    runTimers(nowMs());
}

bool Loop::runUntil(const std::function<bool()>& pred, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (pred()) return true;
        if (m_virtual) {
            m_virtual->advance(frameMs());
            runFrame();
        } else {
            std::this_thread::sleep_for(std::chrono::microseconds(static_cast<int>(frameMs() * 1000)));
            runFrame();
        }
    }
    // Checked once more because the last frame may have made it true; with maxFrames at 0 this is
    // the only check.
    return pred();
}

void Loop::run(std::int64_t maxFrames) {
    // Clears an earlier request, so a quit() made before run() does not stop it.
    m_quit = false;
    double next = nowMs();
    std::int64_t ran = 0;
    while (!m_quit && (maxFrames < 0 || ran < maxFrames)) {
        if (m_virtual) {
            if (m_idle) m_idle(0);
            m_virtual->advance(frameMs());
            runFrame();
        } else {
            double wait = next - nowMs();
            if (wait > 0) {
                if (m_idle) m_idle(wait);
                else std::this_thread::sleep_for(std::chrono::microseconds(static_cast<int>(wait * 1000)));
                if (nowMs() < next) continue; // woke early for input: poll again
            } else if (m_idle) {
                m_idle(0);
            }
            runFrame();
            // Counts from the planned time, not the actual one, so a slightly late frame shortens
            // the next wait and the average rate holds.
            next += frameMs();
            if (nowMs() - next > 250) next = nowMs(); // fell far behind: don't burst
        }
        ++ran;
    }
}

} // namespace rt
