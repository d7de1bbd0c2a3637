// Pending purchases of the web hosts: kept in the save's "itemVault" until a
// retry finds them granted by the service (or cancelled, or expired). An
// entry leaves the list only in the save that records its outcome, so a stop
// at any moment leaves it to the next start.
#include <algorithm>

#include "framework/dev/Dev.h"
#include "service/Save.h"
#include "standins/gameservice/client/GameClient.h"
#include "store/Purchases.h"

namespace store {

namespace {
std::string entryOrder(const nlohmann::json& entry) {
    const nlohmann::json* params = entry.is_object() && entry.contains("params") ? &entry["params"] : nullptr;
    if (!params || !params->is_object()) return {};
    const auto it = params->find("paymentId");
    return it != params->end() && it->is_string() ? it->get<std::string>() : std::string();
}
} // namespace

nlohmann::json Purchases::pendingList() {
    svc::Save* save = m_hooks.save ? m_hooks.save() : nullptr;
    if (!save) return nlohmann::json::array();
    const nlohmann::json& list = save->getAttribute(kItemVault, nlohmann::json::array());
    return list.is_array() ? list : nlohmann::json::array();
}

void Purchases::storePending(const std::string& type, nlohmann::json params) {
    // On a device only the pay dialog's orders come here: the device store keeps its own queue.
    svc::Save* save = m_hooks.save ? m_hooks.save() : nullptr;
    if (!save) return;
    nlohmann::json list = pendingList();
    const std::string orderId = params.value("orderId", std::string());
    params["paymentId"] = orderId;
    if (!params.contains("name")) params["name"] = orderId;
    list.push_back({{"type", type}, {"autoConsume", true}, {"params", std::move(params)},
                    {"transactionCreationDate", m_hooks.nowSeconds ? m_hooks.nowSeconds() : 0.0}});
    save->setAttribute(kItemVault, std::move(list));
}

void Purchases::dropPending(const std::string& orderId) { finishRetry(orderId, false); }

void Purchases::saveThen(std::function<void()> done, std::function<void()> failed) {
    svc::Save* save = m_hooks.save ? m_hooks.save() : nullptr;
    if (!save) {
        if (failed) failed();
        return;
    }
    save->save(m_life.guard([done = std::move(done)] {
                   if (done) done();
               }),
               m_life.guard([failed = std::move(failed)](const std::optional<svc::SaveResult>&) {
                   if (failed) failed();
               }));
}

void Purchases::scheduleRecovery() {
    if (m_recoveryScheduled || !m_hooks.after) return;
    m_recoveryScheduled = true;
    m_hooks.after(m_recoverPeriod, m_life.guard([this] { recoverItemsFromVault(); }));
}

void Purchases::recoverItemsFromVault() {
    m_recoveryScheduled = false;
    const nlohmann::json list = pendingList();
    const double now = m_hooks.nowSeconds ? m_hooks.nowSeconds() : 0.0;
    // Last first, each after its own second, as the vault needs a moment
    // after a payment.
    double delay = 1;
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        const nlohmann::json& entry = *it;
        const std::string orderId = entryOrder(entry);
        const double created = entry.value("transactionCreationDate", 0.0);
        if (orderId.empty() || created + m_expirationDays * 86400 <= now) {
            fw::Dev::log("store: pending purchase " + orderId + " dropped (expired or unreadable)");
            finishRetry(orderId, false);
            continue;
        }
        if (m_pending && m_pending->orderId == orderId) continue;  // its page purchase is still under way
        if (m_hooks.after) m_hooks.after(delay++, m_life.guard([this, entry] { retry(entry); }));
    }
}

void Purchases::retry(nlohmann::json entry, std::function<void(Retry)> after) {
    gs::GoodsVault* vault = m_hooks.vault ? m_hooks.vault() : nullptr;
    const std::string orderId = entryOrder(entry);
    const std::string type = entry.value("type", std::string());
    const nlohmann::json params = entry.value("params", nlohmann::json::object());
    auto end = [this, orderId, after](Retry outcome, bool keep, bool restart = true) {
        finishRetry(orderId, keep, restart);
        if (after) after(outcome);
    };
    if (!vault) return end(Retry::Failed, true);
    vault->getOrderInfo(
        m_life, orderId,
        [this, vault, type, params, end](gs::TextMap info) {
            const std::string status = info.count("status") ? info.at("status") : "";
            if (status == "cancelled") return end(Retry::Cancelled, false);
            // Not paid yet: kept, but only for its validity period.
            if (status != "completed" || info["granted"] != "true") return end(Retry::Waiting, true, false);
            vault->refresh(
                m_life,
                [this, vault, type, params, end] {
                    if (type == kTypeCoins) {
                        // The service credited the coins when the payment settled.
                        if (m_hooks.coinsChanged) m_hooks.coinsChanged();
                        return end(Retry::Granted, false);
                    }
                    const std::string item = params.value("name", std::string());
                    const gs::VaultItem* unit = vault->first(item);
                    const auto owner = m_hooks.recoveryOwners.find(type);
                    if (!unit || owner == m_hooks.recoveryOwners.end()) {
                        fw::Dev::log("ERROR - Cannot find item in payVault: " + item);
                        return end(Retry::Failed, true);
                    }
                    vault->consume(
                        m_life, {unit->id},
                        [this, vault, params, end, grant = owner->second] {
                            // The pack's power-ups, as the service drew them.
                            m_consumedPowerUps = vault->consumedPowerUps();
                            // The grant and the entry's removal go in one save.
                            grant(params);
                            end(Retry::Granted, false);
                        },
                        [end](const gs::Error&) { end(Retry::Failed, true); });
                },
                [end](const gs::Error&) { end(Retry::Failed, true); });
        },
        [end](const gs::Error&) { end(Retry::Failed, true); });
}

void Purchases::settleItem(const std::string& orderId, std::function<void(Retry)> after) {
    for (const nlohmann::json& entry : pendingList())
        if (entryOrder(entry) == orderId) return retry(entry, std::move(after));
    fw::Dev::log("store: the paid order " + orderId + " is no longer pending");
    if (after) after(Retry::Failed);
}

void Purchases::finishRetry(const std::string& orderId, bool keep, bool restart) {
    svc::Save* save = m_hooks.save ? m_hooks.save() : nullptr;
    if (!save) return;
    nlohmann::json list = pendingList();
    const double now = m_hooks.nowSeconds ? m_hooks.nowSeconds() : 0.0;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (entryOrder(*it) != orderId) continue;
        // Kept: stored again with a new date, so its validity starts over.
        if (keep && restart) (*it)["transactionCreationDate"] = now;
        else if (!keep) list.erase(it);
        break;
    }
    save->setAttribute(kItemVault, std::move(list));
    saveThen({}, {});
    if (keep) scheduleRecovery();
}

} // namespace store
