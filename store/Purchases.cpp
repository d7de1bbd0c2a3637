/*
 * Takes a buy from the request to its outcome: real-money coin packs on the device store, the
 * standalone page or a pay dialog, and items paid with the vault's coins. Web coin buys first ask
 * the service for an order, then hand it to the page, and the coins count as bought once the
 * service or the refreshed vault confirms them. On the standalone page m_pending carries the order
 * from the request to the page's later report, while a copy in the save lets a retry run settle it
 * if that report never comes. m_record is the transaction log entry of the latest buy, and the
 * waiting popup opened at the start is closed on the outcome paths here. The coin routes need
 * init() to have run, since it registers the page's reports.
 */
#include "store/Purchases.h"

#include <charconv>

#include "framework/dev/Dev.h"
#include "service/Save.h"
#include "service/TransWatch.h"
#include "standins/gameservice/client/GameClient.h"
#include "standins/webpage/PageBridge.h"
#include "store/OrderInfo.h"

namespace store {

// Cuts the text at each "-" and keeps the order and any duplicates: "10-60" gives 10 and 60, while
// "10--60" gives the same two and logs the empty piece between them. Since "-" is the separator,
// no piece can carry a minus sign. Empty text gives no delays and no log line.
std::vector<int> coinRefreshDelays(const std::string& text) {
    std::vector<int> delays;
    if (text.empty()) return delays;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find('-', start);
        const std::string piece = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        int seconds = -1;
        const auto [last, error] = std::from_chars(piece.data(), piece.data() + piece.size(), seconds);
        // from_chars stops at the first character it can't use, so "10s" would pass as 10 without
        // the check that it reached the end of the piece. A number too large for int sets the
        // error and is logged too.
        if (error == std::errc() && last == piece.data() + piece.size() && !piece.empty() && seconds >= 0)
            delays.push_back(seconds);
        else
            fw::Dev::log("store: a coin-refresh delay is no whole number of seconds: \"" + piece + "\"");
        // Must come before the step to the next piece: npos + 1 wraps to 0, and the loop would
        // start over from the beginning of the text.
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return delays;
}

// Timers are not cancelled but outdated: each call takes a new run number, and a timer of an older
// run does nothing when it fires. With delays 10 and 60 and a second call after 20 seconds, the
// first run redraws at 10, its timer at 60 is ignored, and the second run redraws at 30 and 80.
void Purchases::scheduleCoinRefreshes() {
    if (!m_hooks.after) return;
    const unsigned run = ++m_coinRefreshRun;
    for (const int seconds : m_coinDelays)
        m_hooks.after(seconds, m_life.guard([this, run] {
            if (run == m_coinRefreshRun && m_hooks.coinsChanged) m_hooks.coinsChanged();
        }));
}

// An owner the app already supplied for spin packs is kept; this one fills the gap only when spins
// can be added at all.
Purchases::Purchases(Catalogue& catalogue, PurchaseHooks hooks) : m_catalogue(catalogue), m_hooks(std::move(hooks)) {
    // A spin pack paid on a web host and recovered: its spins.
    if (m_hooks.addSpins && !m_hooks.recoveryOwners.count(type::WHEELSPIN))
        m_hooks.recoveryOwners[type::WHEELSPIN] = [add = m_hooks.addSpins](const nlohmann::json& params) {
            // A missing, non-integer, zero or negative count grants nothing; {"spins": 5} adds 5.
            const auto it = params.find("spins");
            if (it != params.end() && it->is_number_integer() && it->get<std::int64_t>() > 0) add(it->get<std::int64_t>());
        };
}

void Purchases::init() {
    const bool mobile = m_hooks.mobile && m_hooks.mobile();
    if (mobile || !m_hooks.standaloneWeb || !m_hooks.standaloneWeb() || !m_hooks.page || !m_hooks.page->available())
        return;
    // The page calls these once its payment script has an answer.
    auto answer = [](auto guarded) {
        // The page's argument is ignored, so a report doesn't say which order it is about; the
        // handlers go by m_pending. The null JSON is merely the return value the callback's
        // signature needs.
        return [guarded](const nlohmann::json&) mutable {
            guarded();
            return nlohmann::json();
        };
    };
    m_hooks.page->addCallback("successTransaction", answer(m_life.guard([this] { successWebTransaction(); })));
    m_hooks.page->addCallback("failTransaction", answer(m_life.guard([this] { failWebTransaction(); })));
}

// Ends whatever record m_record holds now. Flows whose answers may arrive after another buy has
// begun keep their own copy of the record and end that instead.
void Purchases::endRecord(const std::string& result, const std::string& addition) {
    svc::TransWatch::end(m_record, result, addition);
}

void Purchases::closeWaiting() {
    if (m_hooks.closeWaiting) m_hooks.closeWaiting();
}

// The order of the tests matters: the portal runs on top of the standalone page, so testing the
// standalone page first would send portal buys to the wrong payment. The pay dialog is what
// remains when no other host matches.
void Purchases::buyCoinPack(const PackRow& pack, CoinsDone done) {
    if (m_hooks.mobile && m_hooks.mobile()) return buyCoinsOnDevice(pack);
    if (portal()) return buyBundleOnPortal(std::to_string(pack.amount), std::to_string(pack.amount) + " Coins");
    if (m_hooks.standaloneWeb && m_hooks.standaloneWeb()) return buyFromStandaloneWeb(pack, std::move(done));
    buyCoinsWithPayDialog(pack, std::move(done));
}

void Purchases::buyCoinsWithPayDialog(const PackRow& pack, CoinsDone done) {
    gs::GoodsVault* vault = m_hooks.vault ? m_hooks.vault() : nullptr;
    m_record = svc::TransWatch::begin("Items.buyCoins()", "Coins: " + std::to_string(pack.amount) + " IMG: buyCoins.png");
    // Copied because the answers below come later, when m_record may already belong to another
    // buy.
    const auto record = m_record;
    if (m_hooks.openWaiting) m_hooks.openWaiting();
    auto failure = [this, record](const std::string& result, const std::string& why) {
        svc::TransWatch::end(record, result, why);
        closeWaiting();
    };
    if (!vault || !m_hooks.page || !m_hooks.page->available()) return failure("error", "no vault or pay dialog");
    gs::TextMap args{{"pack", pack.id},
                     {"coinamount", std::to_string(pack.amount)},
                     {"title", "IDS_TAVI_BUY_TOKENS_TITLE"},
                     {"description", "IDS_TAVI_BUY_TOKENS_MESSAGE"},
                     {"image", "content/facebook/buy/buyCoins.png"},
                     {"currencies", LOCAL_CURRENCY_DEFAULT}};
    vault->getBuyCoinsInfo(
        m_life, "facebookv2", std::move(args),
        [this, vault, pack, done, failure, record](gs::TextMap info) {
            nlohmann::json answer;
            try {
                // The social network's pay dialog, handed the service's order unchanged.
                answer = m_hooks.page->call("payDialog", nlohmann::json::array({nlohmann::json(info)}));
            } catch (const standin::PageScriptError& e) {
                return failure("error", e.what());
            }
            // An answer that is no object, or has no status, leaves the status empty and so ends
            // in the failure branch.
            const std::string status = answer.is_object() ? answer.value("status", std::string()) : std::string();
            const std::string orderId = orderField(info, "orderId");
            if (status == "completed") {
                // The vault is refreshed first, so that the redraw and done() see a balance that
                // includes the coins just paid for.
                vault->refresh(
                    m_life,
                    [this, pack, done, record, orderId] {
                        if (m_hooks.coinsChanged) m_hooks.coinsChanged();
                        if (done) done(pack.amount, orderId);
                        svc::TransWatch::end(record, "successful");
                        closeWaiting();
                    },
                    [this, orderId, pack](const gs::Error&) {
                        // Paid but not seen: kept for the retry runs, and the player is told.
                        fw::Dev::log("ERROR REFRESHING PAYVAULT ITEMS");
                        // The entry goes into the pending list before the save and before the
                        // retry is scheduled, so both already find it. The save's own result is
                        // not waited for here.
                        storePending(kTypeCoins, {{"orderId", orderId}, {"coins", pack.amount}});
                        saveThen({}, {});
                        scheduleRecovery();
                        closeWaiting();
                        if (m_hooks.showError) m_hooks.showError();
                    });
            } else if (status == "initiated") {
                // Settled later: the service credits the coins then; the coin
                // refreshes (and a retry run) show them.
                closeWaiting();
                if (m_hooks.showSuccess) m_hooks.showSuccess();
                scheduleCoinRefreshes();
                storePending(kTypeCoins, {{"orderId", orderId}, {"coins", pack.amount}});
                saveThen({}, {});
                scheduleRecovery();
            } else {
                failure("failed", "");
            }
        },
        [failure](const gs::Error& e) { failure("error", e.message); });
}

// Only the amount is taken from the pack; the product to ask for comes from the catalogue's row
// for that amount. The method returns before anything is paid, and the grant arrives through
// paymentsCallback().
void Purchases::buyCoinsOnDevice(const PackRow& pack) {
    m_record = svc::TransWatch::begin("Items.buyCoins()", "Coins: " + std::to_string(pack.amount) + " IMG: buyCoins.png");
    if (m_hooks.openWaiting) m_hooks.openWaiting();
    const PackRow* row = m_catalogue.tokenByAmount(pack.amount);
    if (!row || row->iosId.empty() || !m_hooks.buyStoreProduct) {
        // No store product sells this amount: nothing was asked of the store.
        fw::Dev::log("store: no coin pack of " + std::to_string(pack.amount) + " coins is sold on this device");
        endRecord("error");
        closeWaiting();
        if (m_hooks.showError) m_hooks.showError();
        return;
    }
    // The store's answer arrives as a report; this record stays open.
    m_hooks.buyStoreProduct(row->iosId);
}

void Purchases::buyFromStandaloneWeb(const PackRow& pack, CoinsDone done) {
    gs::GoodsVault* vault = m_hooks.vault ? m_hooks.vault() : nullptr;
    const std::string type = std::to_string(pack.amount) + " Coins";
    if (m_hooks.openWaiting) m_hooks.openWaiting();
    // Serves failures on both sides of the order: before it there is no record yet, so one is
    // begun just to be ended with the error; after it the record that already names the price is
    // ended.
    auto failure = [this, type](const std::string& why) {
        if (!m_record) m_record = svc::TransWatch::begin("Buy: " + type, "TYPE: " + type);
        endRecord("error", why);
        closeWaiting();
        m_pending.reset();
        if (m_hooks.showError) m_hooks.showError();
    };
    // Clears the previous buy's record, or an early failure here would end that one instead of
    // beginning its own.
    m_record.reset();
    if (!vault || !m_hooks.page || !m_hooks.page->available()) return failure("no vault or page script");
    gs::TextMap args{{"pack", pack.id}, {"coinamount", std::to_string(pack.amount)}};
    vault->getBuyCoinsInfo(
        m_life, "page", std::move(args),
        [this, pack, type, done = std::move(done), failure](gs::TextMap info) {
            const std::string price = orderDollars(orderField(info, "priceCents"));
            const std::string currency = orderField(info, "currency");
            m_record = svc::TransWatch::begin("Buy: " + std::to_string(pack.amount),
                                              "TYPE: " + type + " PRICE: " + price + " " + currency);
            // The type stays at its default, kTypeCoins, and the item callbacks stay empty;
            // successWebTransaction() and failWebTransaction() tell coin orders from item orders
            // by these.
            m_pending = PendingWeb{orderField(info, "orderId"), std::to_string(pack.amount), done, pack.amount};
            // The order is kept before the page is asked to take the
            // payment: a stop in between leaves it to the next start.
            storePending(kTypeCoins, {{"orderId", m_pending->orderId}, {"coins", pack.amount}});
            const std::string orderId = m_pending->orderId;
            saveThen(
                [this, info, price, currency, type, orderId, failure] {
                    // While the save ran, this purchase may have ended or another may have
                    // replaced it; only the order still current is taken to the page.
                    if (!m_pending || m_pending->orderId != orderId) return;
                    try {
                        m_hooks.page->call("purchaseItem",
                                           nlohmann::json::array({m_hooks.playerId ? m_hooks.playerId() : "",
                                                                  m_hooks.email ? m_hooks.email() : "", currency, price,
                                                                  type, orderField(info, "signature")}));
                    } catch (const standin::PageScriptError& e) {
                        // The page call threw, so the saved entry is removed and no retry run goes
                        // looking for this order. failure() clears only m_pending, not the saved
                        // list.
                        dropPending(orderId);
                        failure(std::string("the page's payment failed: ") + e.what());
                    }
                },
                [failure] { failure("the pending order could not be saved"); });
        },
        [failure](const gs::Error& e) { failure(e.message); });
}

std::vector<std::string> Purchases::consumedPowerUps() const { return m_consumedPowerUps; }

// Buys one unit with the vault's coins and, when autoConsume is set, consumes a unit of that item
// before reporting success. If the vault shows no such unit after the buy, success is reported
// without a consume and consumedPowerUps() stays empty.
void Purchases::buyCoinItems(const std::string& item, bool autoConsume,
                             std::function<void(const std::string&)> onSuccess, std::function<void()> onError,
                             bool inRound) {
    m_record = svc::TransWatch::begin("Buy item: " + item, std::string("AutoConsume: ") + (autoConsume ? "true" : "false"));
    const auto record = m_record;
    gs::GoodsVault* vault = m_hooks.vault ? m_hooks.vault() : nullptr;
    auto failed = [record, onError](const std::string& why) {
        svc::TransWatch::end(record, "error", why);
        fw::Dev::log("store: " + why);
        if (onError) onError();
    };
    if (!vault) return failed("no vault for " + item);
    // Emptied before the buy, so a buy without a consume can't show the power-ups drawn for an
    // earlier one.
    m_consumedPowerUps.clear();
    auto done = [record, item, onSuccess] {
        if (!onSuccess) return;
        onSuccess(item);
        svc::TransWatch::end(record, "successful");
    };
    // The consume's answer names the power-ups the service drew for a pack.
    auto consumed = [this, vault, done] {
        // Stored before done(), because onSuccess reads the list through consumedPowerUps().
        m_consumedPowerUps = vault->consumedPowerUps();
        done();
    };
    vault->buy(
        m_life, {gs::BuyItemInfo{item, {}}},
        [this, vault, item, autoConsume, done, consumed, failed, inRound] {
            const gs::VaultItem* unit = autoConsume ? vault->first(item) : nullptr;
            if (autoConsume && unit)
                vault->consume(
                    m_life, {unit->id}, consumed, [failed, item](const gs::Error& e) { failed(e.message); }, inRound);
            else
                done();
            // The coins are spent by the buy itself, so the balance is redrawn whatever becomes of
            // the consume.
            if (m_hooks.coinsChanged) m_hooks.coinsChanged();
        },
        [failed](const gs::Error& e) { failed(e.message); });
}

// The page's word alone grants nothing: the service is asked for the order's state, and that
// decides whether the buy is finished, dropped or left to a retry run.
void Purchases::successWebTransaction() {
    if (portal()) return portalSuccess();
    if (!m_pending) {
        fw::Dev::log("store: the page reported a payment, but no purchase waits for one");
        return;
    }
    gs::GoodsVault* vault = m_hooks.vault ? m_hooks.vault() : nullptr;
    PendingWeb pending = std::move(*m_pending);
    // Moving the contents out leaves the optional engaged, so it has to be reset; after that a
    // second report of the same payment finds nothing waiting and is only logged.
    m_pending.reset();
    if (pending.type != kTypeCoins) {
        const std::string orderId = pending.orderId;
        return settleItem(orderId, [this, orderId, pending](Retry outcome) { endItemPurchase(outcome, orderId, pending); });
    }
    // Leaves the saved entry in place for the retry run; the flag only chooses which notice the
    // player sees.
    auto keep = [this](bool failed) {
        closeWaiting();
        if (failed) {
            // Paid, perhaps, but not confirmed: the purchase stays pending and
            // the player is told; the next retry run settles it.
            if (m_hooks.showError) m_hooks.showError();
        } else if (m_hooks.showSuccess) {
            m_hooks.showSuccess();
        }
        scheduleRecovery();
    };
    if (!vault) return keep(true);
    vault->getOrderInfo(
        m_life, pending.orderId,
        [this, pending, keep, vault](gs::TextMap info) {
            const std::string status = orderField(info, "status");
            // Both are required: an order that is completed but not yet granted falls through to
            // keep(false), as an initiated one does.
            if (status == "completed" && orderField(info, "granted") == "true") {
                endRecord("successful");
                // Dropped before the refresh, because the service has already granted the coins.
                // If the refresh then fails, the shown balance is not redrawn and done() is not
                // called, but no retry is needed.
                dropPending(pending.orderId);
                vault->refresh(
                    m_life,
                    [this, pending] {
                        if (m_hooks.coinsChanged) m_hooks.coinsChanged();
                        closeWaiting();
                        if (pending.done) pending.done(pending.coins, pending.orderId);
                    },
                    [this](const gs::Error&) {
                        fw::Dev::log("ERROR REFRESHING PAYVAULT ITEMS");
                        closeWaiting();
                    });
            } else if (status == "cancelled") {
                endRecord("cancelled");
                dropPending(pending.orderId);
                closeWaiting();
            } else {
                keep(false); // initiated: the coins arrive when the payment settles
            }
        },
        [keep](const gs::Error&) { keep(true); });
}

// Reported failures are not taken as final for the order: its saved entry stays, and only the
// purchase under way is ended.
void Purchases::failWebTransaction() {
    endRecord("failed");
    closeWaiting();
    if (!m_pending) return;
    // Set for item packs only, and called before the reset because the callback lives inside
    // m_pending.
    if (m_pending->itemFailed) m_pending->itemFailed();
    // The service keeps the order; a retry drops it once the provider says
    // it was cancelled, or grants it if it was paid after all.
    m_pending.reset();
    scheduleRecovery();
}

} // namespace store
