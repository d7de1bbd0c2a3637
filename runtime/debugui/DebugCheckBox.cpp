/*
 * Keeps one flag and mirrors it in a separate mark shape, so the box and the click strip are drawn
 * once and only the mark is redrawn. A click and setChecked share the same path to the flag.
 */
#include "runtime/debugui/DebugCheckBox.h"

#include "runtime/debugui/DebugStyle.h"

namespace rt {

using namespace debugstyle;

namespace {
constexpr double kBox = 12;
}

DebugCheckBox::DebugCheckBox(const std::string& label, bool checked)
    : m_checked(checked), m_mark(make<Shape>()) {
    const double top = (kRowHeight - kBox) / 2;
    double width = kBox;
    if (!label.empty()) {
        auto text = makeLabelField(label);
        text->setPosition(kBox + 4, (kRowHeight - text->boxHeight()) / 2);
        width = text->x() + text->boxWidth();
        addChild(text);
    }
    // The label is part of the target: a transparent strip under the row.
    graphics().beginFill(0x000000, 0);
    // Without a label the strip is just 12 wide; with one it reaches the end of the text.
    graphics().drawRect(0, 0, width, kRowHeight);
    graphics().endFill();
    graphics().lineStyle(1, kEdgeColor);
    graphics().beginFill(kControlColor);
    graphics().drawRect(0, top, kBox, kBox);
    graphics().endFill();
    addChild(m_mark);
    setMouseChildren(false);
    setButtonMode(true);
    redraw();
    addEventListener(MouseEvent::CLICK, [this](Event&) {
        setChecked(!m_checked);
        // Called after the flag is stored, so checked() already gives the new state inside the
        // callback.
        if (m_onChange) m_onChange(m_checked);
    });
}

void DebugCheckBox::setChecked(bool checked) {
    m_checked = checked;
    redraw();
}

void DebugCheckBox::redraw() {
    auto& g = m_mark->graphics();
    g.clear();
    if (!m_checked) return;
    const double top = (kRowHeight - kBox) / 2;
    g.beginFill(kAccentColor);
    // With an 18 row and a 12 box, top is 3, so the mark is a 6 by 6 square at (3, 6).
    g.drawRect(3, top + 3, kBox - 6, kBox - 6);
    g.endFill();
}

} // namespace rt
