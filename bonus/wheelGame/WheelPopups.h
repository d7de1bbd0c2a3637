#pragma once
// The three small popups around the prize wheel: more spins (an incentive
// ad while the page offers one, or the spin shop), the wheel's introduction,
// and the reward of an incentive ad that earned a spin. Each wires its
// buttons by child name; their texts stand in their art.
#include "bonus/wheelGame/WheelHooks.h"
#include "economy/popups/PopupKit.h"

namespace bonus {

class WheelScreens;

class WheelPopup : public eco::RewardPopup {
public:
    // Closes this popup while the popup list holds any.
    void close();

protected:
    WheelPopup(const std::string& className, WheelHooks& hooks, WheelScreens& screens);
    bool built();
    WheelHooks& m_hooks;
    WheelScreens& m_screens;
};

class GetSpins : public WheelPopup {
public:
    const char* className() const override { return "GetSpins"; }
    static constexpr double BUY_X_ALONE = 315, BUY_X_WITH_AD = 243;
    GetSpins(WheelHooks& hooks, WheelScreens& screens) : WheelPopup("getSpins", hooks, screens) {}
    bool placesItself() const override { return true; }

protected:
    void init() override;
};

class SpinGameIntroductionPopup : public WheelPopup {
public:
    const char* className() const override { return "SpinGameIntroductionPopup"; }
    SpinGameIntroductionPopup(WheelHooks& hooks, WheelScreens& screens) : WheelPopup("spinnerIntroduction", hooks, screens) {}

protected:
    void init() override;
};

class SpinReward : public WheelPopup {
public:
    const char* className() const override { return "SpinReward"; }
    SpinReward(WheelHooks& hooks, WheelScreens& screens) : WheelPopup("spinReward", hooks, screens) {}

protected:
    void init() override;
};

} // namespace bonus
