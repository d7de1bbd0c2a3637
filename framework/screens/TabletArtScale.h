#pragma once
// Art drawn for the phones' 960 x 640 stage, shown on a tablet in
// full-resolution mode (a 2048 x 1536 design with no letterbox of its own).
// The tablet's screen is taller than the phones' (4:3 against 3:2), so the
// art is scaled by one factor both ways, 2048 / 960, and set in the middle
// of the stage's height: a round picture stays round, and the bands above
// and below show the room's or lobby's background (a screen's backdrop is
// stretched beneath it to the tablet's height, a popup's shade over it). Art 1236 or more wide
// was drawn for the tablet and keeps its size. Screens and popups get this
// as their content is made; whatever else holds phone art on a layer of the
// stage (the lobby's top bar, the room's world) takes it the same way, so
// every part of the game is drawn at one size.
#include "runtime/display/DisplayObject.h"

namespace fw {

struct TabletArtScale {
    double x = 1;
    double y = 1;
    // Where the phones' stage starts on the tablet's (whole units).
    double xOffset = 0;
    double yOffset = 0;
};

// The scale and place of phone art on the running device: 1 both ways and
// no offset except on a tablet in full-resolution mode.
TabletArtScale tabletArtScale();

// Scales and places the content by tabletArtScale() when it is phone art
// (narrower than 960 + margin, or about as wide as the wide phone's 1136).
// A shade the art draws over the whole phones' stage is stretched over the
// whole tablet's, so a popup still dims everything behind it. Returns
// whether it did.
bool fitPhoneArtToTablet(rt::DisplayObject& content);

// Stretches the shades of a content fitted above again, after a frame of
// its own has drawn them anew (a clip that went to another frame).
void stretchPhoneShadesOnTablet(rt::DisplayObject& content);

// On the wide phone (a 1136 x 640 stage) phone art stands in the middle of
// the stage, where the content was placed: a shade it draws over the
// phones' stage is stretched over the whole wide one, bands at the sides
// included (again after a frame of its own drew it anew). Elsewhere it does
// nothing.
void widenPhoneShades(rt::DisplayObject& content);

// Where the phones' stage starts across the running device's stage: 88 on
// the wide phone, whose 1136 x 640 stage holds the phones' 960 x 640 in its
// middle, and 0 elsewhere. Screens and popups are set there as their
// content is made; what else holds phone art on a layer of the stage (the
// lobby's top bar, the team board) is set there too, so the whole lobby
// stands in the middle and nothing of it is left on a band at the sides.
double widePhoneOffset();

// On the wide phone, a screen whose backdrop covers the phones' stage shows
// it on the bands at the sides as well: a picture of it, stretched to the
// whole width, lies beneath it. Elsewhere it does nothing.
void fillPhoneBandsOnWidePhone(rt::DisplayObject& content);

} // namespace fw
