/*
 * Answers the page's payment requests by settling orders in the service with a set answer. A
 * purchase finds its order by signature, must show the right price, and hears the outcome later
 * through a page callback, while the pay dialog finds it by id and gets its status at once. Orders
 * left as "initiated" are remembered until completeInitiated() finishes them.
 */
#include "app/store/PaymentDesk.h"

#include "runtime/core/DebugOut.h"
#include "standins/gameservice/service/Service.h"
#include "standins/webpage/ScriptedPage.h"

namespace bingo {
namespace {

// The price as the page shows it: whole units, a point and two digits.
std::string priceText(std::int64_t cents) {
    // The extra "0" keeps two digits: 1205 gives "12.05", not "12.5".
    const std::int64_t rest = cents % 100;
    return std::to_string(cents / 100) + "." + (rest < 10 ? "0" : "") + std::to_string(rest);
}

} // namespace

// The page's handlers hold a bare this, so the desk must outlive any call the page makes to them.
PaymentDesk::PaymentDesk(rt::Loop& loop, standin::ScriptedPage& page, gs::Service& service)
    : m_loop(loop), m_page(page), m_service(service) {
    m_page.answerWith("purchaseItem", [this](const nlohmann::json& args) {
        // player id, e-mail, currency, price, purchase type, signature
        const std::string signature = args.is_array() && args.size() == 6 && args[5].is_string() ? args[5].get<std::string>() : "";
        auto order = m_service.orders().findBySignature(signature);
        // A copy, so a refusal below changes this payment only and not the answer for the next
        // one.
        std::string answer = m_answer;
        if (!order) {
            rt::debugOut("payment page: no order under that signature; the payment fails");
            answer = "cancelled";
        } else if (!args[3].is_string() || args[3].get<std::string>() != priceText(order->priceCents)) {
            rt::debugOut("payment page: the price shown is not the order's; the payment fails");
            answer = "cancelled";
        } else {
            settle(order->id, answer);
        }
        // The handler itself returns null; the result reaches the page only through the delayed
        // callback.
        answerPage(answer);
        return nlohmann::json();
    });
    answerPortalPurchases();
    // Anything but an object as first argument becomes null, which payDialog() treats as an order
    // with no id.
    m_page.answerWith("payDialog", [this](const nlohmann::json& args) {
        return payDialog(args.is_array() && !args.empty() && args[0].is_object() ? args[0] : nlohmann::json());
    });
}

nlohmann::json PaymentDesk::payDialog(const nlohmann::json& order) {
    const std::string orderId = order.is_object() ? order.value("orderId", std::string()) : std::string();
    if (!m_service.orders().find(orderId)) return nlohmann::json{{"status", "cancelled"}};
    settle(orderId, m_answer);
    return nlohmann::json{{"status", m_answer}, {"payment_id", orderId}};
}

void PaymentDesk::answerPage(const std::string& answer) {
    // Every answer except "cancelled" counts as success for the page, "initiated" included,
    // although that order is not completed yet.
    const char* callback = answer == "cancelled" ? "failTransaction" : "successTransaction";
    // The guard keeps the timer from running into a desk that is gone, and the callback is looked
    // up only when the timer fires.
    m_loop.setTimeout(kAnswerDelayMs, m_life.guard([this, callback] {
        if (m_page.hasCallback(callback)) m_page.invokeCallback(callback);
    }));
}

void PaymentDesk::settle(const std::string& orderId, const std::string& answer) {
    m_service.orders().settle(orderId, answer, m_service.nowMs());
    if (answer == "initiated") m_initiated.push_back(orderId);
}

void PaymentDesk::completeInitiated() {
    // Cleared after the loop, so a second call does not settle the same orders again.
    for (const std::string& id : m_initiated) m_service.orders().settle(id, "completed", m_service.nowMs());
    m_initiated.clear();
}

} // namespace bingo
