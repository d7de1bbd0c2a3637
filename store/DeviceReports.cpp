// The device store's reports: a grant is made once the game service has
// confirmed the purchase (coins: credited by the service per transaction;
// tickets, spins, the premium power-up pack and the tournament's extra
// round: its receipt verified, which
// the service accounts for once per transaction, then the units and the
// transaction id saved together), and only then is the purchase acknowledged to the store.
// A report repeated after a stop finds its transaction granted and only
// acknowledges it.
#include "framework/dev/Dev.h"
#include "service/Save.h"
#include "service/TransWatch.h"
#include "standins/gameservice/client/GameClient.h"
#include "store/Purchases.h"

namespace store {

namespace {
constexpr std::size_t kGrantsKept = 200;

bool contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

std::string transactionIdOf(const nlohmann::json& tx) {
    const auto it = tx.is_object() ? tx.find("transactionId") : tx.end();
    return it != tx.end() && it->is_string() ? it->get<std::string>() : std::string();
}
} // namespace

void Purchases::onCompletion(const std::function<void(bool)>& ack, bool ok, bool redraw) {
    if (ack) ack(ok);
    if (redraw) {
        if (m_hooks.showSuccess) m_hooks.showSuccess();
        if (m_hooks.coinsChanged) m_hooks.coinsChanged();
        if (m_hooks.ticketsChanged) m_hooks.ticketsChanged();
    }
    closeWaiting();
}

bool Purchases::alreadyGranted(const std::string& transactionId) {
    svc::Save* save = m_hooks.save ? m_hooks.save() : nullptr;
    if (!save || transactionId.empty()) return false;
    const nlohmann::json& grants = save->getAttribute(kStoreGrants, nlohmann::json::array());
    if (!grants.is_array()) return false;
    for (const auto& g : grants)
        if (g.is_string() && g.get<std::string>() == transactionId) return true;
    return false;
}

void Purchases::paymentsCallback(int kind, const std::string& productId, std::function<void(bool)> ack,
                                 const nlohmann::json& transaction) {
    m_record = svc::TransWatch::begin("Payments callback: " + productId, "Items Payments Callback " + std::to_string(kind));
    if (kind == 0) {
        // The first test that holds decides: the ticket and coin packs, the
        // extra round, then the offers' own products.
        const auto offerGrant = [this, &productId] {
            return m_hooks.offerGrant ? m_hooks.offerGrant(productId) : std::function<void()>();
        };
        if (contains(productId, "tickets_pack")) {
            if (const PackRow* row = m_catalogue.ticketByProduct(productId); row && m_hooks.addTickets) {
                grantSaved(*row, m_hooks.addTickets, m_hooks.tellTicketShop, std::move(ack), transaction);
                return;
            }
        } else if (contains(productId, "coin_bundle")) {
            if (const PackRow* row = m_catalogue.tokenByProduct(productId)) {
                grantCoins(*row, std::move(ack), transaction);
                return;
            }
        } else if (contains(productId, item::EXTRA_ROUND_TOURNEY)) {
            // One more round of today's tournament; the service counts it
            // from the verified receipt.
            if (m_hooks.addExtraRounds) {
                PackRow row;
                row.id = productId;
                row.amount = 1;
                const auto tell = m_hooks.tellTournament;
                grantSaved(row, m_hooks.addExtraRounds, [tell](const std::string&) { return tell && tell(); },
                           std::move(ack), transaction);
                return;
            }
        } else if (auto grant = offerGrant()) {
            PackRow row;
            row.id = productId;
            row.amount = 1;
            const auto tell = m_hooks.tellOfferPopup;
            grantSaved(row, [grant](std::int64_t) { grant(); },
                       [tell](const std::string& id) { return tell && tell(id); }, std::move(ack), transaction);
            return;
        } else if (const auto premium = m_catalogue.premiumPowerUpByProduct(productId)) {
            if (m_hooks.addPowerUps) {
                const auto tell = m_hooks.tellPowerUpShop;
                grantSaved(*premium, m_hooks.addPowerUps,
                           [tell](const std::string&) { return tell && tell(); }, std::move(ack), transaction);
                return;
            }
        } else if (const PackRow* row = m_catalogue.spinByProduct(productId); row && m_hooks.addSpins) {
            grantSaved(*row, m_hooks.addSpins, m_hooks.tellSpinShop, std::move(ack), transaction);
            return;
        }
        // Nothing granted: the store keeps the purchase and reports it again.
        fw::Dev::log("store: the store product " + productId + " is none this catalogue grants; not acknowledged");
    } else if (kind == 1) {
        revoke(productId);
        svc::TransWatch::end(m_record, "cancelled");
    } else if (kind == 2) {
        if (m_hooks.showError) m_hooks.showError();
        onCompletion(ack, false, false);
        svc::TransWatch::end(m_record, "failed");
    } else if (kind == 3) {
        onCompletion(ack, false, false);
        svc::TransWatch::end(m_record, "cancelled");
    }
    closeWaiting();
}

void Purchases::grantCoins(const PackRow& row, std::function<void(bool)> ack, const nlohmann::json& transaction) {
    gs::GoodsVault* vault = m_hooks.vault ? m_hooks.vault() : nullptr;
    const auto record = m_record;
    if (!vault) {
        svc::TransWatch::end(record, "error", "no vault");
        closeWaiting();
        return;
    }
    // The service credits a transaction once: a repeated report only
    // answers the balance, and is then acknowledged.
    vault->credit(
        m_life, row.amount, "buy_coins", transaction,
        [this, row, ack, record] {
            onCompletion(ack, true, true);
            if (m_hooks.tellCoinShop && m_hooks.tellCoinShop(row.amount)) svc::TransWatch::end(record, "successful");
        },
        [this, record](const gs::Error& e) {
            svc::TransWatch::end(record, "error", e.message);
            closeWaiting();
        });
    closeWaiting();
}

void Purchases::grantSaved(const PackRow& row, const std::function<void(std::int64_t)>& add,
                           std::function<bool(const std::string&)> tell, std::function<void(bool)> ack,
                           const nlohmann::json& transaction) {
    gs::GoodsVault* vault = m_hooks.vault ? m_hooks.vault() : nullptr;
    svc::Save* save = m_hooks.save ? m_hooks.save() : nullptr;
    const auto record = m_record;
    const std::string transactionId = transactionIdOf(transaction);
    if (!vault || !save || transactionId.empty()) {
        svc::TransWatch::end(record, "error", "no vault, save or transaction id");
        closeWaiting();
        return;
    }
    if (alreadyGranted(transactionId)) {
        // Granted and saved before the acknowledgement was lost.
        saveThen([this, ack] { onCompletion(ack, true, false); }, [this] { closeWaiting(); });
        return;
    }
    vault->verifyPurchase(
        m_life, transaction,
        [this, vault, row, add, tell, ack, record, transactionId] {
            // The product's power-ups, as the service drew them.
            m_consumedPowerUps = vault->consumedPowerUps();
            svc::Save* current = m_hooks.save ? m_hooks.save() : nullptr;
            if (!current || alreadyGranted(transactionId)) return onCompletion(ack, current != nullptr, false);
            nlohmann::json grants = current->getAttribute(kStoreGrants, nlohmann::json::array());
            if (!grants.is_array()) grants = nlohmann::json::array();
            grants.push_back(transactionId);
            while (grants.size() > kGrantsKept) grants.erase(grants.begin());
            current->setAttribute(kStoreGrants, std::move(grants));
            add(row.amount);
            saveThen(
                [this, row, tell, ack, record] {
                    onCompletion(ack, true, true);
                    if (tell && tell(row.id)) svc::TransWatch::end(record, "successful");
                },
                [this, record] {
                    // Kept in memory with its transaction id: the next save
                    // writes both, and the store's next report acknowledges.
                    svc::TransWatch::end(record, "error", "the save failed");
                    closeWaiting();
                });
        },
        [this, record](const gs::Error& e) {
            svc::TransWatch::end(record, "error", e.message);
            closeWaiting();
        });
}

void Purchases::revoke(const std::string& productId) {
    gs::GoodsVault* vault = m_hooks.vault ? m_hooks.vault() : nullptr;
    if (contains(productId, "tickets_pack")) {
        if (const PackRow* row = m_catalogue.ticketByProduct(productId); row && m_hooks.addTickets) {
            m_hooks.addTickets(-row->amount);
            if (m_hooks.ticketsChanged) m_hooks.ticketsChanged();
        }
    } else if (contains(productId, "coin_bundle")) {
        if (const PackRow* row = m_catalogue.tokenByProduct(productId); row && vault)
            vault->debit(
                m_life, row->amount, "buy_coins",
                [this] {
                    if (m_hooks.coinsChanged) m_hooks.coinsChanged();
                },
                [productId](const gs::Error& e) { fw::Dev::log("store: revoke of " + productId + " failed: " + e.message); });
    } else if (contains(productId, item::EXTRA_ROUND_TOURNEY) && m_hooks.addExtraRounds) {
        m_hooks.addExtraRounds(-1);
    }
}

} // namespace store
