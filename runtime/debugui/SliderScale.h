#pragma once
// Maps slider values onto a horizontal track and back. The range is kept
// ordered (min <= max); values outside it, and NaN, land on its ends.
#include <algorithm>
#include <cmath>

namespace rt {

struct SliderScale {
    double min = 0;
    double max = 1;
    double trackWidth = 100;

    void setRange(double lo, double hi) {
        if (!std::isfinite(lo)) lo = 0;
        if (!std::isfinite(hi)) hi = lo;
        min = std::min(lo, hi);
        max = std::max(lo, hi);
    }
    double clamp(double v) const { return std::isnan(v) ? min : std::clamp(v, min, max); }
    double toX(double v) const { return max > min ? (clamp(v) - min) / (max - min) * trackWidth : 0; }
    double fromX(double x) const {
        if (!(trackWidth > 0) || std::isnan(x)) return min;
        return clamp(min + x / trackWidth * (max - min));
    }
};

} // namespace rt
