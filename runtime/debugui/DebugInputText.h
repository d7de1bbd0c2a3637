#pragma once
// A one-line text entry box. Every change the user types is reported.
#include <functional>
#include <memory>
#include <string>

#include "runtime/display/Sprite.h"
#include "runtime/display/TextField.h"

namespace rt {

class DebugInputText : public Sprite {
public:
    explicit DebugInputText(double width = 150, const std::string& text = "");
    const char* className() const override { return "DebugInputText"; }

    const std::string& text() const { return m_field->text(); }
    void setText(const std::string& text) { m_field->setText(text); }
    void setOnChange(std::function<void(const std::string&)> fn) { m_onChange = std::move(fn); }
    // The entry field itself: focus it to type.
    const std::shared_ptr<TextField>& field() const { return m_field; }

private:
    std::shared_ptr<TextField> m_field;
    std::function<void(const std::string&)> m_onChange;
};

} // namespace rt
