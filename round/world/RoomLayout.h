// Where the room screen's panels sit in the play world, for each of the
// three layouts (web page, tablet, phone). The world is the host's design
// size: 760 x 518 under the web page's top bar, 960 x 640 on devices. Each
// place is the panel clip's origin and its scale; the art of a panel is
// drawn at its own spot inside its clip (the power-up panel's in the phone's
// bottom-left corner, the winners board's on the right), which the places
// below take into account.
//
// Web: a left column with the ball strip, the board of called numbers and
// the chat (a little smaller, so that its input stays above the top bar's
// buttons at the foot of the page); on the right the purchase panel or the cards, and under them a
// row with the header, the power-up panel and the winners board, clear of
// the top bar's buttons at the foot of the page.
// Devices: the purchase panel at its art's place, the full design height.
// Tablet: the ball strip top left, the cards in the middle, a right column
// with the settings box, the header, the winners board and the power-up
// panel.
// Phone: the ball strip top left, the pair of cards under it, a right
// column as on the tablet.
#pragma once

#include "round/cards/FourCards.h"
#include "runtime/display/DisplayObject.h"

namespace bingo::round {

struct PanelPlace {
    double x = 0, y = 0, scale = 1;
};

struct RoomLayout {
    PanelPlace purchase;
    PanelPlace cards;
    PanelPlace header;
    PanelPlace powerUps;
    PanelPlace winners;
    PanelPlace settings;
    PanelPlace chat;
};

inline void placeAt(rt::DisplayObject& o, const PanelPlace& at) {
    o.setPosition(at.x, at.y);
    o.setScaleX(at.scale);
    o.setScaleY(at.scale);
}

inline const RoomLayout& roomLayoutFor(CardDevice device) {
    // The power-up panel's backdrop is at (14, 416) in its clip, the winners
    // board's first row at (716, 150) in its own. The power-up panel's name
    // banner shows, while a power-up is named, 46 points above its backdrop:
    // the places leave room for it under the header.
    // The purchase panel's backdrop reaches 2 points left of its clip's
    // origin: it starts clear of the called numbers board's last column (its
    // right edge at 308) and ends on the page's 760 wide stage.
    static const RoomLayout web{
        {312, 0, 0.635},
        {385, 2, 0.7},
        {306, 376, 0.5},
        {462 - 14 * 0.72, 372 - 416 * 0.72, 0.72},
        {614 - 716 * 0.6, 392 - 150 * 0.6, 0.6},
        {},
        {12, 202, 0.87},
    };
    static const RoomLayout tablet{
        {},
        {262, 76, 1},
        {706, 48, 0.8},
        {712 - 14, 446 - 416, 1},
        {0, 52, 1},
        {740, 4, 1},
        {},
    };
    static const RoomLayout phone{
        {},
        {24, 76 + 62 * 0.72, 0.72},
        {736, 48, 0.72},
        {744 - 14, 176 - 416, 1},
        {740 - 716 * 0.9, 336 - 150 * 0.9, 0.9},
        {740, 4, 1},
        {},
    };
    switch (device) {
    case CardDevice::Web: return web;
    case CardDevice::Tablet: return tablet;
    case CardDevice::Phone: return phone;
    }
    return web;
}

} // namespace bingo::round
