#pragma once
// Fitting the stage into a window of another size: scaled uniformly to the
// largest size that fits, centred, with black bars on the spare sides.
#include "runtime/display/Geometry.h"

namespace rt {

// A point in stage coordinates.
using StagePoint = Point;

struct Letterbox {
    double scale = 1;
    double offsetX = 0; // where the stage's left edge lands in the window
    double offsetY = 0;
    double width = 0; // the stage's size in the window
    double height = 0;

    static Letterbox fit(int stageWidth, int stageHeight, int windowWidth, int windowHeight);

    // Window coordinates to stage coordinates (points in the bars map outside
    // the stage: below 0 or beyond its size).
    StagePoint toStage(double windowX, double windowY) const;
};

} // namespace rt
