#include "app/campaigns/AdCardText.h"

namespace bingo {

std::shared_ptr<rt::TextField> adCardLine(const std::string& text, double size, double width, double height, double y) {
    auto field = rt::make<rt::TextField>();
    rt::TextFormat format;
    format.size = size;
    format.color = 0xFFFFFF;
    format.bold = true;
    format.align = rt::TextAlign::Center;
    field->setDefaultTextFormat(format);
    field->setSelectable(false);
    field->setMouseEnabled(false);
    field->setWidth(width);
    field->setHeight(height);
    field->setY(y);
    field->setText(text);
    return field;
}

} // namespace bingo
