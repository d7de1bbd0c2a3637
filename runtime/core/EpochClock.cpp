/*
 * Asks for the newest live loop on every call: a virtual one yields the start offset plus its
 * clock cut to whole milliseconds (1500.9 adds 1500), and otherwise the system clock answers.
 */
#include "runtime/core/EpochClock.h"

#include <chrono>

#include "runtime/core/Loop.h"

namespace rt {

namespace {
std::int64_t s_virtualStartMs = EpochClock::kDefaultVirtualStartMs;
}

std::int64_t EpochClock::nowMs() {
    if (const Loop* loop = Loop::current(); loop && loop->isVirtual())
        return s_virtualStartMs + static_cast<std::int64_t>(loop->nowMs());
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void EpochClock::setVirtualStartMs(std::int64_t ms) { s_virtualStartMs = ms; }
std::int64_t EpochClock::virtualStartMs() { return s_virtualStartMs; }

} // namespace rt
