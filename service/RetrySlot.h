#pragma once
// The login's one shared retry timer: a slot that holds at most one
// repeating timer with its handler. The web connection re-attempt, the
// profile request and the private data steps use it in turn; a step starts
// it only when the slot is empty and empties it when it completes.
#include <functional>

#include "runtime/core/Lifetime.h"
#include "runtime/core/Loop.h"

namespace svc {

class RetrySlot {
public:
    static constexpr double TIME_NEXT_CALL = 16000;

    explicit RetrySlot(rt::Loop& loop) : m_loop(loop) {}
    ~RetrySlot() { stop(); }
    RetrySlot(const RetrySlot&) = delete;
    RetrySlot& operator=(const RetrySlot&) = delete;

    bool empty() const { return m_timer == 0; }
    // Starts a repeating timer with the handler; a slot that is taken is
    // left as it is and false is returned.
    bool start(std::function<void()> handler, double ms = TIME_NEXT_CALL);
    // Stops the timer and empties the slot.
    void stop();

private:
    rt::Loop& m_loop;
    rt::TimerId m_timer = 0;
    rt::Lifetime m_life;
};

} // namespace svc
