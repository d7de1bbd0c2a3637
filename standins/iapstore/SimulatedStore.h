#pragma once
// The in-app purchase store on this machine. Products have prices; a
// purchase waits until a test (or the developer setting autoGrant) grants or
// fails it. Granted transactions stay in a queue file until the client
// finishes them, and every unfinished one is delivered again at the next
// start, as a real store does.
#include <deque>
#include <filesystem>
#include <map>
#include <optional>

#include <nlohmann/json.hpp>

#include "runtime/core/Lifetime.h"
#include "standins/iapstore/PurchaseExtension.h"

namespace standin {

struct StoreProduct {
    std::string id;
    std::string title;
    std::string price; // as the store shows it, e.g. "$4.99"
};

class SimulatedStore : public PurchaseExtension {
public:
    struct Settings {
        std::filesystem::path queueFile; // empty: the queue lives in memory only
        std::string receiptKey;          // shared with the game service; empty: receipts unsigned
        std::vector<StoreProduct> products;
        bool productIdentifierField = false; // name the product "productIdentifier" (iOS style)
        bool autoGrant = false;              // grant every purchase at once (developer setting)
        std::function<std::int64_t()> nowMs;
    };
    explicit SimulatedStore(Settings settings);

    // Delivering outcomes of purchases that wait.
    bool grantNext();                        // false when nothing waits
    bool failNext(const std::string& reason);
    std::vector<std::string> waitingPurchases() const { return {m_waiting.begin(), m_waiting.end()}; }

    // The unfinished transactions, as kept on disk.
    const std::vector<nlohmann::json>& queue() const { return m_queue; }
    std::optional<StoreProduct> product(const std::string& id) const;
    bool productsLoaded() const { return m_productsLoaded; }

    void setListener(std::function<void(const PurchaseEvent&)> listener) override { m_listener = std::move(listener); }
    void init(const std::string& publicKey, bool debug) override;
    void loadProducts(const std::vector<std::string>& productIds,
                      const std::vector<std::string>& subscriptionIds) override;
    void purchase(const std::string& productId) override;
    void removePurchaseFromQueue(const std::string& productId, const std::string& receipt) override;

private:
    void emit(PurchaseEventType type, std::string data);
    void readQueue();
    void writeQueue();

    Settings m_settings;
    std::function<void(const PurchaseEvent&)> m_listener;
    std::deque<std::string> m_waiting;
    std::vector<nlohmann::json> m_queue;
    bool m_initialised = false;
    bool m_productsLoaded = false;
    std::uint64_t m_counter = 0;
    rt::Lifetime m_lifetime; // events still queued on the loop die with the store
};

} // namespace standin
