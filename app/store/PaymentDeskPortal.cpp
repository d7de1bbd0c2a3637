// The web portal's payment page on this machine (see PaymentDesk.h).
#include "app/store/PaymentDesk.h"

#include "runtime/core/DebugOut.h"
#include "standins/gameservice/service/Service.h"
#include "standins/gameservice/service/ServiceError.h"
#include "standins/webpage/ScriptedPage.h"

namespace bingo {

// The handler always returns a JSON null as its direct reply; the real outcome goes out through
// answerPage, on the paid and the failed path alike.
void PaymentDesk::answerPortalPurchases() {
    m_page.answerWith("purchase", [this](const nlohmann::json& args) {
        // Arguments of any other shape become a JSON null, in which every field lookup finds
        // nothing, so portalOrder refuses them at its provider test.
        const nlohmann::json info = args.is_array() && !args.empty() && args[0].is_object() ? args[0] : nlohmann::json();
        // A copy, so that a purchase without an order can turn into "cancelled" while the desk's
        // chosen answer stays as it was for the next one.
        std::string answer = m_answer;
        if (const auto orderId = portalOrder(info)) {
            settle(*orderId, answer);
        } else {
            answer = "cancelled";
        }
        answerPage(answer);
        return nlohmann::json();
    });
}

std::optional<std::string> PaymentDesk::portalOrder(const nlohmann::json& info) {
    auto text = [&info](const char* name) {
        const auto it = info.find(name);
        return it != info.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    if (text("provider") != "doruzozidaza") {
        rt::debugOut("portal payment page: not the portal's payment information; the payment fails");
        return std::nullopt;
    }
    // An item's order, made and signed by the service.
    if (!text("orderId").empty()) {
        const auto order = m_service.orders().find(text("orderId"));
        // Knowing an order's id is not enough: the signature sent must equal the stored one, and
        // the order must belong to this provider.
        if (!order || order->signature != text("signature") || order->provider != "doruzozidaza") {
            rt::debugOut("portal payment page: no such order of the portal; the payment fails");
            return std::nullopt;
        }
        return order->id;
    }
    // A coin or ticket sku: the player's session names the player, and the
    // pack picked on the page is paid through an order of the service.
    const auto user = m_service.orders().takePortalSession(text("sessionId"), m_service.nowMs());
    if (!user) {
        rt::debugOut("portal payment page: no such payment session; the payment fails");
        return std::nullopt;
    }
    // A pack chosen on the page wins over the sku and stays chosen for later purchases. Otherwise
    // "glimmotickets" gives tickets_pack_1, and any other sku, even a missing one, gives
    // coins_pack_1.
    const std::string pack = !m_portalPack.empty()            ? m_portalPack
                             : text("selectedSku") == "glimmotickets" ? kPortalTicketPack
                                                                     : kPortalCoinPack;
    try {
        const auto row = m_service.objects().load("PayVaultItems", pack);
        // The row decides the kind of order: Coins of 5000 makes a coin order for 5000, while a
        // missing row, a missing or non-numeric Coins, or zero makes an item order.
        const gs::Value* coins = row ? row->props.find("Coins") : nullptr;
        const auto amount = coins ? coins->asNumber() : std::nullopt;
        const gs::PurchaseOrder order =
            amount && *amount > 0
                ? m_service.orders().createCoinOrder(*user, "doruzozidaza", pack, static_cast<std::int64_t>(*amount),
                                                     m_service.nowMs())
                : m_service.orders().createItemOrder(*user, "doruzozidaza", pack, m_service.nowMs());
        return order.id;
    } catch (const gs::ServiceError& e) {
        // A refusal by the service ends as a failed payment, like a missing session; other
        // exception types pass through.
        rt::debugOut(std::string("portal payment page: the pack cannot be sold: ") + e.what());
        return std::nullopt;
    }
}

} // namespace bingo
