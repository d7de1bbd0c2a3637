/*
 * Turns keys, typed text and mouse presses into caret moves and paragraph edits, then scrolls and
 * redraws the caret and selection in updateView(). The selection is the span between m_anchor and
 * m_caret, which may stand in either order and are equal when nothing is selected. An edit lays
 * the text out at once and reaches updateView() through composed() while both indices still have
 * their old values, so updateView() clamps them first, and the editing method sets them afterwards
 * and updates again. Typing and deleting end in userChanged(), while replaceSelection() dispatches
 * nothing itself.
 */
#include "runtime/richtext/RichTextInput.h"

#include <algorithm>
#include <cmath>

#include "runtime/display/KeyCodes.h"
#include "runtime/display/TextHtml.h"

namespace rt {

namespace {
constexpr std::uint32_t kSelectionColor = 0x99BBEE;

// Typed text keeps to one line: control characters are dropped.
std::string typeable(const std::string& utf8) {
    std::u32string chars = decodeUtf8(utf8);
    std::erase_if(chars, [](char32_t c) { return c < 0x20 || c == 0x7F; });
    return charsToUtf8(chars);
}
} // namespace

RichTextInput::RichTextInput(double viewWidth, double viewHeight)
    : m_viewWidth(std::isfinite(viewWidth) && viewWidth > 0 ? viewWidth : 1),
      m_viewHeight(std::isfinite(viewHeight) && viewHeight > 0 ? viewHeight : 1), m_selection(make<Shape>()),
      m_caretMark(make<Shape>()) {
    // Index 0 puts the highlight beneath the text picture, which the base constructor has already
    // added.
    addChildAt(m_selection, 0);
    addChild(m_caretMark);
    // The whole view takes clicks, also where there is no text yet.
    graphics().beginFill(0xFFFFFF, 0);
    graphics().drawRect(0, 0, m_viewWidth, m_viewHeight);
    graphics().endFill();
    // A press on an inline graphic then targets this object, not the graphic.
    setMouseChildren(false);
    addEventListener(FocusEvent::FOCUS_IN, [this](Event& e) {
        if (e.target() == this) { m_focused = true; updateView(); }
    });
    addEventListener(FocusEvent::FOCUS_OUT, [this](Event& e) {
        if (e.target() == this) { m_focused = false; updateView(); }
    });
    addEventListener(MouseEvent::MOUSE_DOWN, [this](Event& e) {
        if (auto* m = dynamic_cast<MouseEvent*>(&e)) moveCaret(indexAt(globalToLocal({m->stageX, m->stageY})), m->shiftKey);
    });
    updateView();
}

void RichTextInput::setSelection(int begin, int end) {
    m_anchor = std::clamp(begin, 0, length());
    m_caret = std::clamp(end, 0, length());
    updateView();
}

void RichTextInput::replaceSelection(const std::string& utf8) {
    const int begin = selectionBeginIndex();
    const int end = selectionEndIndex();
    // Read before erasing, while the replaced text can still supply a format. With a lone red "R"
    // selected, formatAt(0) finds red; after the erase the paragraph would be empty and give the
    // default.
    const RunFormat format = paragraph().formatAt(begin, m_defaultFormat);
    const int before = length();
    erase(begin, end);
    const std::string text = typeable(utf8);
    insertText(begin, text, format);
    // Counted from the lengths, since the bytes of text are not its characters. Replacing 3..4 of
    // "hello" with "LL" goes from length 5 to 6, so 6 - (5 - 1) = 2 were inserted and the caret
    // lands at 5.
    const int inserted = length() - (before - (end - begin));
    m_caret = m_anchor = begin + inserted;
    updateView();
}

bool RichTextInput::handleKeyDown(unsigned keyCode, unsigned, KeyModifiers mods) {
    const int begin = selectionBeginIndex();
    const int end = selectionEndIndex();
    switch (keyCode) {
    case Key::LEFT:
        // Without Shift a selection collapses to its near edge instead of moving one further. At
        // the start m_caret - 1 is -1, which moveCaret() clamps.
        moveCaret(!mods.shift && begin != end ? begin : m_caret - 1, mods.shift);
        return true;
    case Key::RIGHT:
        moveCaret(!mods.shift && begin != end ? end : m_caret + 1, mods.shift);
        return true;
    case Key::HOME:
        moveCaret(0, mods.shift);
        return true;
    case Key::END:
        moveCaret(length(), mods.shift);
        return true;
    case Key::BACKSPACE:
        if (begin != end)
            deleteRange(begin, end);
        else if (m_caret > 0)
            deleteRange(m_caret - 1, m_caret);
        // Handled even when there was nothing to delete; only deleteRange() reports a change.
        return true;
    case Key::DELETE:
        if (begin != end)
            deleteRange(begin, end);
        else if (m_caret < length())
            deleteRange(m_caret, m_caret + 1);
        return true;
    default:
        if (mods.ctrl && keyCode == Key::letter('A')) {
            setSelection(0, length());
            return true;
        }
        return false;
    }
}

void RichTextInput::handleTextInput(const std::string& utf8) {
    const std::string text = typeable(utf8);
    // Filtered before the selection is touched, so input made only of control characters neither
    // deletes it nor dispatches "change".
    if (text.empty()) return;
    replaceSelection(text);
    userChanged();
}

void RichTextInput::moveCaret(int index, bool extend) {
    m_caret = std::clamp(index, 0, length());
    if (!extend) m_anchor = m_caret;
    updateView();
}

void RichTextInput::deleteRange(int begin, int end) {
    erase(begin, end);
    // Needed even after the clamp during the erase: Backspace at 2 in "abc" leaves length 2, so
    // the caret would stay at 2 instead of 1.
    m_caret = m_anchor = std::clamp(begin, 0, length());
    updateView();
    userChanged();
}

void RichTextInput::userChanged() {
    Event change(Event::CHANGE, true);
    dispatchEvent(change);
}

void RichTextInput::composed() {
    // Graphics added by the layout go under the caret.
    setChildIndex(*m_caretMark, numChildren() - 1);
    updateView();
}

void RichTextInput::updateView() {
    m_caret = std::clamp(m_caret, 0, length());
    m_anchor = std::clamp(m_anchor, 0, length());
    const Rect caret = caretRect(m_caret);
    // Keep the caret inside the view, and no empty space past the text's end.
    if (caret.x < m_scrollX) m_scrollX = caret.x;
    // The caret is 1 wide. With a view of 120 and the caret at 150, the scroll becomes 31 and the
    // caret's right edge, 151, meets the view's edge.
    if (caret.x + 1 > m_scrollX + m_viewWidth) m_scrollX = caret.x + 1 - m_viewWidth;
    m_scrollX = std::clamp(m_scrollX, 0.0, std::max(0.0, textWidth() + 1 - m_viewWidth));
    setScrollRect(Rect(m_scrollX, 0, m_viewWidth, m_viewHeight));

    auto& g = m_caretMark->graphics();
    g.clear();
    if (m_focused) {
        g.beginFill(m_defaultFormat.color);
        g.drawRect(caret.x, caret.y, 1, caret.height);
        g.endFill();
    }
    auto& s = m_selection->graphics();
    s.clear();
    if (selectionBeginIndex() != selectionEndIndex()) {
        const Rect a = caretRect(selectionBeginIndex());
        const Rect b = caretRect(selectionEndIndex());
        s.beginFill(kSelectionColor);
        // The minimum and absolute difference allow for right-to-left text, where the later index
        // can lie further left.
        s.drawRect(std::min(a.x, b.x), a.y, std::abs(b.x - a.x), a.height);
        s.endFill();
    }
}

} // namespace rt
