#pragma once
// Snapshotting a display object into bitmap data.
#include <optional>

#include "runtime/display/BitmapData.h"
#include "runtime/display/ColorTransform.h"
#include "runtime/display/DisplayObject.h"
#include "runtime/display/Geometry.h"

namespace rt {

// Draws source's content over target. The source's own position, scale,
// rotation, alpha, colour transform, filters and mask are not used: `matrix`
// maps its space into the bitmap's, colorTransform (if any) tints it, clip
// (in the bitmap's space) limits where it lands, smoothing smooths every
// bitmap in it.
void drawInto(BitmapData& target, const DisplayObject& source, const Matrix& matrix = Matrix(),
              const std::optional<ColorTransform>& colorTransform = std::nullopt,
              const std::optional<Rect>& clip = std::nullopt, bool smoothing = false);

} // namespace rt
