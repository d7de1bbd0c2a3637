/*
 * Turns pointer positions into a low and high pair. A press picks one handle, moves it at once and
 * starts a drag that feeds later points to the same follow step. Pointer changes are redrawn and
 * then reported, while setValues redraws only.
 */
#include "runtime/debugui/DebugRangeSlider.h"

#include <cmath>

#include "runtime/debugui/DebugStyle.h"

namespace rt {

using namespace debugstyle;

DebugRangeSlider::DebugRangeSlider(double min, double max, double low, double high, double trackWidth)
    : m_span(make<Shape>()), m_lowHandle(makeSliderHandle()), m_highHandle(makeSliderHandle()),
      m_readout(makeLabelField("")) {
    m_scale.trackWidth = trackWidth > 0 ? trackWidth : 1;
    // The range has to be in place before setValues below, which clamps against it.
    m_scale.setRange(min, max);

    drawSliderTrack(graphics(), trackLeft(), m_scale.trackWidth);
    addChild(m_span);
    addChild(m_lowHandle);
    addChild(m_highHandle);
    m_readout->setX(m_scale.trackWidth + 2 * trackLeft() + 4);
    m_readout->setY((kRowHeight - m_readout->boxHeight()) / 2);
    addChild(m_readout);
    setMouseChildren(false);
    setValues(low, high);

    addEventListener(MouseEvent::MOUSE_DOWN, [this](Event& e) {
        auto* m = dynamic_cast<MouseEvent*>(&e);
        if (!m) return;
        // Converts to local space and removes the track offset of 4, so local x 54 is track
        // position 50.
        const double x = globalToLocal({m->stageX, m->stageY}).x - trackLeft();
        const double toLow = std::abs(x - m_scale.toX(m_low));
        const double toHigh = std::abs(x - m_scale.toX(m_high));
        // With handles at 20 and 60, a press at 50 takes the high one; a press at 40 is a tie and
        // takes the low one. Where the handles meet, the side pressed decides, so the pair can
        // still be opened either way.
        m_draggingHigh = toHigh < toLow || (toHigh == toLow && x > m_scale.toX(m_high));
        follow({m->stageX, m->stageY});
        m_drag.begin(*this, [this](const Point& p) { follow(p); });
    });
}

void DebugRangeSlider::setValues(double low, double high) {
    low = m_scale.clamp(low);
    high = m_scale.clamp(high);
    if (low > high) std::swap(low, high);
    m_low = low;
    m_high = high;
    redraw();
}

void DebugRangeSlider::follow(const Point& stagePoint) {
    const double v = m_scale.fromX(globalToLocal(stagePoint).x - trackLeft());
    double low = m_low;
    double high = m_high;
    // The choice made at the press holds for the whole drag, so the handles never swap roles. With
    // low at 20, dragging high to 10 leaves it at 20.
    if (m_draggingHigh)
        high = std::max(v, m_low);
    else
        low = std::min(v, m_high);
    // Pointer moves that leave both values as they were cause no redraw and no report.
    if (low == m_low && high == m_high) return;
    m_low = low;
    m_high = high;
    redraw();
    if (m_onChange) m_onChange(m_low, m_high);
}

void DebugRangeSlider::redraw() {
    const double lowX = trackLeft() + m_scale.toX(m_low);
    const double highX = trackLeft() + m_scale.toX(m_high);
    m_lowHandle->setX(lowX);
    m_highHandle->setX(highX);
    auto& g = m_span->graphics();
    g.clear();
    g.beginFill(kAccentColor, 0.6);
    g.drawRect(lowX, kRowHeight / 2 - 2, highX - lowX, 4);
    g.endFill();
    m_readout->setText(formatNumber(m_low) + " - " + formatNumber(m_high));
}

} // namespace rt
