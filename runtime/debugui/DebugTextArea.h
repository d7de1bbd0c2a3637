#pragma once
// A multi-line, word-wrapped text box that scrolls vertically: by the wheel,
// or by code (scrollToEnd after appending keeps the newest lines in view).
// Read-only unless made editable.
#include <memory>
#include <string>

#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/TextField.h"

namespace rt {

class DebugTextArea : public Sprite {
public:
    DebugTextArea(double width, double height);
    const char* className() const override { return "DebugTextArea"; }

    const std::string& text() const { return m_field->text(); }
    void setText(const std::string& text);
    void appendText(const std::string& text);
    void setEditable(bool editable);
    void setSize(double width, double height);
    double viewWidth() const { return m_width; }
    double viewHeight() const { return m_height; }

    // Pixels of text hidden above the view, 0..maxScrollY().
    double scrollY() const { return m_scrollY; }
    double maxScrollY() const;
    void setScrollY(double y);
    void scrollToEnd() { setScrollY(maxScrollY()); }

    // The text inside, for focus and formatting.
    const std::shared_ptr<TextField>& field() const { return m_field; }

private:
    void layoutView();

    double m_width;
    double m_height;
    double m_scrollY = 0;
    std::shared_ptr<Sprite> m_view;
    std::shared_ptr<TextField> m_field;
    std::shared_ptr<Shape> m_thumb;
};

} // namespace rt
