#pragma once
// Comparing a rendered image with a reference image, with room for the small
// differences antialiasing and font hinting bring between machines.
#include <string>

#include "runtime/render/Surface.h"

namespace rt {

struct ImageDifference {
    bool sameSize = false;
    int differingPixels = 0; // pixels with some channel off by more than the tolerance
    int totalPixels = 0;
    int maxChannelDelta = 0;
    double differingFraction() const {
        return totalPixels > 0 ? static_cast<double>(differingPixels) / totalPixels : 1.0;
    }
    bool within(double maxFraction) const { return sameSize && differingFraction() <= maxFraction; }
};

ImageDifference compareImages(const Surface& actual, const Surface& expected, int channelTolerance);

struct ReferenceCheck {
    bool passed = false;
    std::string message;
};

// Compares `actual` with the PNG at referencePath. On a mismatch (or a
// missing reference) writes the actual image into outputDir as
// <name>-actual.png and says where. With BINGO_UPDATE_REFERENCES=1 in the
// environment it writes the reference instead and passes.
ReferenceCheck checkAgainstReference(const Surface& actual, const std::string& referencePath,
                                     const std::string& outputDir, int channelTolerance, double maxFraction);

} // namespace rt
