#pragma once
// The areas of a partial frame that an opaque shape drawn later covers
// whole, so that nothing drawn before it there can show.
//
// A shape drawn through its kept picture (see ShapePictures.h) is copied
// pixel for pixel at a whole-pixel offset; where every pixel of the picture
// is opaque, drawing it over anything leaves exactly its own pixels. So an
// area of the frame inside the opaque part of such a picture needs nothing
// drawn before the shape: the painter takes the area out of the bands until
// the walk reaches the shape (its cover), and puts it back there. Only
// shapes drawn plainly qualify: no ancestor drawn as one picture (filters,
// a mask, a blend mode, a faded container, a kept picture of its own) nor
// clipped (a scroll rectangle), and only while the picture kept is the one
// the shape would be drawn from now.
#include <vector>

#include "runtime/display/ColorTransform.h"
#include "runtime/display/DamageRegion.h"
#include "runtime/display/DisplayObject.h"
#include "runtime/display/Geometry.h"
#include "runtime/render/DisplayPainter.h"

namespace rt {

class ShapePictureBudget;

struct HiddenArea {
    const DisplayObject* cover; // the topmost opaque shape over the whole area
    std::size_t band;           // index in the bands
    PixelRect area;             // one of that band's areas
};

struct HiddenAreas {
    std::vector<HiddenArea> hidden;
    // The covers and their ancestors: a walk must reach them even when
    // what they reach of the bands is hidden until then.
    std::vector<const DisplayObject*> onTheWay;
};

// Walks root's tree as the painter does, backwards (toDevice includes
// root's own matrix, inherited is the colour transform above it), and
// finds, for each area of the bands, the last shape drawn that covers it
// with opaque pixels of its kept picture in budget.
HiddenAreas findHiddenAreas(const DisplayObject& root, const Matrix& toDevice, const ColorTransform& inherited,
                            const std::vector<PaintBand>& bands, const ShapePictureBudget& budget);

} // namespace rt
