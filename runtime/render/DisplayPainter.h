#pragma once
// Draws a display object and its subtree with cairo.
#include <cairo.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "runtime/display/ColorTransform.h"
#include "runtime/display/DamageRegion.h"
#include "runtime/display/DisplayObject.h"
#include "runtime/display/Geometry.h"

namespace rt {

class ShapePictureBudget;

// One of the frame's fixed bands: every object reaching one of its areas is
// drawn the same way as in every other frame (a small object whole under a
// clip of its own or none, a tall one under a clip of the whole band),
// which keeps its pixels the same, and nothing that cannot reach an area is
// drawn.
struct PaintBand {
    PixelRect clip;
    std::vector<PixelRect> areas; // disjoint, inside clip
    PixelRect bounds;             // the smallest rectangle holding the areas
};

struct PaintOptions {
    // Apply the root's own visibility, alpha, colour transform, filters,
    // mask and scroll rectangle (false draws only what it contains, the way
    // a bitmap snapshot of an object does).
    bool rootProperties = true;
    // Smooth every bitmap, whatever its own setting.
    bool smoothBitmaps = false;
    // Only pixels inside this device rectangle are wanted (the caller clips
    // the context to it): objects that cannot reach it are skipped.
    std::optional<Rect> area;
    // The frame's fixed bands to draw, in device pixels (empty: no bands).
    // Every object reaching their areas is drawn in one walk of the tree,
    // clipped the same way whatever part of the frame is drawn; the pixels
    // outside the areas are left to the caller to throw away.
    std::vector<PaintBand> bands;
    // Draw objects marked cacheAsBitmap from their kept picture (made or
    // renewed as needed).
    bool cachedPictures = false;
    // Use what earlier frames kept on the objects: filtered pictures of the
    // bands (see KeptFilterPictures.h) and the extents of subtrees, which
    // let subtrees that reach no band be left out whole. Off for drawing
    // from scratch (a reference to compare with).
    bool keptBetweenFrames = false;
    // Where shapes' pictures of themselves are kept between frames, and
    // counted (see ShapePictures.h); null: each is made for one drawing.
    ShapePictureBudget* shapePictures = nullptr;
    // Counts every run of an object's filters, when set.
    std::uint64_t* filterRuns = nullptr;
};

// The objects the shown part of root's tree uses as masks, one walk of its
// children; hidden subtrees are not entered (nothing in them is drawn).
std::vector<const DisplayObject*> masksInUse(const DisplayObject& root);

// rootToDevice maps the root's own space to the context's device space;
// with rootProperties it should already include root.localMatrix().
void paintDisplayObject(cairo_t* cr, const DisplayObject& root, const Matrix& rootToDevice,
                        const ColorTransform& inherited, const PaintOptions& options);

} // namespace rt
