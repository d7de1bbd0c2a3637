/*
 * Keeps its text and colour only in the wrapped field, with no copy here that could fall out of
 * step.
 */
#pragma once
// A line of light text; takes no pointer input.
#include <cstdint>
#include <memory>
#include <string>

#include "runtime/display/Sprite.h"
#include "runtime/display/TextField.h"

namespace rt {

class DebugLabel : public Sprite {
public:
    explicit DebugLabel(const std::string& text = "");
    const char* className() const override { return "DebugLabel"; }

    const std::string& text() const { return m_field->text(); }
    void setText(const std::string& text) { m_field->setText(text); }
    // Recolours the existing field; DebugPanel uses this for its accent-coloured headings.
    void setColor(std::uint32_t rgb) { m_field->setTextColor(rgb); }

private:
    std::shared_ptr<TextField> m_field;
};

} // namespace rt
