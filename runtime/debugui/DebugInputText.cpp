/*
 * Wraps an input-type text field in the shared style and hands its full text, not the edit, to the
 * callback on each change event.
 */
#include "runtime/debugui/DebugInputText.h"

#include <algorithm>

#include "runtime/debugui/DebugStyle.h"

namespace rt {

using namespace debugstyle;

DebugInputText::DebugInputText(double width, const std::string& text) : m_field(make<TextField>()) {
    m_field->setDefaultTextFormat(textFormat());
    m_field->setType(TextFieldType::Input);
    m_field->setBackground(true);
    m_field->setBackgroundColor(kControlColor);
    m_field->setBorder(true);
    m_field->setBorderColor(kEdgeColor);
    // std::max returns its first argument for NaN, so that width becomes 1 too.
    m_field->setWidth(std::max(1.0, width));
    m_field->setHeight(kRowHeight);
    m_field->setText(text);
    addChild(m_field);
    m_field->addEventListener(Event::CHANGE, [this](Event&) {
        if (m_onChange) m_onChange(m_field->text());
    });
}

} // namespace rt
