#pragma once
// Auto mode: the one object of the run that owns the checkbox, the dauber
// and the power-upper, and turns the dauber, the marker on the purchase
// panel and the device's idle mode with the checkbox.
#include <functional>
#include <memory>
#include <string>

#include "round/controls/AutoModeCheckboxWithLabel.h"
#include "round/controls/AutoModeDauber.h"
#include "round/controls/AutoModePowerUpper.h"
#include "runtime/core/Lifetime.h"
#include "runtime/display/DisplayObject.h"

namespace bingo::round {

class AutoModeFeature {
public:
    static constexpr const char* ONLY_THROUGH_I = "An instance of AutoModeFeature can only be accessed through getter i()";
    static constexpr const char* KEEP_AWAKE = "keepAwake";
    static constexpr const char* NORMAL = "normal";

    // The instance, made at first use.
    static AutoModeFeature& i();
    // Ends the run's instance (the shell's teardown, and tests).
    static void release();
    // Made only by i(); any other construction throws.
    AutoModeFeature();
    AutoModeFeature(const AutoModeFeature&) = delete;
    AutoModeFeature& operator=(const AutoModeFeature&) = delete;

    AutoModeCheckboxWithLabel& checkbox() { return m_checkbox; }
    AutoModeDauber& dauber() { return m_dauber; }
    AutoModePowerUpper& powerUpper() { return m_powerUpper; }

    // The marker over the purchase panel's bought cards while auto mode is on.
    const std::shared_ptr<rt::DisplayObject>& starburst() const { return m_starburst; }
    void setStarburst(std::shared_ptr<rt::DisplayObject> marker);

    bool isEnabled() const;
    void enable();
    void disable();

    // The platform's device idle mode ("keepAwake" or "normal").
    std::function<void(const std::string& mode)> idleMode;

private:
    void toggled(const AutoModeCheckboxWithLabelEvent& event);

    AutoModeCheckboxWithLabel m_checkbox;
    AutoModeDauber m_dauber;
    AutoModePowerUpper m_powerUpper;
    std::shared_ptr<rt::DisplayObject> m_starburst;
    rt::Lifetime m_life;
};

} // namespace bingo::round
