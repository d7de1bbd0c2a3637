// The team board's reads of the bonuses: the daily and weekly stores, the
// daily tickets popup and the slot machine.
#include "app/LateNeighbour.h"
#include "app/bonus/ShellBonus.h"
#include "app/bonus/ShellDailyGifts.h"
#include "app/lobby/TeamBoardProviders.h"
#include "bonus/draws/SlotMachineEngine.h"
#include "framework/dev/Dev.h"

namespace bingo {

namespace {

// Looks the bonuses up in their slot at each call, so one object serves from before they are made
// until after they are destroyed, and answers null or false whenever the slot is empty.
class BonusBoardReads final : public TeamBoardBonusReads {
public:
    explicit BonusBoardReads(LateNeighbour<ShellBonus> bonus) : m_bonus(bonus) {}
    bonus::DailyBonus* daily() override {
        ShellBonus* owner = m_bonus.get();
        // The pointer is borrowed and goes with the bonuses, so a caller should ask again rather
        // than keep it.
        return owner ? &owner->daily() : nullptr;
    }
    bonus::WeeklyBonus* weekly() override {
        ShellBonus* owner = m_bonus.get();
        return owner ? &owner->weekly() : nullptr;
    }
    void openDailyResume(std::function<void()> closed) override { openDailyTickets(std::move(closed)); }
    bool slotMachineAllowed(const std::string& userId) override {
        ShellBonus* owner = m_bonus.get();
        // An empty id still arrives as a present value, not as nullopt.
        return owner && owner->slotMachine().isValidUser(std::optional<std::string>(userId));
    }
    void openSlotMachine() override {
        ShellBonus* owner = m_bonus.get();
        // Null also comes back from bonuses without a loop, which is their state after release().
        if (!owner || !owner->openSlotMachine()) fw::Dev::log("slot machine: the bonuses are not made yet; it does not open");
    }

private:
    LateNeighbour<ShellBonus> m_bonus;
};

} // namespace

std::shared_ptr<TeamBoardBonusReads> teamBoardBonus(const std::unique_ptr<ShellBonus>& bonus) {
    return std::make_shared<BonusBoardReads>(LateNeighbour<ShellBonus>::of(bonus));
}

} // namespace bingo
