#pragma once
// The daily spinner: a wheel of coin prizes with one free spin every 23
// hours. While the free spin is not due the popup counts down to it and
// offers a paid spin again (free once a day for a subscriber). When the
// wheel stops, the prize is credited (and a free spin stamped) at once, and
// the results popup takes the wheel's place.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bonus/DailyGifts.h"
#include "economy/popups/PopupKit.h"
#include "runtime/tween/Tweener.h"

namespace bonus {

class DailySpinner : public eco::RewardPopup {
public:
    const char* className() const override { return "DailySpinner"; }
    void destroy() override;

    bool ready() const { return m_ready; }
    bool spinning() const { return m_spinning; }
    int forcedIndex() const { return m_forced; }
    // The spin under way (or last made): its prize and plan.
    int prizeIndex() const { return m_index; }
    const SpinPlan& plan() const { return m_plan; }
    double wheelRotation() const;

    void pressSpin();
    void pressSpinAgain();
    void pressBack();

protected:
    explicit DailySpinner(bool autoSpin = false, bool readyToSpin = false);
    void init() override;
    void onBackClick() override { pressBack(); }

private:
    void showReady();
    void showWaiting();
    void countdownStep();
    void stopCountdown();
    void writePrice();
    void setControls(bool on);
    void startSpin(bool extra);
    void click();
    void slowDown();
    void stopped();
    void landed();
    void close();

    bool m_autoSpin, m_readyAtOpen;
    bool m_ready = false;
    bool m_spinning = false;
    bool m_extra = false;
    bool m_closed = false;
    int m_forced = -1;
    int m_index = -1;
    SpinPlan m_plan;
    std::vector<std::int32_t> m_amounts;
    double m_rotation = 0;
    double m_startRotation = kDefaultWheelRotation;
    double m_gap = 0;
    rt::TweenId m_rotationTween = 0;
    rt::Lifetime m_countdown;
    std::shared_ptr<fw::Button> m_spin, m_spinAgain;
};

} // namespace bonus
