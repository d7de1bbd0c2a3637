#pragma once
// The in-app purchase store on this machine. Products have prices; a purchase
// waits until the player answers the store's payment sheet (when one is set), a
// test grants, fails or cancels it, or the developer setting autoGrant grants it
// at once. A sheet left unanswered for the answer time-out ends the purchase as a
// failure, as a store's sheet does. Granted transactions stay in a queue file
// until the client finishes them, and every unfinished one is delivered again at
// the next start, as a real store does.
#include <deque>
#include <filesystem>
#include <map>
#include <optional>

#include <nlohmann/json.hpp>

#include "runtime/core/Lifetime.h"
#include "runtime/core/Loop.h"
#include "standins/iapstore/PayDialog.h"
#include "standins/iapstore/PurchaseExtension.h"

namespace standin {

class SimulatedStore : public PurchaseExtension {
public:
    struct Settings {
        std::filesystem::path queueFile; // empty: the queue lives in memory only
        std::string receiptKey;          // shared with the game service; empty: receipts unsigned
        std::vector<StoreProduct> products;
        bool productIdentifierField = false; // name the product "productIdentifier" (iOS style)
        bool autoGrant = false;              // grant every purchase at once (developer setting)
        std::function<std::int64_t()> nowMs;
        double answerTimeoutMs = 30000; // of an unanswered payment sheet
    };
    explicit SimulatedStore(Settings settings);

    // Delivering outcomes of purchases that wait.
    bool grantNext();                        // false when nothing waits
    bool failNext(const std::string& reason);
    bool cancelNext();                       // the player cancelled
    // The sheet that asks the player (none: purchases wait for a test); its
    // owner takes it off before it goes.
    void setPayDialog(PayDialog* dialog) { m_dialog = dialog; }
    std::vector<std::string> waitingPurchases() const { return {m_waiting.begin(), m_waiting.end()}; }

    // The unfinished transactions, as kept on disk.
    const std::vector<nlohmann::json>& queue() const { return m_queue; }
    std::optional<StoreProduct> product(const std::string& id) const;
    bool productsLoaded() const { return m_productsLoaded; }
    // The product ids the game registered (asked the details of), in its order.
    const std::vector<std::string>& registeredProducts() const { return m_registered; }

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
    // The front purchase has been answered: its sheet goes, the next one's comes.
    void answered();
    void askFront();

    Settings m_settings;
    std::function<void(const PurchaseEvent&)> m_listener;
    std::deque<std::string> m_waiting;
    std::vector<nlohmann::json> m_queue;
    bool m_initialised = false;
    bool m_productsLoaded = false;
    std::vector<std::string> m_registered;
    std::uint64_t m_counter = 0;
    PayDialog* m_dialog = nullptr;
    bool m_asking = false;
    rt::TimerId m_answerTimer = 0; // also names the sheet now asking
    rt::Loop* m_timerLoop = nullptr;
    rt::Lifetime m_lifetime; // events still queued on the loop die with the store
};

} // namespace standin
