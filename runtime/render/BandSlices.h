// The rectangles of a frame's bands that one object's reach covers, which the
// painter draws a small object through in a single pass.
#pragma once

#include <vector>

#include "runtime/render/DisplayPainter.h"

namespace rt {

// The parts of the bands' areas inside reach, disjoint, as few rectangles
// as joining them simply gives: parts one under the other with the same
// sides become one, and parts that tile their bounding box become it.
std::vector<PixelRect> slicesReached(const std::vector<PaintBand>& bands, const PixelRect& reach);

}  // namespace rt
