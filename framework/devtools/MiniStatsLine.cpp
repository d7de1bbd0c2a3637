/*
 * Counts frames and, when a refresh is due, rebuilds a status text from that count and the current
 * memory use.
 */
#include "framework/devtools/MiniStatsLine.h"

#include <cmath>
#include <cstdio>

namespace fw {

std::string MiniStatsLine::format(int frames, double megabytes) {
    char mem[32];
    if (megabytes == std::trunc(megabytes)) std::snprintf(mem, sizeof mem, "%.0f", megabytes);
    else std::snprintf(mem, sizeof mem, "%.1f", megabytes);
    return "FPS: " + std::to_string(frames) + "  MEM: " + mem;
}

double MiniStatsLine::toMegabytes(std::uint64_t bytes) {
    return std::round(static_cast<double>(bytes) * kMegabytesPerByte * 10) / 10;
}

void MiniStatsLine::frame(std::int64_t nowMs, std::uint64_t bytes) {
    if (nowMs - 1000 > m_lastRefreshMs) {
        m_lastRefreshMs = nowMs;
        m_info = format(m_frames, toMegabytes(bytes));
        m_frames = 0;
    }
    // Counted after the refresh, so the frame that triggers a rebuild is the first of the next
    // count.
    ++m_frames;
}

} // namespace fw
