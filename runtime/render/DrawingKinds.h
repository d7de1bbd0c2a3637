#pragma once
// What the display painter asks of every object it reaches: what the object
// draws of its own, whether it is only a mask, and how its colour transform
// and blend mode map onto cairo.
#include <cairo.h>

#include "runtime/display/ColorTransform.h"
#include "runtime/display/DisplayObject.h"

namespace rt {

// What an object draws of its own, by its class (see DrawingKinds.cpp).
enum class OwnDrawing { Nothing, Shape, Bitmap, Text, Sprite };

OwnDrawing ownDrawing(const DisplayObject& o);

// A mask is drawn only as the coverage of what it masks, never as itself.
bool usedAsMask(const DisplayObject& o);

// The transform changes nothing but alpha.
bool onlyAlpha(const ColorTransform& t);

cairo_operator_t cairoOperator(BlendMode mode);

// The inherited transform followed by the object's own, with alpha folded in.
ColorTransform ownTransform(const ColorTransform& inherited, const ColorTransform& own, double alpha);

} // namespace rt
