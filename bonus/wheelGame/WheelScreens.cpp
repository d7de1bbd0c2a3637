/*
 * Each opener hands its popup the same hooks by reference, except the wheel, whose constructor
 * takes its own copy, so later changes miss an open wheel.
 */
#include "bonus/wheelGame/WheelScreens.h"

#include "bonus/wheelGame/Spinner.h"
#include "bonus/wheelGame/WheelPopups.h"

namespace bonus {

std::shared_ptr<Spinner> WheelScreens::openWheel() { return eco::openPopup<Spinner>(m_hooks, *this, m_loop); }
void WheelScreens::openGetSpins() { eco::openPopup<GetSpins>(m_hooks, *this); }
void WheelScreens::openIntroduction() { eco::openPopup<SpinGameIntroductionPopup>(m_hooks, *this); }
void WheelScreens::openSpinReward() { eco::openPopup<SpinReward>(m_hooks, *this); }

} // namespace bonus
