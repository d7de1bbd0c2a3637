// The guests' merges' calls on the bonuses: what the merged record already
// received today and this week, and the daily clocks its welcome starts.
#include "app/LateNeighbour.h"
#include "app/bonus/ShellBonus.h"
#include "app/startup/GuestMergeFeatures.h"

namespace bingo {

namespace {

class GuestMergeBonusOf final : public GuestMergeBonus {
public:
    explicit GuestMergeBonusOf(LateNeighbour<ShellBonus> bonus) : m_bonus(bonus) {}
    bool hasReceivedTodayBonus() override {
        ShellBonus* bonus = m_bonus.get();
        return bonus && bonus->daily().hasReceivedTodayBonus();
    }
    bool hasReceivedWeekly(const std::string& kind) override {
        ShellBonus* bonus = m_bonus.get();
        bonus::WeeklyReward reward{};
        return bonus && bonus::WeeklyBonus::rewardNamed(kind, reward) && bonus->weekly().hasReceivedPrev(reward);
    }
    void startDailyClock() override {
        if (ShellBonus* bonus = m_bonus.get()) bonus->daily().startDailyClocks();
    }

private:
    LateNeighbour<ShellBonus> m_bonus;
};

} // namespace

std::shared_ptr<GuestMergeBonus> guestMergeBonus(const std::unique_ptr<ShellBonus>& bonus) {
    return std::make_shared<GuestMergeBonusOf>(LateNeighbour<ShellBonus>::of(bonus));
}

} // namespace bingo
