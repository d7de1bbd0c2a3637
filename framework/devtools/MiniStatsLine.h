#pragma once
// The counting behind the stats overlay: frames since the last refresh and
// the memory figure, refreshed once more than a second has passed.
#include <cstdint>
#include <string>

namespace fw {

class MiniStatsLine {
public:
    // Bytes to megabytes as the overlay has always shown them (close to 1/2^20).
    static constexpr double kMegabytesPerByte = 9.54e-7;

    // "FPS: 30  MEM: 45.2"; a whole number of megabytes shows without a decimal.
    static std::string format(int frames, double megabytes);
    // Rounded to one decimal.
    static double toMegabytes(std::uint64_t bytes);

    // One frame at `nowMs` (since program start) with the process using
    // `bytes`: refreshes the text when more than 1000 ms passed since the
    // last refresh, then counts the frame.
    void frame(std::int64_t nowMs, std::uint64_t bytes);
    const std::string& text() const { return m_info; }

private:
    std::string m_info;
    int m_frames = 0;
    std::int64_t m_lastRefreshMs = 0;
};

} // namespace fw
