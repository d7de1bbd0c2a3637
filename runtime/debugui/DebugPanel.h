#pragma once
// A panel of labelled controls laid out in columns: a title bar with a
// small toggle square that opens and closes the body, then columns of rows.
// Each add() puts its label at the left of the next row and the control to
// its right; addHeading() starts a titled block; addColumn() breaks to a new
// column (headed by its title when given). The body grows with what is added.
//
// An optional hot key (one character) lets the owner forward key presses:
// pressHotKey() clicks the toggle square when the key code matches the
// character's upper-case form, so a letter acts alike in either case.
#include <functional>
#include <memory>
#include <string>

#include "runtime/debugui/DebugLabel.h"
#include "runtime/debugui/DebugStyle.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"

namespace rt {

class DebugPanel : public Sprite {
public:
    static constexpr double kLabelWidth = 90;
    static constexpr double kControlWidth = 180;
    static constexpr double kColumnGap = 10;
    static constexpr double kColumnWidth = kLabelWidth + kControlWidth + kColumnGap;
    static constexpr double kPadding = 4;
    static constexpr double kRowPitch = debugstyle::kRowHeight + 2;

    explicit DebugPanel(const std::string& title, char hotKey = '\0');
    const char* className() const override { return "DebugPanel"; }

    void addColumn(const std::string& title = "");
    void addHeading(const std::string& title);
    template <class T>
    std::shared_ptr<T> add(const std::string& label, std::shared_ptr<T> control) {
        place(label, control);
        return control;
    }

    bool isOpen() const { return m_body->visible(); }
    // Opening or closing by code does not report.
    void setOpen(bool open);
    // Reported after a click on the toggle square (or its hot key) changed it.
    void setOnToggle(std::function<void(bool open)> fn) { m_onToggle = std::move(fn); }
    // True when keyCode is the hot key; the toggle square is clicked then.
    bool pressHotKey(unsigned keyCode);
    char hotKey() const { return m_hotKey; }

    const std::string& title() const { return m_title->text(); }
    const std::shared_ptr<Sprite>& toggleSquare() const { return m_toggle; }
    // Where the rows and columns live; (0, 0) is just under the title bar.
    Sprite& body() { return *m_body; }
    int columnCount() const { return m_column + 1; }

private:
    void place(const std::string& label, const std::shared_ptr<DisplayObject>& control);
    void toggle();
    double columnX() const { return kPadding + m_column * kColumnWidth; }
    double rowY() const { return kPadding + m_row * kRowPitch; }
    void nextRow();
    void redraw();

    char m_hotKey;
    int m_column = 0;
    int m_row = 0;
    int m_tallest = 0; // rows of the tallest column
    std::shared_ptr<Sprite> m_bar;
    std::shared_ptr<DebugLabel> m_title;
    std::shared_ptr<Sprite> m_toggle;
    std::shared_ptr<Shape> m_toggleMark;
    std::shared_ptr<Sprite> m_body;
    std::function<void(bool)> m_onToggle;
};

} // namespace rt
