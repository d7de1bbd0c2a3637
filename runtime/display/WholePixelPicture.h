#pragma once
// A kept picture (cacheAsBitmap) drawn at a whole pixel and copied to the
// whole device pixel nearest the object's place. An object sliding across
// the stage is then copied from one picture at every step of its move,
// instead of drawn again at each new fraction of a pixel, at the price of
// showing up to half a pixel from its place: for the time of a move, as an
// object at rest shows best where it is. Without cacheAsBitmap it changes
// nothing.
#include "runtime/display/DisplayObject.h"

namespace rt {

struct WholePixelPicture {
    bool on = false;
};

inline bool pictureAtWholePixels(const DisplayObject& o) {
    const auto* mark = o.findAttached<WholePixelPicture>();
    return mark && mark->on;
}

inline void setPictureAtWholePixels(DisplayObject& o, bool on) {
    if (pictureAtWholePixels(o) == on) return;
    o.markDamaged(false);
    o.attached<WholePixelPicture>().on = on;
}

} // namespace rt
