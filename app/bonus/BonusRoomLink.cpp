// The room link's side of the bonuses: the slot machine over the room,
// whether the player is offered it, the wheel's rewarded ad on the purchase
// panel and the weekly bonus's rounds, from the bonuses once made.
#include "app/LateNeighbour.h"
#include "app/bonus/ShellBonus.h"
#include "app/room/RoomLinkProviders.h"
#include "framework/dev/Dev.h"
#include "service/FBManager.h"

namespace bingo {

namespace {

class BonusDoors final : public RoomLinkBonus {
public:
    BonusDoors(LateNeighbour<ShellBonus> bonus, LateNeighbour<svc::FBManager> login) : m_bonus(bonus), m_login(login) {}
    void openSlotMachine() override {
        ShellBonus* bonus = m_bonus.get();
        if (!bonus || !bonus->openSlotMachine()) fw::Dev::log("slot machine: the bonuses are not made yet; it does not open");
    }
    bool slotsOffered() override {
        ShellBonus* bonus = m_bonus.get();
        svc::FBManager* login = m_login.get();
        return bonus && login && bonus->slotMachine().isValidUser(login->userId());
    }
    bool adAvailable() override {
        ShellBonus* bonus = m_bonus.get();
        return bonus && bonus->wheel().canShowIAButton();
    }
    void cardsShown() override {
        if (ShellBonus* bonus = m_bonus.get()) bonus->cardsShown();
    }

private:
    LateNeighbour<ShellBonus> m_bonus;
    LateNeighbour<svc::FBManager> m_login;
};

} // namespace

std::shared_ptr<RoomLinkBonus> roomLinkBonus(const std::unique_ptr<ShellBonus>& bonus,
                                             const std::unique_ptr<svc::FBManager>& login) {
    return std::make_shared<BonusDoors>(LateNeighbour<ShellBonus>::of(bonus), LateNeighbour<svc::FBManager>::of(login));
}

} // namespace bingo
