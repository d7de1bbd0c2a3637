#pragma once
// A check box with its label to the right. A click toggles it and reports
// the new state; setChecked changes it without a report.
#include <functional>
#include <memory>
#include <string>

#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"

namespace rt {

class DebugCheckBox : public Sprite {
public:
    explicit DebugCheckBox(const std::string& label = "", bool checked = false);
    const char* className() const override { return "DebugCheckBox"; }

    bool checked() const { return m_checked; }
    void setChecked(bool checked);
    void setOnChange(std::function<void(bool)> fn) { m_onChange = std::move(fn); }

private:
    void redraw();

    bool m_checked;
    std::shared_ptr<Shape> m_mark;
    std::function<void(bool)> m_onChange;
};

} // namespace rt
