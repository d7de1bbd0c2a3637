// The entry chain's calls on the bonuses: the daily bonus's times stamped,
// the wheel's introduction, the weekly team bar's check and free spins.
#include "app/LateNeighbour.h"
#include "app/bonus/ShellBonus.h"
#include "app/lobby/EntryChainNeighbours.h"
#include "bonus/Weekly.h"
#include "framework/dev/Dev.h"

namespace bingo {

namespace {

class ChainBonus final : public EntryChainBonus {
public:
    explicit ChainBonus(LateNeighbour<ShellBonus> bonus) : m_bonus(bonus) {}
    void stampDailyTimes() override {
        if (ShellBonus* bonus = m_bonus.get()) bonus->daily().startDailyClocks();
    }
    void openWheelIntro() override {
        if (ShellBonus* bonus = m_bonus.get()) bonus->wheelScreens().openIntroduction();
    }
    // The weekly bar is the lobby's own while it shows, owned by no module.
    void checkWeeklyBonus() override {
        if (bonus::Weekly* bar = bonus::Weekly::current()) bar->checkWeeklyBonus();
    }
    bool addSpins(int spins) override {
        ShellBonus* bonus = m_bonus.get();
        if (!bonus) {
            fw::Dev::log("entry chain: no spin count yet; the free spins wait");
            return false;
        }
        bonus->spins().add(spins);
        return true;
    }

private:
    LateNeighbour<ShellBonus> m_bonus;
};

} // namespace

std::shared_ptr<EntryChainBonus> entryChainBonus(const std::unique_ptr<ShellBonus>& bonus) {
    return std::make_shared<ChainBonus>(LateNeighbour<ShellBonus>::of(bonus));
}

} // namespace bingo
