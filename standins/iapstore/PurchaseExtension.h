#pragma once
// The device's in-app purchase extension as the client drives it: set-up,
// product details, purchases, and finishing a purchase once its goods are
// saved. Everything it reports arrives as one listener's events.
#include <functional>
#include <string>
#include <vector>

namespace standin {

enum class PurchaseEventType {
    Initialised, InitialisationFailed, ProductDetailsReceived, ProductDetailsFailed,
    PurchaseSucceeded, PurchaseFailed,
    PurchaseCancelled // the player closed the store's payment sheet
};

struct PurchaseEvent {
    PurchaseEventType type = PurchaseEventType::PurchaseFailed;
    // PurchaseSucceeded: the transaction as JSON text; otherwise a message.
    std::string data;
};

class PurchaseExtension {
public:
    virtual ~PurchaseExtension() = default;
    virtual void setListener(std::function<void(const PurchaseEvent&)> listener) = 0;
    virtual void init(const std::string& publicKey, bool debug) = 0;
    virtual void loadProducts(const std::vector<std::string>& productIds,
                              const std::vector<std::string>& subscriptionIds) = 0;
    virtual void purchase(const std::string& productId) = 0;
    // Finishes a purchase at the store: it leaves the queue of unfinished ones.
    virtual void removePurchaseFromQueue(const std::string& productId, const std::string& receipt) = 0;
};

} // namespace standin
