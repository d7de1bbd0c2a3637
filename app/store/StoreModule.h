#pragma once
// The store side as the root owns it: the offers (made before the store that
// sells them), the store and its purchases, and the embedded service's
// payment page provider (null on a device or against a standalone service).
#include <memory>

#include "app/store/PaymentDesk.h"
#include "app/store/ShellOffers.h"
#include "app/store/ShellStore.h"

namespace bingo {

struct StoreModule {
    // The teardown's first phase: the store, then the offers it sells, let
    // go of their neighbours.
    void release() {
        if (store) store->release();
        if (offers) offers->release();
    }
    // The teardown's second phase, once every module has let go: its owners
    // are destroyed, newest first. The emptied slots stay until the root
    // goes, so a late neighbour read by a popup that closes with the stage
    // finds none.
    void destroyOwners() {
        store.reset();
        offers.reset();
        paymentDesk.reset();
    }

    std::unique_ptr<ShellOffers> offers;
    std::unique_ptr<ShellStore> store;
    std::unique_ptr<PaymentDesk> paymentDesk;
};

} // namespace bingo
