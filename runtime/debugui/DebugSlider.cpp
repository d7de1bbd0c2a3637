/*
 * Maps the pointer's place on the track to a value, then moves the handle and read-out to match. A
 * press and the drag after it share one follow step, which reports changes; values set by code
 * take a separate, silent path.
 */
#include "runtime/debugui/DebugSlider.h"

#include "runtime/debugui/DebugStyle.h"

namespace rt {

using namespace debugstyle;

DebugSlider::DebugSlider(double min, double max, double value, double trackWidth)
    : m_handle(makeSliderHandle()), m_readout(makeLabelField("")) {
    m_scale.trackWidth = trackWidth > 0 ? trackWidth : 1;
    m_scale.setRange(min, max);
    m_value = m_scale.clamp(value);

    drawSliderTrack(graphics(), trackLeft(), m_scale.trackWidth);
    addChild(m_handle);
    m_readout->setX(m_scale.trackWidth + 2 * trackLeft() + 4);
    m_readout->setY((kRowHeight - m_readout->boxHeight()) / 2);
    addChild(m_readout);
    setMouseChildren(false);
    redraw();

    addEventListener(MouseEvent::MOUSE_DOWN, [this](Event& e) {
        auto* m = dynamic_cast<MouseEvent*>(&e);
        if (!m) return;
        // Moves the value on the press itself, so a click without any movement still counts.
        follow({m->stageX, m->stageY});
        m_drag.begin(*this, [this](const Point& p) { follow(p); });
    });
}

void DebugSlider::setValue(double v) {
    m_value = m_scale.clamp(v);
    redraw();
}

void DebugSlider::setRange(double min, double max) {
    m_scale.setRange(min, max);
    // Setting the current value again clamps it to the new range and moves the handle, whose
    // position depends on the range even if the value stays.
    setValue(m_value);
}

void DebugSlider::follow(const Point& stagePoint) {
    const double v = m_scale.fromX(globalToLocal(stagePoint).x - trackLeft());
    if (v == m_value) return;
    m_value = v;
    redraw();
    if (m_onChange) m_onChange(m_value);
}

void DebugSlider::redraw() {
    m_handle->setX(trackLeft() + m_scale.toX(m_value));
    m_readout->setText(formatNumber(m_value));
}

} // namespace rt
