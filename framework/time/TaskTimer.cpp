/*
 * An attempt is started by run(), which calls the execute callback and then arms the time-out;
 * retry() abandons it and starts the next one. Each wrapper carries a ticket with the attempt's
 * nonce, and acceptCompletion() compares that with the current nonce before anything of the user's
 * runs. All user callbacks go through userCall(), which publishes the running guard in s_current
 * for wrap() and currentGuard().
 */
#include "framework/time/TaskTimer.h"

#include "framework/util/Errors.h"
#include "runtime/core/DebugOut.h"

namespace fw {

// Tickets and the timer hold this weakly, so they can outlive the guard; a null owner tells them
// that the guard is gone.
struct TaskTimer::State {
    rt::Loop* loop = nullptr;
    TaskTimer* owner = nullptr;
    std::string name;
    double timeout = 5000;
    Callback executeCallback;
    Callback timeoutCallback;
    Callback successCallback;
    std::int32_t ts0 = 0;
    rt::TimerId timeoutId = 0;
    // Counts the wrappers made in the current attempt; zero also means that run() may be called.
    std::uint32_t wrapperId = 0;
    std::uint32_t nonce = 1;

    void log(const std::string& message) const {
        const auto elapsed = static_cast<std::int32_t>(loop->uptimeMs()) - ts0;
        rt::debugOut("TaskTimer: " + name + "(" + std::to_string(nonce) + ": " + std::to_string(elapsed) + ") - " +
                     message);
    }
    void cancelTimeout() {
        if (timeoutId != 0)
            loop->cancelTimer(timeoutId);
    }
};

std::shared_ptr<TaskTimer::State>* TaskTimer::s_current = nullptr;

void TaskTimer::userCall(const std::shared_ptr<State>& state, const std::string& name,
                         const std::function<void()>& body) {
    if (s_current) throw IllegalOperationError("userCall()");
    // The callback may destroy its guard, so this copy keeps the state alive until the call ends.
    // s_current points at this local and must be cleared on both ways out.
    std::shared_ptr<TaskTimer::State> keep = state;
    s_current = &keep;
    try {
        body();
    } catch (...) {
        keep->log("exception calling " + name);
        s_current = nullptr;
        throw;
    }
    s_current = nullptr;
}

TaskTimer::TaskTimer(rt::Loop& loop, std::string name, double timeout) : m_state(std::make_shared<State>()) {
    m_state->loop = &loop;
    m_state->owner = this;
    m_state->name = std::move(name);
    m_state->timeout = timeout;
}

TaskTimer::~TaskTimer() {
    m_state->cancelTimeout();
    m_state->owner = nullptr;
}

const TaskTimer::Callback& TaskTimer::executeCallback() const { return m_state->executeCallback; }
void TaskTimer::setExecuteCallback(Callback cb) { m_state->executeCallback = std::move(cb); }
const TaskTimer::Callback& TaskTimer::timeoutCallback() const { return m_state->timeoutCallback; }
void TaskTimer::setTimeoutCallback(Callback cb) { m_state->timeoutCallback = std::move(cb); }
const TaskTimer::Callback& TaskTimer::successCallback() const { return m_state->successCallback; }
void TaskTimer::setSuccessCallback(Callback cb) { m_state->successCallback = std::move(cb); }
std::uint32_t TaskTimer::timeout() const { return static_cast<std::uint32_t>(m_state->timeout); }
void TaskTimer::setTimeout(double ms) { m_state->timeout = ms; }
const std::string& TaskTimer::name() const { return m_state->name; }
std::uint32_t TaskTimer::nonce() const { return m_state->nonce; }

void TaskTimer::run() {
    State& s = *m_state;
    if (!s.executeCallback || !s.timeoutCallback) throw IllegalOperationError("run() - callbacks are null");
    if (s.wrapperId != 0) throw IllegalOperationError("run() already called");
    s.ts0 = static_cast<std::int32_t>(s.loop->uptimeMs());
    userCall(m_state, "executeCallback", s.executeCallback);
    // This can be checked only after the callback has run, so the work may already have started
    // when the error is thrown.
    if (s.wrapperId == 0) throw IllegalOperationError("Must call .wrap() on all callbacks");
    std::weak_ptr<State> weak = m_state;
    s.timeoutId = s.loop->setTimeout(s.timeout, [weak] {
        auto state = weak.lock();
        if (!state || !state->owner) return;
        state->log("timed out");
        userCall(state, "timeoutCallback", state->timeoutCallback);
    });
    // Restarted so that the elapsed time in later log lines counts from the arming of the
    // time-out.
    s.ts0 = static_cast<std::int32_t>(s.loop->uptimeMs());
}

void TaskTimer::retry() {
    State& s = *m_state;
    s.log("retrying...");
    s.cancelTimeout();
    // Without this reset run() would refuse to start again. Raising the nonce before run() means
    // new tickets carry 2 while those of the first attempt still carry 1 and are turned away.
    s.wrapperId = 0;
    ++s.nonce;
    run();
}

TaskTimer& TaskTimer::currentGuard() {
    if (!s_current || !(*s_current)->owner) throw IllegalOperationError("currentGuard()");
    return *(*s_current)->owner;
}

TaskTimer::Ticket TaskTimer::newWrapper() {
    if (!s_current) throw IllegalOperationError("wrap()");
    State& s = **s_current;
    return Ticket{*s_current, s.nonce, ++s.wrapperId};
}

// Accepting does not use up the ticket: the same wrapper may complete again, and one that comes
// after the time-out still counts until retry() is called.
bool TaskTimer::acceptCompletion(const Ticket& ticket) {
    auto state = ticket.state.lock();
    if (!state || !state->owner) return false;
    if (ticket.nonce != state->nonce) {
        state->log("cb#" + std::to_string(ticket.number) + " called for previous nonce " +
                   std::to_string(ticket.nonce) + ". Ignoring...");
        return false;
    }
    state->cancelTimeout();
    if (state->successCallback) userCall(state, "successCallback", state->successCallback);
    return true;
}

void TaskTimer::callClosure(const Ticket& ticket, const std::function<void()>& body) {
    auto state = ticket.state.lock();
    // Checked again because the success callback that ran just before may have destroyed the
    // guard.
    if (!state || !state->owner) return;
    userCall(state, "cb#" + std::to_string(ticket.number), body);
}

} // namespace fw
