// The basic tutorial's bonus steps: the daily bonus's first-time spin flag,
// the daily tickets popup and the daily tickets by play it names.
#include "app/LateNeighbour.h"
#include "app/bonus/ShellBonus.h"
#include "app/bonus/ShellDailyGifts.h"
#include "app/startup/GameData.h"
#include "app/tutorial/TutorialProviders.h"

namespace bingo {

namespace {

class TutorialBonusSteps final : public TutorialBonus {
public:
    explicit TutorialBonusSteps(LateNeighbour<ShellBonus> bonus) : m_bonus(bonus) {}
    void firstTimeSpin() override {
        if (ShellBonus* owner = m_bonus.get()) owner->daily().setFirstTimeSpin(true);
    }
    std::shared_ptr<bonus::DailyResume> openDailyTickets() override { return openDailyTicketsPopup(); }
    int dailyTicketsByPlay() override { return static_cast<int>(gameDataWhole("dailyBonus", "ticketsByPlay")); }

private:
    LateNeighbour<ShellBonus> m_bonus;
};

} // namespace

std::shared_ptr<TutorialBonus> tutorialBonus(const std::unique_ptr<ShellBonus>& bonus) {
    return std::make_shared<TutorialBonusSteps>(LateNeighbour<ShellBonus>::of(bonus));
}

} // namespace bingo
