/*
 * Swaps a socket's drawn jewel for a downloaded picture; the drawn one stays on as child 0, the
 * source of the filters and the fallback when no picture comes.
 */
#include "profile/JewelPictures.h"

#include "framework/display/GPUTools.h"

namespace profile {

void showJewelPicture(const JewelPictures& pictures, rt::DisplayObjectContainer& socket, int jewel, int childIndex) {
    if (!pictures.addJewelTo || socket.numChildren() == 0) return;
    auto drawn = socket.getChildAt(0);
    if (socket.numChildren() > 1) socket.removeChildAt(1);
    auto picture = pictures.addJewelTo(socket, jewel, childIndex);
    if (!picture) {
        drawn->setVisible(true);
        return;
    }
    picture->setFilters(drawn->filters());
    // Drawn once with its filters rather than kept under live ones.
    auto flat = fw::GPUTools::flattenDisplayObject(*picture);
    // Read before the removal, so the bitmap goes in at the picture's exact depth.
    const int at = socket.getChildIndex(*picture);
    socket.removeChild(*picture);
    socket.addChildAt(flat, at);
    drawn->setVisible(false);
}

} // namespace profile
