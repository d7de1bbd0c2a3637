#pragma once
// The purchase service: every real-money buy of the game on every host, the
// device store's reports, and the pending purchases kept for a later retry.
//
// The client never prices or signs a purchase: it names the pack or item,
// the game service makes the order (with its price and signature) and, once
// the payment is settled, holds the coins or the unit. A device purchase is
// acknowledged to the store only after the service confirmed its receipt and
// the grant was saved; a re-reported purchase never grants twice.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/core/Lifetime.h"
#include "store/Catalogue.h"
#include "store/PurchaseHooks.h"

namespace store {

// The save attribute of the pending purchases, oldest first.
inline constexpr const char* kItemVault = "itemVault";
// The save attribute of the device-store transactions already granted.
inline constexpr const char* kStoreGrants = "storeGrants";
// The pending type of a coin order of a web page (its params hold the order).
inline constexpr const char* kTypeCoins = "coins";
// The web portal's payment page skus.
inline constexpr const char* kPortalCoinSku = "glimmocoins";
inline constexpr const char* kPortalTicketSku = "glimmotickets";
// The portal's payment provider at the game service.
inline constexpr const char* kPortalProvider = "doruzozidaza";

// The coin-refresh delays after a pay dialog left a coin payment "initiated":
// whole seconds joined by "-" ("10-60"); a piece that is no whole number of
// seconds is left out with a log line.
std::vector<int> coinRefreshDelays(const std::string& text);

class Purchases {
public:
    // Coins in the vault: the pack's amount and the order that paid them.
    using CoinsDone = std::function<void(std::int64_t coins, const std::string& orderId)>;

    Purchases(Catalogue& catalogue, PurchaseHooks hooks);

    // Registers the page's answers on the standalone page; the app calls it
    // once the catalogue is built.
    void init();

    // A coin pack for real money: the device store, or the page's payment.
    // done(coins, orderId) after the coins are in the vault.
    void buyCoinPack(const PackRow& pack, CoinsDone done = {});

    // A vault item bought with the vault's coins at the service's price
    // ("PriceCoins"), then consumed when autoConsume; onSuccess(item) after.
    // A power-up pack's power-ups are the service's draw (in a round's
    // manner when inRound): consumedPowerUps() names them in onSuccess.
    void buyCoinItems(const std::string& item, bool autoConsume, std::function<void(const std::string&)> onSuccess,
                      std::function<void()> onError = {}, bool inRound = false);
    // The power-up ids the service drew for the units consumed last (a pack
    // bought with coins, a web order's pack) or for the store transaction
    // verified last: what its grant adds, and no others.
    std::vector<std::string> consumedPowerUps() const;

    // A pack of goods the save keeps (tickets: type "coinsConverter", spins:
    // "wheelSpin") for real money. On a device the store sells its product
    // and its report grants. On the web the service makes an order for the
    // pack's item; the order is kept pending (with params, which name what
    // its recovery owner grants) before the payment is asked for, and once
    // the service has the paid unit the owner grants it, exactly once, as a
    // later retry would. done(item, paymentId) after that grant; unsettled
    // when the payment was taken but the unit is not granted yet (a later
    // retry grants it), so the asking screen can let the player go on.
    void buyItemPack(const std::string& type, const PackRow& pack, nlohmann::json params,
                     std::function<void(const std::string& item, const std::string& paymentId)> done,
                     std::function<void()> failed = {}, std::function<void()> unsettled = {});

    // The web portal's own payment page for its coin ("glimmocoins") or
    // ticket ("glimmotickets") sku; nothing elsewhere.
    void openPortavaPayments(const std::string& sku = kPortalCoinSku);
    bool portal() const;

    // The page's answers ("successTransaction", "failTransaction").
    void successWebTransaction();
    void failWebTransaction();

    // A report of the device store (kind: 0 grant, 1 revoke, 2 failure, 3 cancel).
    void paymentsCallback(int kind, const std::string& productId, std::function<void(bool)> ack,
                          const nlohmann::json& transaction);

