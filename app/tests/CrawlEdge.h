#pragma once
// Whether a part of a window runs past the stage's edge, as a player sees
// it: a drawing is measured by its outline on the stage, turned and scaled
// with it, so a turned disc is as wide as the disc, not as the square around
// it turned with it; what a scroll rectangle or mask cuts away is not seen.
#include <optional>
#include <string>

#include "runtime/display/DisplayObject.h"
#include "runtime/display/Geometry.h"
#include "runtime/display/Graphics.h"

namespace apptest::crawl {

// Not cut away at that stage point by a scroll rectangle or mask of the
// object or of an ancestor.
bool unclippedAt(const rt::DisplayObject& o, const rt::Point& at);

// Where the drawing of the object (its own paths, not its children's) lies
// in stage space, strokes included; nothing when it draws nothing.
std::optional<rt::Rect> drawnOnStage(const rt::DisplayObject& o, const rt::Graphics& g);

// "<name> runs past the <side> of the stage ..." for a part of a window of
// the given box (drawing or field) that runs past the edge of a w x h stage
// where nothing cuts it away, else empty. A box as wide or as tall as most
// of the stage is a backdrop, not a part.
std::string pastStageEdge(const rt::DisplayObject& o, const rt::Rect& box, double w, double h);

} // namespace apptest::crawl
