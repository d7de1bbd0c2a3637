#include "standins/gameservice/service/ServiceEventLoop.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace gs {

void runServiceLoop(rt::Loop& loop, asio::io_context& io) {
    // A task posted to the loop from another thread does not wake the
    // sockets' wait, so the wait is never longer than a frame: such a task
    // runs as soon as it would on a frame loop.
    const double longestWaitMs = loop.frameMs();
    // The wait below must wait for an event even while no socket operation
    // is pending.
    auto keepWaiting = asio::make_work_guard(io);
    while (!loop.quitRequested()) {
        loop.runDue();
        if (loop.quitRequested()) break;
        if (io.stopped()) io.restart();
        const double waitMs = std::min(longestWaitMs, loop.nextTimerDueMs() - loop.nowMs());
        if (waitMs <= 0) {
            // A timer is due already (one made by the pass just run): the
            // sockets get one event first, so a chain of such timers cannot
            // keep them out.
            io.poll_one();
            continue;
        }
        // Rounded up: waking a little late runs the timer on the next pass,
        // waking early would only come back here.
        io.run_one_for(std::chrono::microseconds(static_cast<long long>(std::ceil(waitMs * 1000))));
    }
}

} // namespace gs
