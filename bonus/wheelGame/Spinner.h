#pragma once
// The prize wheel: ten prizes on a wheel that the player turns with a spin.
// A click decides the turn at once: the spin is spent and the prize drawn
// and credited (journalled by the economy and the spin count) before the
// three-second turn runs, which only shows it and stops on the prize in slot
// 10. Opening gives a web player's first five spins and takes the top bar's
// daily free spin; a countdown shows while the collectibles room ends.
#include <memory>
#include <optional>
#include <string>

#include "bonus/SpinGameManager.h"
#include "bonus/wheelGame/WheelHooks.h"
#include "economy/popups/PopupKit.h"
#include "runtime/core/Loop.h"

namespace bonus {

class WheelScreens;

class Spinner : public eco::RewardPopup {
public:
    const char* className() const override { return "Spinner"; }
    static constexpr double SLOT_DEGREES = 36;
    static constexpr double TURN_S = 3;
    static constexpr double COUNTDOWN_LIMIT_S = 864000;

    Spinner(WheelHooks hooks, WheelScreens& screens, rt::Loop& loop);
    ~Spinner() override;

    // Whether a wheel popup exists.
    static bool isShown() { return s_shown > 0; }
    // The collectibles room's countdown while under ten days are left ("":
    // the box is hidden).
    static std::string countdownText(double secondsLeft);

    void refreshWheel();
    void gotoInitialState();
    void close();
    bool turning() const { return m_turning; }
    // A turn was asked of the service and its answer has not come.
    bool asking() const { return m_asking; }
    const std::vector<WheelPrize>& slots() const { return m_slots; }
    const std::optional<WheelTurn>& lastTurn() const { return m_turn; }
    double wheelRotation() const;
    void spinClick();
    void playAgain();
    void destroy() override;

protected:
    void init() override;

private:
    void fillSlots(const std::vector<WheelPrize>& slots);
    void updateSpinCount();
    void fadeIn();
    void creditDailyFreeSpin();
    // The service's turn: the wheel turns three seconds and stops on it.
    void showTurn();
    // No answer within the wait: the same request once more, then the
    // wheel takes clicks again.
    void waitForTurn(std::int64_t asked, bool askAgain);
    void turnNotAnswered(std::int64_t asked, bool askAgain);
    void showRewardAnimation();
    void onFrame();
    void enable(const std::string& button, bool on);
    void takeSideClicks(bool on);
    std::shared_ptr<rt::DisplayObject> wheelPart(const std::string& holder, const std::string& name) const;

    WheelHooks m_hooks;
    WheelScreens& m_screens;
    rt::Loop& m_loop;
    std::vector<WheelPrize> m_slots;
    std::optional<WheelTurn> m_turn;
    bool m_turning = false;
    // A turn asked of the service and not answered yet.
    bool m_asking = false;
    // Counts the turns asked, so a time-out frees only the turn it was set for.
    std::int64_t m_turnsAsked = 0;
    bool m_built = false;
    std::optional<rt::HandlerId> m_frameHandler;
    rt::Lifetime m_busLife;
    std::vector<std::shared_ptr<void>> m_pictures;
    static int s_shown;
};

} // namespace bonus
