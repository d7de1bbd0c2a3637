#pragma once
// The payment provider behind the hosting page on this machine: the page's
// "purchaseItem" finds the service's order by its signature, settles it
// with the answer chosen here ("completed", "initiated" or "cancelled"; the
// developer console's "payAnswer" and the tests choose it), and then calls
// the game's "successTransaction" or "failTransaction", as a page does once
// its payment form closes. The social network's pay dialog ("payDialog",
// handed the service's order) settles it the same way and answers with the
// status and the order id. An "initiated" payment settles later, when
// completeInitiated() is called.
//
// The web portal's payment page ("purchase", handed the service's payment
// information) works the same way: with an item's order it settles that
// order; with a player's session (a coin or ticket sku) the player picks a
// pack on the page (choosePortalPack; by default the sku's first pack), and
// the page pays it through an order of the service's own, so the service
// credits the coins or gives the pack's unit once, and then calls
// "successTransaction".
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/core/Lifetime.h"
#include "runtime/core/Loop.h"

namespace gs {
class Service;
}
namespace standin {
class ScriptedPage;
}

namespace bingo {

class PaymentDesk {
public:
    // The page's answer comes this long after its payment form opened.
    static constexpr double kAnswerDelayMs = 500;
    PaymentDesk(rt::Loop& loop, standin::ScriptedPage& page, gs::Service& service);

    void setAnswer(std::string answer) { m_answer = std::move(answer); }
    const std::string& answer() const { return m_answer; }
    // Settles every order left "initiated" as paid.
    void completeInitiated();
    // Settles an order as the provider would; the answer given is the status.
    void settle(const std::string& orderId, const std::string& answer);
    // The social network's pay dialog, handed the service's order: settles
    // it and answers {"status", "payment_id"} ("cancelled" for no such order).
    // The web page's "payDialog" and a device's social extension both use it.
    nlohmann::json payDialog(const nlohmann::json& order);
    const std::vector<std::string>& initiated() const { return m_initiated; }
    // The pack the player picks on the portal's payment page ("" : the sku's first).
    void choosePortalPack(std::string pack) { m_portalPack = std::move(pack); }
    // The portal page's default pack for a sku.
    static constexpr const char* kPortalCoinPack = "coins_pack_1";
    static constexpr const char* kPortalTicketPack = "tickets_pack_1";

private:
    void answerPortalPurchases();
    // The order the portal's page pays for this purchase (none: it fails).
    std::optional<std::string> portalOrder(const nlohmann::json& info);
    void answerPage(const std::string& answer);
    rt::Loop& m_loop;
    standin::ScriptedPage& m_page;
    gs::Service& m_service;
    std::string m_answer = "completed";
    std::vector<std::string> m_initiated;
    std::string m_portalPack;
    rt::Lifetime m_life;
};

} // namespace bingo
