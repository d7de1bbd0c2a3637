// The campaign glue's hooks of the store's offers and the lobby's entry
// popups, both made after the campaigns and read through the later set at
// each use: the starter pack and its sessions, a sale campaign's pack and
// popup, and the entry popups a sale campaign starts.
#include "app/campaigns/CampaignsModule.h"
#include "app/store/ShellOffers.h"
#include "crm/QORCRMWrapperManager.h"
#include "lobby/EntryChain.h"
#include "platform/Platform.h"
#include "store/PromotionPackScreen.h"

namespace bingo {

void CampaignsModule::fillOfferHooks() {
    if (!campaigns) return;
    crm::CRMGlueHooks& h = campaigns->glue().hooks();
    const LateNeighbour<ShellOffers> offers = m_later.offers;
    const LateNeighbour<lobby::EntryChain> chain = m_later.entryChain;
    h.starterPackOffered = [offers] { return offers.get() && offers.get()->starterPackOffered(); };
    h.starterPackSessions = [offers] {
        ShellOffers* o = offers.get();
        return o && o->starterPack().initialised() ? static_cast<int>(o->starterPack().sessions()) : 0;
    };
    h.hideStarterPackButton = [offers] {
        if (ShellOffers* o = offers.get(); o && o->hideOfferButton) o->hideOfferButton();
    };
    h.resetStarterPackPopup = [chain] {
        if (lobby::EntryChain* c = chain.get()) c->flags().shouldResetStarterPackPromotionPopup = true;
    };
    // A sale campaign: from the lobby, its entry popups; otherwise its pack
    // is loaded and, when it may be sold, its popup opens.
    h.onPromotionsInit = [chain] {
        if (lobby::EntryChain* c = chain.get()) c->onPromotionsInit();
    };
    h.showPromotionPopup = [chain] {
        if (lobby::EntryChain* c = chain.get()) c->showPromotionPopup();
    };
    h.loadSalePack = [offers](const std::string& trigger) {
        if (ShellOffers* o = offers.get()) o->promotions().loadPack(trigger, true);
    };
    h.salePackOffered = [offers] { return offers.get() && offers.get()->promotions().active(); };
    h.purchasesReady = [] { return !Platform::isMobile() || Platform::isPaymentsReady(); };
    const auto popupOf = [offers]() -> store::PromotionPackScreen* {
        ShellOffers* o = offers.get();
        return o ? o->promotionPopup() : nullptr;
    };
    h.loadCRMPopup = [popupOf](const std::string& trigger) {
        if (store::PromotionPackScreen* popup = popupOf()) popup->loadCRMPopup(true, trigger);
    };
    h.dropSalePack = [offers] {
        if (ShellOffers* o = offers.get()) o->promotions().setPack(std::nullopt);
    };
    h.salePopupRendered = [popupOf] {
        store::PromotionPackScreen* popup = popupOf();
        return popup && popup->currentPopupRendered();
    };
    h.clearSalePopup = [popupOf] {
        if (store::PromotionPackScreen* popup = popupOf()) popup->clearCurrent();
    };
}

} // namespace bingo
