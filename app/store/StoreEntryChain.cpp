// The entry chain's reads of the store and its offers: whether a store popup
// is open, the VIP popup the service's level made due, the starter pack from
// the lobby, and the promotion pack.
#include "app/LateNeighbour.h"
#include "app/lobby/EntryChainNeighbours.h"
#include "app/store/ShellOffers.h"
#include "app/store/StoreScreens.h"
#include "lobby/MainMenu.h"
#include "store/PromotionPackScreen.h"

namespace bingo {

namespace {

class ChainStore final : public EntryChainStore {
public:
    explicit ChainStore(LateNeighbour<ShellOffers> offers) : m_offers(offers) {}
    bool storeOpen() override { return storePopupOpen(); }
    // The service evaluates the VIP level once per lobby; the popup it makes due opens here.
    bool vipPopupDue() override {
        ShellOffers* offers = m_offers.get();
        if (!offers) return false;
        offers->askVipLevel(lobby::MainMenu::instances());
        return offers->vipPopupDue();
    }
    void openVipPopup() override {
        if (ShellOffers* offers = m_offers.get()) offers->openVipPopup();
    }
    bool starterPackAvailable() override {
        ShellOffers* offers = m_offers.get();
        return offers && offers->starterPackOffered();
    }
    bool openStarterPack() override {
        ShellOffers* offers = m_offers.get();
        return !offers || offers->openStarterPack("mainmenu");
    }
    bool starterPackShown() override {
        ShellOffers* offers = m_offers.get();
        return offers && offers->starterPackClosed();
    }
    void forgetStarterPackShown() override {
        if (ShellOffers* offers = m_offers.get()) offers->forgetStarterPackClosed();
    }
    bool promotionAvailable() override {
        ShellOffers* offers = m_offers.get();
        return offers && offers->promotions().active();
    }
    void openPromotion() override {
        ShellOffers* offers = m_offers.get();
        if (store::PromotionPackScreen* popup = offers ? offers->promotionPopup() : nullptr) popup->loadCRMPopup();
    }
    void resetPromotionSessions() override {
        if (ShellOffers* offers = m_offers.get()) offers->promotions().setSessions(0);
    }

private:
    LateNeighbour<ShellOffers> m_offers;
};

} // namespace

std::shared_ptr<EntryChainStore> entryChainStore(const std::unique_ptr<ShellOffers>& offers) {
    return std::make_shared<ChainStore>(LateNeighbour<ShellOffers>::of(offers));
}

} // namespace bingo
