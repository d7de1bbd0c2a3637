#pragma once
// The daily spinner: a wheel of coin prizes with one free spin every 23
// hours. While the free spin is not due the popup counts down to it and
// offers a paid spin again (free once a day for a subscriber). The service
// draws and pays each spin; the wheel turns to the prize it was told. When
// the wheel stops, the paid prize shows in the balance (and a free spin is
// stamped) at once, and the results popup takes the wheel's place.
#include <cstdint>
#include <memory>
#include <optional>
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
    // A spin is under way: from the press, while the service is asked,
    // until the wheel stops.
    bool spinning() const { return m_spinning; }
    // The spin was asked of the service and its answer has not come yet.
    bool asking() const { return m_asking; }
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
    bool answered(std::int64_t asked, const std::optional<DailySpinAnswer>& answer);
    void turnTo(int index);
    void giveControlsBack();
    void takeServiceBalance();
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
    bool m_asking = false;
    std::int64_t m_spinsAsked = 0;
    // An extra (bought or subscriber's) spin asked whose answer never showed:
    // the next spin-again asks for it again instead of buying another.
    bool m_extraOwed = false;
    // The coins the service paid for the spin under way, and the vault's
    // balance its answer carried, not yet shown.
    std::int32_t m_coins = 0;
    std::optional<std::int64_t> m_balanceToTake;
    std::uint64_t m_balanceMark = 0;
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
