#pragma once
// Devices show the jewel room's downloaded jewel pictures on the jewel
// board and in the fly-in, over the drawn jewels. The pictures come from
// the jewel room's manager, which the app hands in as two functions.
#include <functional>
#include <memory>

#include "runtime/display/DisplayObjectContainer.h"

namespace profile {

struct JewelPictures {
    // A copy of jewel n's picture (1 to 12) in the container, sized to it,
    // at a child index (-1: on top); none when it was not downloaded.
    std::function<std::shared_ptr<rt::DisplayObject>(rt::DisplayObjectContainer& container, int jewel, int childIndex)>
        addJewelTo;
    // A copy sized like the container's first child, centred on its origin.
    std::function<std::shared_ptr<rt::DisplayObject>(rt::DisplayObjectContainer& container, int jewel)> addJewelAnimTo;
};

// Shows jewel n's picture in a board socket in the look of the socket's
// current frame: a second child it held goes, the picture goes in at
// `childIndex` (1: as the second child; -1: on top) with the filters of
// the drawn first child, flattened to a bitmap, and the drawn first child
// is hidden. Without the picture the drawn jewel stays.
void showJewelPicture(const JewelPictures& pictures, rt::DisplayObjectContainer& socket, int jewel, int childIndex);

} // namespace profile
