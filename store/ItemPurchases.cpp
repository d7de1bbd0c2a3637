// Real-money packs of goods the save keeps (tickets, spins). The web hosts
// buy an order of the service for the pack's item: it is kept pending in
// the save before the pay dialog or the page takes the payment, so a stop
// at any moment leaves it to the next start's retry, and the paid unit is
// granted through the same retry path, once.
#include "framework/dev/Dev.h"
#include "service/TransWatch.h"
#include "standins/gameservice/client/GameClient.h"
#include "standins/webpage/PageBridge.h"
#include "store/OrderInfo.h"
#include "store/Purchases.h"


namespace store {

void Purchases::buyItemPack(const std::string& type, const PackRow& pack, nlohmann::json params,
                            std::function<void(const std::string&, const std::string&)> done,
                            std::function<void()> failed, std::function<void()> unsettled) {
    const bool onPortal = portal();
    if (onPortal && (type == store::type::COINS_CONVERTER || type == store::type::WHEELSPIN))
        // The portal's payment page picks the pack itself; its report grants.
        return buyBundleOnPortal(pack.id, std::to_string(pack.amount) +
                                              (type == store::type::WHEELSPIN ? " Spins" : " Tickets"));
    m_record = svc::TransWatch::begin("Items.buyFBItem()", "Type: " + type + " Item: " + pack.id);
    if (m_hooks.openWaiting) m_hooks.openWaiting();
    auto failure = [this, failed](const std::string& result, const std::string& why) {
        fw::Dev::log("store: " + why);
        endRecord(result, why);
        closeWaiting();
        if (m_hooks.showError) m_hooks.showError();
        if (failed) failed();
    };
    // On a device an item with a store product goes to the device store; one
    // without (a premium smiley) takes the social network's pay dialog, as on the web.
    const bool device = m_hooks.mobile && m_hooks.mobile();
    if (device && !pack.iosId.empty()) {
        if (!m_hooks.buyStoreProduct) return failure("error", "no device store for " + pack.id);
        // The store's report grants; this record stays open until then.
        m_hooks.buyStoreProduct(pack.iosId);
        return;
    }
    gs::GoodsVault* vault = m_hooks.vault ? m_hooks.vault() : nullptr;
    const bool payment = device ? static_cast<bool>(m_hooks.devicePayDialog) : m_hooks.page && m_hooks.page->available();
    if (!vault || !payment) return failure("error", "no vault or payment for " + pack.id);
    const bool standalone = !device && m_hooks.standaloneWeb && m_hooks.standaloneWeb();
    vault->getBuyDirectInfo(
        m_life, onPortal ? kPortalProvider : standalone ? "page" : "facebookv2",
        onPortal ? portalArgs() : gs::TextMap{}, {gs::BuyItemInfo{pack.id, {}}},
        [this, type, pack, params, done, failed, unsettled, failure, standalone, onPortal, device](gs::TextMap info) mutable {
            const std::string orderId = orderField(info, "orderId");
            if (orderId.empty()) return failure("error", "the service made no order for " + pack.id);
            params["orderId"] = orderId;
            params["name"] = pack.id;
            storePending(type, params);
            saveThen(
                [this, info, orderId, pack, type, done, failed, unsettled, failure, standalone, onPortal, device] {
                    PendingWeb pending{orderId, pack.id, {}, 0, type, done, failed, unsettled};
                    // The pay dialog's answer: a paid (or settling) order is
                    // taken through the retry path, which grants it once.
                    auto answered = [this, orderId, pending, failed](const std::string& status) {
                        if (status == "completed" || status == "initiated")
                            return settleItem(orderId, [this, orderId, pending](Retry outcome) {
                                endItemPurchase(outcome, orderId, pending);
                            });
                        dropPending(orderId);
                        endRecord("failed");
                        closeWaiting();
                        if (failed) failed();
                    };
                    if (device)
                        return m_hooks.devicePayDialog(
                            info, m_life.guard([answered](const std::string& status, const std::string&) { answered(status); }));
                    if (onPortal) return payOnPortal(info, pending, failure);
                    if (standalone) {
                        m_pending = pending;
                        try {
                            m_hooks.page->call("purchaseItem",
                                               nlohmann::json::array({m_hooks.playerId ? m_hooks.playerId() : "",
                                                                      m_hooks.email ? m_hooks.email() : "",
                                                                      orderField(info, "currency"),
                                                                      orderDollars(orderField(info, "priceCents")),
                                                                      std::to_string(pack.amount) + " " + type,
                                                                      orderField(info, "signature")}));
                        } catch (const standin::PageScriptError& e) {
                            m_pending.reset();
                            dropPending(orderId);
                            failure("error", std::string("the page's payment failed: ") + e.what());
                        }
                        return;
                    }
                    nlohmann::json answer;
                    try {
                        // The social network's pay dialog, handed the service's order unchanged.
                        answer = m_hooks.page->call("payDialog", nlohmann::json::array({nlohmann::json(info)}));
                    } catch (const standin::PageScriptError& e) {
                        return failure("error", e.what());  // kept pending: a retry asks the service
                    }
                    answered(answer.is_object() ? answer.value("status", std::string()) : "");
                },
                [failure, pack] { failure("error", "the pending order of " + pack.id + " could not be saved"); });
        },
        [failure, onPortal, pack](const gs::Error& e) {
            if (onPortal) fw::Dev::log("Unable to buy " + pack.id);
            failure(onPortal ? "failed" : "error", e.message);
        });
}

void Purchases::endItemPurchase(Retry outcome, const std::string& orderId, const PendingWeb& pending) {
    closeWaiting();
    switch (outcome) {
    case Retry::Granted:
        endRecord("successful");
        if (pending.itemDone) pending.itemDone(pending.itemId, orderId);
        return;
    case Retry::Waiting:
        // Settled later: the retry runs grant it then.
        if (m_hooks.showSuccess) m_hooks.showSuccess();
        if (pending.itemUnsettled) pending.itemUnsettled();
        return;
    case Retry::Cancelled:
        endRecord("cancelled");
        if (pending.itemFailed) pending.itemFailed();
        return;
    case Retry::Failed:
        // Paid, perhaps, but not confirmed: kept for the retry runs.
        if (m_hooks.showError) m_hooks.showError();
        if (pending.itemUnsettled) pending.itemUnsettled();
        return;
    }
}

} // namespace store
