// The top bar's reads of the bonuses: the slot button's player test and the
// prize wheel's ad and collection room.
#include "app/LateNeighbour.h"
#include "app/bonus/ShellBonus.h"
#include "app/lobby/TopBarProviders.h"
#include "bonus/SpinGameManager.h"

namespace bingo {

namespace {

class BonusBarReads final : public TopBarBonusReads {
public:
    explicit BonusBarReads(LateNeighbour<ShellBonus> bonus) : m_bonus(bonus) {}
    bool slotMachineAllowed(const std::string& userId) override {
        ShellBonus* owner = m_bonus.get();
        return owner && owner->slotMachine().isValidUser(userId);
    }
    bool adAvailable() override {
        ShellBonus* owner = m_bonus.get();
        return owner && owner->wheel().canShowIAButton();
    }
    std::int32_t collectibleRoom() override {
        ShellBonus* owner = m_bonus.get();
        return owner ? static_cast<std::int32_t>(owner->wheel().collectibleRoomNumber())
                     : static_cast<std::int32_t>(bonus::SpinGameManager::DEFAULT_COLLECTIBLES_ROOM);
    }

private:
    LateNeighbour<ShellBonus> m_bonus;
};

} // namespace

std::shared_ptr<TopBarBonusReads> topBarBonus(const std::unique_ptr<ShellBonus>& bonus) {
    return std::make_shared<BonusBarReads>(LateNeighbour<ShellBonus>::of(bonus));
}

} // namespace bingo
