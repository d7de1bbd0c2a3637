// The entry chain's reads of the store and its offers: whether a store popup
// is open, the VIP popup the service's level made due, the starter pack from
// the lobby, the promotion pack, the store promotion's popup and what the
// offers wait for (the session room, the device store's products).
#include "app/LateNeighbour.h"
#include "app/lobby/EntryChainNeighbours.h"
#include "app/store/ShellOffers.h"
#include "app/store/ShellStore.h"
#include "framework/dev/Dev.h"
#include "app/store/StoreScreens.h"
#include "lobby/MainMenu.h"
#include "platform/Platform.h"
#include "service/Session.h"
#include "store/PromotionPackScreen.h"

namespace bingo {

namespace {

class ChainStore final : public EntryChainStore {
public:
    ChainStore(LateNeighbour<ShellOffers> offers, LateNeighbour<ShellStore> store) : m_offers(offers), m_store(store) {}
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
    void openStorePromotion(const std::string& text, int coins) override {
        if (ShellStore* store = m_store.get()) store->openPromotion(text, coins);
        else fw::Dev::log("entry chain: no store yet; the store promotion does not open");
    }
    bool sessionConnected() override {
        svc::Session* session = svc::Session::instance();
        return session && session->connected();
    }
    // The device store sells once it has its products; the web pages always.
    bool paymentsReady() override { return !Platform::isMobile() || Platform::isPaymentsReady(); }

private:
    LateNeighbour<ShellOffers> m_offers;
    LateNeighbour<ShellStore> m_store;
};

} // namespace

std::shared_ptr<EntryChainStore> entryChainStore(const std::unique_ptr<ShellOffers>& offers,
                                                 const std::unique_ptr<ShellStore>& store) {
    return std::make_shared<ChainStore>(LateNeighbour<ShellOffers>::of(offers), LateNeighbour<ShellStore>::of(store));
}

} // namespace bingo
