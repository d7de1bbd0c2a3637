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
    if (!std::isfinite(value)) return "0";
    char buf[64];
    if (value == std::trunc(value) && std::abs(value) < 1e15)
        std::snprintf(buf, sizeof buf, "%.0f", value);
    else
        std::snprintf(buf, sizeof buf, "%.2f", value);
    return buf;
}

} // namespace rt::debugstyle
