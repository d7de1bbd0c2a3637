#pragma once
// Opens the prize wheel and its popups in the popup list, all on one set of
// hooks. The app makes one for the run; the top bar's spin button, the
// session room's incentive-ad reward and the lobby's chain open through it.
#include <memory>

#include "bonus/wheelGame/WheelHooks.h"
#include "runtime/core/Loop.h"

namespace bonus {

class Spinner;

class WheelScreens {
public:
    WheelScreens(WheelHooks hooks, rt::Loop& loop) : m_hooks(std::move(hooks)), m_loop(loop) {}

    std::shared_ptr<Spinner> openWheel();
    void openGetSpins();
    void openIntroduction();
    // After an incentive ad's spin was credited.
    void openSpinReward();
    WheelHooks& hooks() { return m_hooks; }

private:
    WheelHooks m_hooks;
    rt::Loop& m_loop;
};

} // namespace bonus
