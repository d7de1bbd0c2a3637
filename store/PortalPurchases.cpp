// The web portal's purchases. The portal's own payment page sells coin and
// ticket packs: the game only opens it with the player's payment session,
// and the page pays the pack the player picks through an order of the game
// service, which credits the coins or puts the pack's unit in the vault.
// When the page reports success the game reloads the coins and takes the
// ticket packs' units it finds in the vault, adding their tickets once each
// unit is consumed; units it does not grant stay in the vault.
#include <algorithm>
#include <array>

#include "framework/dev/Dev.h"
#include "service/TransWatch.h"
#include "standins/gameservice/client/GameClient.h"
#include "standins/webpage/PageBridge.h"
#include "store/OrderInfo.h"
#include "store/Purchases.h"

namespace store {

namespace {
// A paid item of these keys completes the page purchase waiting for it.
constexpr std::array<const char*, 4> kPortalItemKeys = {"extra_spin", "extra_Round_Tourney", "smiley_premium_1",
                                                        "smiley_premium_2"};
constexpr int kPortalTicketRows = 5;
constexpr double kPortalCoinRefreshSeconds = 5;

bool portalItemKey(const std::string& key) {
    for (const char* k : kPortalItemKeys)
        if (key == k) return true;
    return false;
}
} // namespace

bool Purchases::portal() const {
    const bool mobile = m_hooks.mobile && m_hooks.mobile();
    return !mobile && m_hooks.portal && m_hooks.portal();
}

std::map<std::string, std::string> Purchases::portalArgs() const {
    return {{"siteId", m_hooks.portalSiteId}, {"userId", m_hooks.playerName ? m_hooks.playerName() : std::string()}};
}

void Purchases::openPortavaPayments(const std::string& sku) {
    if (!portal()) {
        fw::Dev::log("store: the portal's payment page opens on the portal only");
        return;
    }
    // No record of its own: the page's report ends none of an earlier purchase.
    m_record.reset();
    askPortalPage(sku, false);
}

void Purchases::buyBundleOnPortal(const std::string& id, const std::string& type) {
    m_record = svc::TransWatch::begin("Buy: " + id, "TYPE: " + type);
    if (m_hooks.openWaiting) m_hooks.openWaiting();
    m_pending.reset();
    askPortalPage("", true);
}

void Purchases::askPortalPage(const std::string& sku, bool ownRecord) {
    gs::GoodsVault* vault = m_hooks.vault ? m_hooks.vault() : nullptr;
    // ownRecord: the purchase began a record, which the failure ends.
    auto failure = [this, ownRecord](const std::string& why) {
        fw::Dev::log("store: the portal's payment page cannot open: " + why);
        if (ownRecord) endRecord("failed");
        closeWaiting();
        m_pending.reset();
        if (m_hooks.showError) m_hooks.showError();
    };
    if (!vault) return failure("no vault");
    vault->getBuyCoinsInfo(
        m_life, kPortalProvider, portalArgs(),
        [this, sku, failure](gs::TextMap info) {
            if (!m_hooks.page || !m_hooks.page->available()) return;
            nlohmann::json payment(info);
            if (!sku.empty()) payment["selectedSku"] = sku;
            try {
                m_hooks.page->call("purchase", nlohmann::json::array({payment}));
            } catch (const standin::PageScriptError& e) {
                failure(e.what());
            }
        },
        [failure](const gs::Error& e) { failure(e.message); });
}

void Purchases::payOnPortal(const std::map<std::string, std::string>& info, PendingWeb pending,
                            std::function<void(const std::string&, const std::string&)> failure) {
    const std::string orderId = pending.orderId;
    m_pending = std::move(pending);
    try {
        m_hooks.page->call("purchase", nlohmann::json::array({nlohmann::json(info)}));
    } catch (const standin::PageScriptError& e) {
        m_pending.reset();
        dropPending(orderId);
        return failure("failed", std::string("the portal's payment failed: ") + e.what());
    }
    // The portal may settle coins on its own: the balance is read again soon.
    if (m_hooks.after)
        m_hooks.after(kPortalCoinRefreshSeconds, m_life.guard([this] {
            if (m_hooks.coinsChanged) m_hooks.coinsChanged();
        }));
}

void Purchases::portalSuccess() {
    endRecord("successful");
    closeWaiting();
    if (m_hooks.coinsChanged) m_hooks.coinsChanged();
    gs::GoodsVault* vault = m_hooks.vault ? m_hooks.vault() : nullptr;
    if (!vault) return;
    vault->refresh(
        m_life, [this, vault] { grantPortalUnits(*vault); },
        [this](const gs::Error&) {
            // The units stay in the vault; the next report takes them.
            fw::Dev::log("ERROR REFRESHING PAYVAULT ITEMS");
            if (m_hooks.showError) m_hooks.showError();
        });
}

void Purchases::grantPortalUnits(gs::GoodsVault& vault) {
    const auto& rows = m_catalogue.data().tickets;
    const std::size_t ticketRows = std::min<std::size_t>(rows.size(), kPortalTicketRows);
    std::vector<std::string> ids;
    std::vector<PackRow> granted;
    bool settlePending = false;
    const auto& units = vault.items();
    for (auto unit = units.rbegin(); unit != units.rend(); ++unit) {
        for (std::size_t i = 0; i < ticketRows; ++i) {
            if (unit->itemKey != rows[i].id) continue;
            if (rows[i].amount != 0) {
                ids.push_back(unit->id);
                granted.push_back(rows[i]);
            }
            break;
        }
        // The item's own unit completes the purchase that waits for it; its
        // order's retry takes the unit and grants it, once.
        if (portalItemKey(unit->itemKey) && m_pending && m_pending->type != kTypeCoins &&
            m_pending->itemId == unit->itemKey)
            settlePending = true;
    }
    if (!ids.empty())
        vault.consume(
            m_life, ids,
            [this, granted] {
                // Each pack's tickets once its unit is gone from the vault.
                const int level = m_hooks.playerLevel ? m_hooks.playerLevel() : 0;
                const int room = m_hooks.roomIdTrack ? m_hooks.roomIdTrack() : 0;
                for (const PackRow& row : granted) {
                    if (m_hooks.track) {
                        m_hooks.track("ticket_buy", {{"n", "ticket_buy"},
                                                     {"s", m_hooks.playerId ? m_hooks.playerId() : std::string()},
                                                     {"v", row.amount},
                                                     {"l", room},
                                                     {"st1", "economy"},
                                                     {"st2", row.id},
                                                     {"data", nlohmann::json{{"xp", level}}.dump()}});
                        m_hooks.track("GAME_STOREBUY", {{"currency_cd", "TK"}, {"amount", std::to_string(row.amount)},
                                                        {"item_sku", row.id}, {"level_cd", level}, {"room_id", room},
                                                        {"flow", "source"}});
                    }
                    if (m_hooks.trackTransaction)
                        m_hooks.trackTransaction(row.id, static_cast<double>(row.centsGp) / 100.0, "");
                    if (m_hooks.addTickets) m_hooks.addTickets(row.amount);
                }
                if (m_hooks.ticketsChanged) m_hooks.ticketsChanged();
            },
            [this](const gs::Error& e) {
                // Nothing granted: the units stay for the next report.
                fw::Dev::log("store: the portal's ticket packs could not be taken from the vault: " + e.message);
                if (m_hooks.showError) m_hooks.showError();
            });
    if (!m_pending || m_pending->type == kTypeCoins) return;
    if (!settlePending) return scheduleRecovery(); // its order's retry grants it once paid
    PendingWeb pending = std::move(*m_pending);
    m_pending.reset();
    const std::string orderId = pending.orderId;
    settleItem(orderId, [this, orderId, pending](Retry outcome) { endItemPurchase(outcome, orderId, pending); });
}

} // namespace store
