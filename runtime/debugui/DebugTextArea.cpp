/*
 * Shows wrapped text through a scroll rectangle and draws a thumb when the text is taller than the
 * area. Text, size and scroll changes all end in layoutView, which rewraps, clamps the scroll
 * offset and redraws. The thumb only displays the position; scrolling comes from the wheel or
 * setScrollY.
 */
#include "runtime/debugui/DebugTextArea.h"

#include <algorithm>
#include <cmath>

#include "runtime/debugui/DebugStyle.h"

namespace rt {

using namespace debugstyle;

namespace {
constexpr double kThumbWidth = 4;
constexpr double kWheelLines = 3;
} // namespace

DebugTextArea::DebugTextArea(double width, double height)
    : m_width(std::max(0.0, width)), m_height(std::max(0.0, height)), m_view(make<Sprite>()), m_field(make<TextField>()),
      m_thumb(make<Shape>()) {
    m_field->setDefaultTextFormat(textFormat());
    m_field->setMultiline(true);
    m_field->setWordWrap(true);
    m_field->setAutoSize(TextFieldAutoSize::Left);
    m_view->addChild(m_field);
    addChild(m_view);
    addChild(m_thumb);
    layoutView();
    addEventListener(MouseEvent::MOUSE_WHEEL, [this](Event& e) {
        // Each unit of delta moves 3 rows of 18, or 54 pixels; a positive delta scrolls towards
        // the top.
        if (auto* m = dynamic_cast<MouseEvent*>(&e))
            setScrollY(m_scrollY - m->delta * kWheelLines * kRowHeight);
    });
    // Typing into an editable area changes the text's height.
    m_field->addEventListener(Event::CHANGE, [this](Event&) { layoutView(); });
}

void DebugTextArea::setText(const std::string& text) {
    m_field->setText(text);
    layoutView();
}

void DebugTextArea::appendText(const std::string& text) {
    m_field->appendText(text);
    layoutView();
}

void DebugTextArea::setEditable(bool editable) {
    m_field->setType(editable ? TextFieldType::Input : TextFieldType::Dynamic);
}

void DebugTextArea::setSize(double width, double height) {
    m_width = std::max(0.0, width);
    m_height = std::max(0.0, height);
    layoutView();
}

double DebugTextArea::maxScrollY() const { return std::max(0.0, m_field->boxHeight() - m_height); }

void DebugTextArea::setScrollY(double y) {
    // NaN is caught first because std::clamp would let it through.
    m_scrollY = std::isnan(y) ? 0 : std::clamp(y, 0.0, maxScrollY());
    layoutView();
}

void DebugTextArea::layoutView() {
    // The width must be set before the height is read, since wrapping decides how tall the text
    // is. The 6 taken off keep the text clear of the thumb.
    m_field->setWidth(std::max(1.0, m_width - kThumbWidth - 2));
    // Shorter text or a taller area can leave the old offset past the end, so it is clamped on
    // every layout.
    m_scrollY = std::clamp(m_scrollY, 0.0, maxScrollY());
    m_view->setScrollRect(Rect(0, m_scrollY, m_width, m_height));

    auto& g = graphics();
    g.clear();
    g.lineStyle(1, kEdgeColor);
    g.beginFill(kPanelColor);
    g.drawRect(0, 0, m_width, m_height);
    g.endFill();

    auto& t = m_thumb->graphics();
    t.clear();
    const double content = m_field->boxHeight();
    // Content taller than the area also means maxScrollY() is above 0, which the division below
    // relies on.
    if (content > m_height && m_height > 0) {
        // For a height of 100 and content of 400 the thumb is 25 high; at scroll 150 of 300 it
        // sits at 37.5. Very long text stops shrinking it at 8.
        const double thumbHeight = std::max(8.0, m_height * m_height / content);
        const double thumbY = (m_height - thumbHeight) * (m_scrollY / maxScrollY());
        t.beginFill(kEdgeColor);
        t.drawRect(m_width - kThumbWidth - 1, thumbY, kThumbWidth, thumbHeight);
        t.endFill();
    }
}

} // namespace rt
