#include "round/controls/AutoModePowerUpper.h"

namespace bingo::round {

void AutoModePowerUpper::setPowerUpPanel(AutoModePowerUps* panel) {
    m_panelLife.reset(); // stops listening to the previous panel
    m_panel = panel;
    if (!m_panel) return;
    m_panel->listenActivate(m_panelLife, [this] {
        if (m_enabled && m_panel) m_panel->useReadyPowerUp();
    });
}

} // namespace bingo::round
