#pragma once
// A horizontal slider with a low and a high handle (low <= high). A press
// takes the nearer handle (the high one when the pointer is right of two
// handles that meet) and drags it, stopping at the other handle; every change
// the user makes is reported as (low, high).
#include <functional>
#include <memory>

#include "runtime/debugui/PointerDrag.h"
#include "runtime/debugui/SliderScale.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/TextField.h"

namespace rt {

class DebugRangeSlider : public Sprite {
public:
    DebugRangeSlider(double min, double max, double low, double high, double trackWidth = 100);
    const char* className() const override { return "DebugRangeSlider"; }

    double low() const { return m_low; }
    double high() const { return m_high; }
    // Clamped to the range; swapped when given the wrong way round.
    void setValues(double low, double high);
    double minimum() const { return m_scale.min; }
    double maximum() const { return m_scale.max; }
    void setOnChange(std::function<void(double low, double high)> fn) { m_onChange = std::move(fn); }

    static constexpr double trackLeft() { return 4; }
    double trackWidth() const { return m_scale.trackWidth; }

private:
    void follow(const Point& stagePoint);
    void redraw();

    SliderScale m_scale;
    double m_low = 0;
    double m_high = 0;
    bool m_draggingHigh = false;
    std::shared_ptr<Shape> m_span;
    std::shared_ptr<Shape> m_lowHandle;
    std::shared_ptr<Shape> m_highHandle;
    std::shared_ptr<TextField> m_readout;
    PointerDrag m_drag;
    std::function<void(double, double)> m_onChange;
};

} // namespace rt
