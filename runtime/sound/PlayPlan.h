#pragma once
// The frames a decoded sound plays for a request: from the start offset to
// the end, as many times as asked.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "runtime/sound/AudioFormat.h"

namespace rt {

struct PlayPlan {
    std::uint64_t firstFrame = 0; // where each play starts
    std::uint64_t loopFrames = 0; // frames of one play
    std::uint64_t plays = 1;

    static PlayPlan of(std::uint64_t soundFrames, double startMs, int loops) {
        PlayPlan plan;
        const double start = std::min(audio::msToFrames(std::max(0.0, startMs)), static_cast<double>(soundFrames));
        plan.firstFrame = static_cast<std::uint64_t>(std::llround(start));
        plan.loopFrames = soundFrames - plan.firstFrame;
        plan.plays = static_cast<std::uint64_t>(std::max(1, loops));
        return plan;
    }
    double loopMs() const { return audio::framesToMs(static_cast<double>(loopFrames)); }
    double totalMs() const { return loopMs() * static_cast<double>(plays); }
    double startMs() const { return audio::framesToMs(static_cast<double>(firstFrame)); }
};

} // namespace rt
