#pragma once
// Bitmap copies of display objects. On the device code path, objects that
// carry filters are shown as pictures drawn once with their filters, and
// filtered text fields are swapped for bitmap fields (BingoTextField) that
// draw a new picture whenever their text changes. On the web path the text
// swap does nothing; drawing one object works everywhere.
#include <memory>
#include <string>
#include <variant>

#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/TextField.h"

namespace fw {

using FrameRef = std::variant<int, std::string>;

class GPUTools {
public:
    // A new container holding a smoothed bitmap of the object with its
    // filters, placed (in the object's parent space) so it covers it. It
    // takes no pointer events.
    static std::shared_ptr<rt::Sprite> flattenDisplayObject(rt::DisplayObject& object);
    // The same on a canvas 1.5 times the object's size with 50 px of room
    // above it (the bitmap sits at y = -50 inside the container).
    static std::shared_ptr<rt::Sprite> flattenDisplayObjectWithSizeTolerance(rt::DisplayObject& object);
    // Has a filter, a size above 0 and both scales above 0.
    static bool shouldFlatten(const rt::DisplayObject* object);

    // Device path: swaps every qualifying text field of the tree.
    static void replaceTextfields(rt::DisplayObjectContainer* container);
    // Device path: swaps every bitmap field of the tree back.
    static void reverseBingoTextfields(rt::DisplayObjectContainer* container);
    // Swaps back, moves the clip to the frame and stops it, swaps again on
    // the device path. A label the clip lacks is logged and the clip stays.
    static void stopAtFrame(rt::MovieClip& clip, const FrameRef& frame);

    // Bitmap fields of the tree whose text was written through the plain
    // field interface (the locale) draw their new picture now.
    static void syncBingoTextfields(rt::DisplayObjectContainer* container);
    // Writes a text so that a bitmap field draws its new picture at once.
    static void setText(rt::TextField& field, const std::string& text);

private:
    static std::shared_ptr<rt::Sprite> flatten(rt::DisplayObject& object, double sizeFactor, double roomAbove);
    static void replaceTextOnly(rt::DisplayObjectContainer& container);
};

} // namespace fw
