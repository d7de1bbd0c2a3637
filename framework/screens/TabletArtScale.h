#pragma once
// Art drawn for the phones' 960 x 640 stage, shown on a tablet in
// full-resolution mode (a 2048 x 1536 design with no letterbox scale): it is
// stretched to the whole stage, 2048 / 960 across and 1536 / 640 down. Art
// 1236 or more wide was drawn for the tablet and keeps its size. Screens and
// popups get this as their content is made; whatever else holds phone art
// on a layer of the stage (the lobby's top bar, the room's world) takes it
// the same way, so every part of the game is drawn at one size.
#include "runtime/display/DisplayObject.h"

namespace fw {

struct TabletArtScale {
    double x = 1;
    double y = 1;
};

// The scale of phone art on the running device: 1 both ways except on a
// tablet in full-resolution mode.
TabletArtScale tabletArtScale();

// Scales the content by tabletArtScale() when it is phone art (narrower
// than 960 + margin, or about as wide as the wide phone's 1136). Returns
// whether it did.
bool fitPhoneArtToTablet(rt::DisplayObject& content);

} // namespace fw
