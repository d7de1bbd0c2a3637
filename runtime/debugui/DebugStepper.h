#pragma once
// A numeric stepper: [-] value [+]. Each button press moves the value by
// one step, held within min..max; a press that changes it is reported.
#include <functional>
#include <memory>

#include "runtime/debugui/DebugButton.h"
#include "runtime/debugui/SliderScale.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/TextField.h"

namespace rt {

class DebugStepper : public Sprite {
public:
    // A step that is not above 0 becomes 1.
    DebugStepper(double min, double max, double value, double step = 1);
    const char* className() const override { return "DebugStepper"; }

    double value() const { return m_value; }
    void setValue(double v);
    double step() const { return m_step; }
    void setOnChange(std::function<void(double)> fn) { m_onChange = std::move(fn); }

    const std::shared_ptr<DebugButton>& downButton() const { return m_down; }
    const std::shared_ptr<DebugButton>& upButton() const { return m_up; }

private:
    void stepBy(double delta);

    SliderScale m_range;
    double m_value = 0;
    double m_step = 1;
    std::shared_ptr<DebugButton> m_down;
    std::shared_ptr<DebugButton> m_up;
    std::shared_ptr<TextField> m_readout;
    std::function<void(double)> m_onChange;
};

} // namespace rt
