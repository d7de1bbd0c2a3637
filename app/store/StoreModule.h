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
    std::unique_ptr<ShellOffers> offers;
    std::unique_ptr<ShellStore> store;
    std::unique_ptr<PaymentDesk> paymentDesk;
};

} // namespace bingo