    // One retry run over the pending purchases (web hosts only).
    void recoverItemsFromVault();
    bool recoveringBackUpRunning() const { return m_recoveryScheduled; }
    void setVaultItemsExpirationTime(double days) { m_expirationDays = days; }
    void setRecoverFromVaultPeriod(double seconds) { m_recoverPeriod = seconds; }
    // The coin refreshes that follow an "initiated" coin payment, each
    // counted from the answer; a later such answer cancels those still due.
    void setCoinsUpdateTime(const std::string& text) { m_coinDelays = coinRefreshDelays(text); }

    // The order of the page purchase under way (empty: none).
    const std::string& pendingOrder() const { return m_pending ? m_pending->orderId : m_none; }

private:
    struct PendingWeb {
        std::string orderId;
        std::string itemId;
        CoinsDone done;
        std::int64_t coins = 0;
        std::string type = kTypeCoins;
        std::function<void(const std::string&, const std::string&)> itemDone;
        std::function<void()> itemFailed;
        std::function<void()> itemUnsettled;
    };
    // How a retry of one pending entry ended.
    enum class Retry { Granted, Waiting, Cancelled, Failed };
    void settleItem(const std::string& orderId, std::function<void(Retry)> after);
    void endItemPurchase(Retry outcome, const std::string& orderId, const PendingWeb& pending);
    void buyCoinsOnDevice(const PackRow& pack);
    void buyFromStandaloneWeb(const PackRow& pack, CoinsDone done);
    void buyCoinsWithPayDialog(const PackRow& pack, CoinsDone done);
    // The portal: its payment page for a bundle, the page's report, the
    // arguments that name the game and the player to the service.
    void buyBundleOnPortal(const std::string& id, const std::string& type);
    void askPortalPage(const std::string& sku, bool ownRecord);
    void portalSuccess();
    void payOnPortal(const std::map<std::string, std::string>& info, PendingWeb pending,
                     std::function<void(const std::string& result, const std::string& why)> failure);
    void grantPortalUnits(gs::GoodsVault& vault);
    std::map<std::string, std::string> portalArgs() const;
    void endRecord(const std::string& result, const std::string& addition = "");
    void closeWaiting();
    void scheduleCoinRefreshes();

    // Pending purchases in the save.
    nlohmann::json pendingList();
    void storePending(const std::string& type, nlohmann::json params);
    void dropPending(const std::string& orderId);
    void saveThen(std::function<void()> done, std::function<void()> failed = {});
    void scheduleRecovery();
    void retry(nlohmann::json entry, std::function<void(Retry)> after = {});
    // keep: the entry stays; restart: its validity starts over (a paid order
    // whose unit was not taken yet, or a service that did not answer).
    void finishRetry(const std::string& orderId, bool keep, bool restart = true);

    // Device grants.
    // A grant kept in the save (tickets, spins): the receipt verified, then
    // the goods and the transaction id saved together.
    void grantSaved(const PackRow& row, const std::function<void(std::int64_t)>& add,
                    std::function<bool(const std::string&)> tell, std::function<void(bool)> ack,
                    const nlohmann::json& transaction);
    void grantCoins(const PackRow& row, std::function<void(bool)> ack, const nlohmann::json& transaction);
    void revoke(const std::string& productId);
    void onCompletion(const std::function<void(bool)>& ack, bool ok, bool redraw);
    bool alreadyGranted(const std::string& transactionId);

    Catalogue& m_catalogue;
    PurchaseHooks m_hooks;
    std::optional<std::string> m_record;
    // The power-up ids the service drew for the units the last buyCoinItems consumed.
    std::vector<std::string> m_consumedPowerUps;
    std::optional<PendingWeb> m_pending;
    bool m_recoveryScheduled = false;
    double m_expirationDays = 7;
    double m_recoverPeriod = 60;
    std::vector<int> m_coinDelays;
    unsigned m_coinRefreshRun = 0;
    std::string m_none;
    rt::Lifetime m_life;
};

} // namespace store
