#pragma once
// The daily spinner's results: the coins won on the wheel as it stopped,
// the countdown to the next free spin and another paid spin. The service
// paid the coins with the spin; the balance its answer carried shows when
// the player collects them, after the coin animation (or as the popup goes,
// whatever takes it away). When the countdown ends the popup gives way to a
// new wheel, ready to spin.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "bonus/DailyGifts.h"
#include "economy/popups/PopupKit.h"

namespace bonus {

// The vault's balance a spin's answer carried, with the coin mirror's mark
// at that answer.
struct SpinBalance {
    std::int64_t balance = 0;
    std::uint64_t settledMark = 0;
};

class DailySpinnerResults : public eco::RewardPopup {
public:
    const char* className() const override { return "DailySpinnerResults"; }
    void destroy() override;

    std::int32_t reward() const { return m_reward; }
    double angle() const { return m_angle; }
    // The transaction registry entry, until the popup goes.
    const std::optional<std::string>& registryEntry() const { return m_entry; }

    void pressContinue();
    void pressSpinAgain();

protected:
    explicit DailySpinnerResults(std::int32_t reward, double angleToSpin = 0,
                                 std::optional<SpinBalance> toShow = std::nullopt);
    void init() override;
    void onBackClick() override { pressContinue(); }

private:
    void countdownStep();
    void collect(std::function<void()> then);
    void credit();
    void disableControls();
    void giveControlsBack();
    void writePrice();
    void close(bool byCountdown);
    void replaceWithSpin();

    std::int32_t m_reward;
    double m_angle;
    std::optional<SpinBalance> m_toShow;
    bool m_busy = false;
    std::optional<std::string> m_entry;
    bool m_entryOpen = false;
    std::shared_ptr<rt::DisplayObject> m_gettingCoin;
    std::shared_ptr<fw::Button> m_continue, m_spinAgain;
    rt::Lifetime m_countdown;
};

// The wheel's prize fields ("text_1" ...) with their amounts.
void writePrizes(rt::DisplayObjectContainer* wheel, const std::vector<std::int32_t>& amounts);

} // namespace bonus
