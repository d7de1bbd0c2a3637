/*
 * Builds the text fields, number strings and slider parts that the controls share, so their look
 * and row alignment are decided in one place.
 */
#include "runtime/debugui/DebugStyle.h"

#include <cmath>
#include <cstdio>

namespace rt::debugstyle {

TextFormat textFormat() {
    TextFormat f;
    f.font = "DejaVu Sans";
    f.size = kFontSize;
    f.color = kTextColor;
    return f;
}

std::shared_ptr<TextField> makeLabelField(const std::string& text) {
    auto field = make<TextField>();
    field->setDefaultTextFormat(textFormat());
    field->setAutoSize(TextFieldAutoSize::Left);
    field->setSelectable(false);
    field->setMouseEnabled(false);
    field->setText(text);
    return field;
}

std::string formatNumber(double value) {
    // Infinity and NaN are shown as 0.
    if (!std::isfinite(value)) return "0";
    char buf[64];
    // 3 gives "3" and 2.5 gives "2.50"; whole values from 1e15 up also take the two-decimal form.
    if (value == std::trunc(value) && std::abs(value) < 1e15)
        std::snprintf(buf, sizeof buf, "%.0f", value);
    else
        std::snprintf(buf, sizeof buf, "%.2f", value);
    return buf;
}

void drawSliderTrack(Graphics& g, double trackLeft, double trackWidth) {
    g.beginFill(0x000000, 0);
    // A 100 wide track gets a strip of 108, room for half a handle beyond each end.
    g.drawRect(0, 0, trackWidth + 2 * trackLeft, kRowHeight);
    g.endFill();
    g.beginFill(kControlColor);
    g.drawRect(trackLeft, kRowHeight / 2 - 2, trackWidth, 4);
    g.endFill();
}

std::shared_ptr<Shape> makeSliderHandle() {
    constexpr double kHandleWidth = 8;
    constexpr double kHandleHeight = 14;
    auto h = make<Shape>();
    h->graphics().lineStyle(1, kEdgeColor);
    h->graphics().beginFill(kAccentColor);
    // Spans x -4 to 4, so setting the handle's x puts its centre on the value.
    h->graphics().drawRect(-kHandleWidth / 2, kRowHeight / 2 - kHandleHeight / 2, kHandleWidth, kHandleHeight);
    h->graphics().endFill();
    return h;
}

} // namespace rt::debugstyle
