#pragma once
// The social popups are drawn for the 960 x 640 stage; the reward popups'
// placement puts them on the build's own stage (the web page's is smaller).
#include "economy/popups/PopupKit.h"

namespace social {

inline void placePopup(fw::BaseUIScreen& popup) {
    if (eco::PopupKit::installed() && eco::PopupKit::i().place && popup.content()) eco::PopupKit::i().place(*popup.content());
}

} // namespace social
