/*
 * Builds constant colour matrices, one row per output channel.
 */
#include "framework/controls/DisplayUtil.h"

namespace fw {

rt::ColorMatrixFilter DisplayUtil::desaturateFilter() {
    constexpr double r = 0.3333333333333333, g = 0.5, b = 0.16666666666666666;
    return {{r, g, b, 0, 0,
             r, g, b, 0, 0,
             r, g, b, 0, 0,
             0, 0, 0, 1, 0}};
}

rt::ColorMatrixFilter DisplayUtil::fadedLookFilter() {
    // Each colour row sums to 1.1, so a grey of 100 comes out as 110.
    return {{0.5, 0.3, 0.3, 0, 0,
             0.3, 0.5, 0.3, 0, 0,
             0.3, 0.3, 0.5, 0, 0,
             0, 0, 0, 1, 0}};
}

} // namespace fw
