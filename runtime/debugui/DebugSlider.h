#pragma once
// A horizontal slider with a value read-out to its right. Pressing the
// track or the handle moves the value under the pointer and keeps following
// it until the button is released; every value the user makes is reported.
// setValue and setRange change it without a report.
#include <functional>
#include <memory>

#include "runtime/debugui/PointerDrag.h"
#include "runtime/debugui/SliderScale.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/TextField.h"

namespace rt {

class DebugSlider : public Sprite {
public:
    DebugSlider(double min, double max, double value, double trackWidth = 100);
    const char* className() const override { return "DebugSlider"; }

    double value() const { return m_value; }
    void setValue(double v);
    double minimum() const { return m_scale.min; }
    double maximum() const { return m_scale.max; }
    void setRange(double min, double max);
    void setOnChange(std::function<void(double)> fn) { m_onChange = std::move(fn); }

    // The track's left end in local space; x grows with the value.
    static constexpr double trackLeft() { return 4; }
    double trackWidth() const { return m_scale.trackWidth; }

private:
    void follow(const Point& stagePoint);
    void redraw();

    SliderScale m_scale;
    double m_value = 0;
    std::shared_ptr<Shape> m_handle;
    std::shared_ptr<TextField> m_readout;
    PointerDrag m_drag;
    std::function<void(double)> m_onChange;
};

} // namespace rt
