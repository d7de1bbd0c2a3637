#pragma once
// An editable one-line rich text: a caret, a selection and typed text, with
// inline graphics counting as one character each. Lines break only at
// breaks put in by code (typed text never holds one), and the view scrolls
// sideways to keep the caret in sight.
//
// While focused (Stage::setFocus, or a click, which also places the caret)
// it takes: typed text (replacing the selection, in the format of the text
// before the caret), Backspace and Delete, Left/Right (with Shift to
// select), Home/End and Ctrl+A. Enter is not used: it reaches the owner's
// keyDown listeners only. Every change by the user dispatches "change".
#include <algorithm>
#include <memory>
#include <string>

#include "runtime/display/Shape.h"
#include "runtime/richtext/RichText.h"

namespace rt {

class RichTextInput : public RichText {
public:
    RichTextInput(double viewWidth, double viewHeight);
    const char* className() const override { return "RichTextInput"; }

    // Used for typing where no text gives a format.
    const RunFormat& defaultFormat() const { return m_defaultFormat; }
    void setDefaultFormat(const RunFormat& format) { m_defaultFormat = format; }

    int caretIndex() const { return m_caret; }
    int selectionBeginIndex() const { return std::min(m_anchor, m_caret); }
    int selectionEndIndex() const { return std::max(m_anchor, m_caret); }
    // Selects [begin, end) with the caret at end; clamped to the text.
    void setSelection(int begin, int end);
    // Replaces the selection with text, as typing does, without "change".
    void replaceSelection(const std::string& utf8);

    double viewWidth() const { return m_viewWidth; }
    double scrollX() const { return m_scrollX; }

    bool takesFocusOnClick() const override { return true; }
    bool handleKeyDown(unsigned keyCode, unsigned charCode, KeyModifiers mods) override;
    void handleTextInput(const std::string& utf8) override;

protected:
    void composed() override;

private:
    void moveCaret(int index, bool extend);
    void deleteRange(int begin, int end);
    void userChanged();
    void updateView();

    RunFormat m_defaultFormat;
    double m_viewWidth;
    double m_viewHeight;
    double m_scrollX = 0;
    int m_caret = 0;
    int m_anchor = 0;
    bool m_focused = false;
    std::shared_ptr<Shape> m_selection;
    std::shared_ptr<Shape> m_caretMark;
};

} // namespace rt
