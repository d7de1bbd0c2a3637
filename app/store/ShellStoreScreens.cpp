// The store's two screens that no shop opens: the full-screen store, whose
// page is the power-up shop, and the subscription offer.
#include "app/store/ShellStore.h"

#include <stdexcept>

#include "framework/dev/Dev.h"

namespace bingo {

std::shared_ptr<store::Store> ShellStore::openStore() {
    store::StoreHooks h;
    m_n.root->fillStoreScreen(h);
    h.lobby.mobile = m_n.mobile;
    h.openPowerUpShop = [this](std::function<void()> closed, std::function<void()> left) {
        if (!openPowerUpShop(std::move(closed), std::move(left)))
            throw std::runtime_error("the power-up shop could not be built");
    };
    return store::Store::show(std::move(h));
}

std::shared_ptr<store::SuscriptionShop> ShellStore::openSubscription() {
    store::SuscriptionShopHooks h;
    m_n.root->fillStoreLobbySide(h.lobby);
    h.lobby.mobile = m_n.mobile;
    h.subscribe = [social = m_n.social] {
        if (StoreSocialRequests* requests = social.get()) requests->openSubscriptionDialog();
        else fw::Dev::log("store: no social network in this run; no subscription dialog");
    };
    return store::SuscriptionShop::show(std::move(h));
}

} // namespace bingo
