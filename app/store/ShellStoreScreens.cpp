// The store's two screens that no shop opens: the full-screen store, whose
// page is the power-up shop, and the subscription offer.
#include "app/store/ShellStore.h"

#include <stdexcept>

namespace bingo {

std::shared_ptr<store::Store> ShellStore::openStore() {
    store::StoreHooks h;
    if (m_ctx.fillStoreScreen) m_ctx.fillStoreScreen(h);
    h.lobby.mobile = m_ctx.mobile;
    h.openPowerUpShop = [this](std::function<void()> closed, std::function<void()> left) {
        if (!openPowerUpShop(std::move(closed), std::move(left)))
            throw std::runtime_error("the power-up shop could not be built");
    };
    return store::Store::show(std::move(h));
}

std::shared_ptr<store::SuscriptionShop> ShellStore::openSubscription() {
    store::SuscriptionShopHooks h;
    if (m_ctx.fillStoreLobbySide) m_ctx.fillStoreLobbySide(h.lobby);
    h.lobby.mobile = m_ctx.mobile;
    h.subscribe = m_ctx.subscribe;
    return store::SuscriptionShop::show(std::move(h));
}

} // namespace bingo
