/*
 * Joins two buttons and a centred read-out around one clamped value. Both buttons go through
 * stepBy, which compares the value before and after to decide whether to report.
 */
#include "runtime/debugui/DebugStepper.h"

#include <cmath>

#include "runtime/debugui/DebugStyle.h"

namespace rt {

using namespace debugstyle;

namespace {
constexpr double kButton = 16;
constexpr double kReadoutWidth = 50;
} // namespace

// An infinite or NaN step also becomes 1.
DebugStepper::DebugStepper(double min, double max, double value, double step)
    : m_step(std::isfinite(step) && step > 0 ? step : 1), m_down(make<DebugButton>("-", kButton, kButton)),
      m_up(make<DebugButton>("+", kButton, kButton)), m_readout(makeLabelField("")) {
    m_range.setRange(min, max);
    const double top = (kRowHeight - kButton) / 2;
    m_down->setPosition(0, top);
    graphics().beginFill(kControlColor);
    graphics().drawRect(kButton + 2, top, kReadoutWidth, kButton);
    graphics().endFill();
    m_readout->setY((kRowHeight - m_readout->boxHeight()) / 2);
    // The parts sit at x 0 to 16, 18 to 68 and 70 to 86.
    m_up->setPosition(kButton + 4 + kReadoutWidth, top);
    addChild(m_down);
    addChild(m_readout);
    addChild(m_up);
    m_down->setOnClick([this] { stepBy(-m_step); });
    m_up->setOnClick([this] { stepBy(m_step); });
    setValue(value);
}

void DebugStepper::setValue(double v) {
    m_value = m_range.clamp(v);
    m_readout->setText(formatNumber(m_value));
    // The read-out's width changes with its text, so it is centred again after each update.
    m_readout->setX(kButton + 2 + (kReadoutWidth - m_readout->boxWidth()) / 2);
}

void DebugStepper::stepBy(double delta) {
    const double before = m_value;
    setValue(m_value + delta);
    // With a maximum of 10 and a step of 3, going from 9 lands on 10 and reports; the next press
    // changes nothing and stays silent.
    if (m_value != before && m_onChange) m_onChange(m_value);
}

} // namespace rt
