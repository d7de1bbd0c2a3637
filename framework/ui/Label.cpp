/*
 * Builds a ready-made text field in code, with its default format put in before any text, so words
 * given here and words the caller writes later start from the same look.
 */
#include "framework/ui/Label.h"

namespace fw {

std::shared_ptr<rt::TextField> centredLabel(double size, double width, double height, double y, const std::string& text) {
    auto field = rt::make<rt::TextField>();
    rt::TextFormat format;
    format.size = size;
    format.color = 0xFFFFFF;
    format.bold = true;
    format.align = rt::TextAlign::Center;
    field->setDefaultTextFormat(format);
    field->setSelectable(false);
    field->setMouseEnabled(false);
    field->setWordWrap(false);
    field->setWidth(width);
    field->setHeight(height);
    field->setY(y);
    if (!text.empty()) field->setText(text);
    return field;
}

} // namespace fw
