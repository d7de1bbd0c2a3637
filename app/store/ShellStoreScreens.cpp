// The store's two screens that no shop opens: the full-screen store, whose
// page is the power-up shop, and the subscription offer.
#include "app/store/ShellStore.h"

#include <stdexcept>

#include "runtime/core/EmptyHook.h"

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
    // The social requests are made at start-up, before any lobby shows.
    h.subscribe = [social = m_n.social] {
        StoreSocialRequests* requests = social.get();
        if (!requests) return rt::emptyHook("subscription offer: subscribe (the social requests)");
        requests->openSubscriptionDialog();
    };
    return store::SuscriptionShop::show(std::move(h));
}

} // namespace bingo
