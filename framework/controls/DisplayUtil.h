#pragma once
// Ready-made colour-matrix filters: grey scale (for items not owned yet)
// and a faded look. Each call makes a new filter.
#include "runtime/display/Filters.h"

namespace fw {

struct DisplayUtil {
    // Every colour channel becomes R/3 + G/2 + B/6; alpha passes.
    static rt::ColorMatrixFilter desaturateFilter();
    static rt::ColorMatrixFilter fadedLookFilter();
};

} // namespace fw
