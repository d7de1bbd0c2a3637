#pragma once
// Auto mode's power-upper: while enabled, it uses a power-up as soon as the
// power-up panel has one ready. The panel is reached through the small
// interface below, which the power-up panel implements.
#include <functional>

#include "runtime/core/Lifetime.h"

namespace bingo::round {

class AutoModePowerUps {
public:
    virtual ~AutoModePowerUps() = default;
    // `activate` runs whenever a power-up becomes ready, while the owner lives.
    virtual void listenActivate(const rt::Lifetime& owner, std::function<void()> activate) = 0;
    // Uses (fires) the ready power-up.
    virtual void useReadyPowerUp() = 0;
};

class AutoModePowerUpper {
public:
    void setPowerUpPanel(AutoModePowerUps* panel);
    AutoModePowerUps* powerUpPanel() const { return m_panel; }
    bool isEnabled() const { return m_enabled; }
    void enable() { m_enabled = true; }
    void disable() { m_enabled = false; }

private:
    bool m_enabled = false;
    AutoModePowerUps* m_panel = nullptr;
    rt::Lifetime m_panelLife;
};

} // namespace bingo::round
