#pragma once
// The out-of-currency popup ("_NoMoney" of the "store" library: "text",
// "getMoreBtn", "closeBtn"): names what is missing and leads to where more
// can be had.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "framework/screens/BingoUIScreen.h"

namespace store {

struct NoMoneyHooks {
    std::function<std::optional<std::string>(const std::string& id)> text;  // locale texts
    std::function<bool()> webGuest;       // a guest of the standalone page
    std::function<void(const std::string& page)> openSignUp;  // "coins" or "tickets"
    std::function<void()> openCoinShop;
    std::function<void(std::function<void()> complete, std::function<void()> fail)> openTicketShop;
    std::function<void()> openSurpriseQuest;
    std::function<void(const std::string& event)> trackMissing;  // missingCurrencyEvent's name
    bool mobile = false;
    // After the close button: the starter-pack popup with this source, when
    // its offer is active (unset: the close only closes).
    std::function<void(const std::string& source)> starterPackOffer;
};

struct NoMoneyRequest {
    bool coins = true;      // coins are missing; otherwise tickets (or medals)
    std::string toBuy;      // appended to the message
    std::function<void()> completeBuy;  // optional: the ticket shop's purchase leads nowhere further
    std::function<void()> failBuy;      // optional: a failed purchase only closes the ticket shop
    std::function<void()> onClose;
    bool bingoMedal = false;
};

// The message: "IDS_TAVI_NOMONEY" with every "$money" replaced by the
// currency word, then toBuy; with "Play" in toBuy the first " buy" goes.
std::string noMoneyMessage(const std::string& nomoneyText, const std::string& currencyWord, const std::string& toBuy);

// The event told when tickets or medals are missing: devices have one,
// "outoftickets"; elsewhere missing medals are "outoftokens".
std::string missingCurrencyEvent(bool mobile, bool bingoMedal);

class NoMoney : public fw::BingoUIScreen {
public:
    NoMoney(fw::PropertySet props, NoMoneyHooks hooks, NoMoneyRequest request)
        : fw::BingoUIScreen(std::move(props)), m_hooks(std::move(hooks)), m_request(std::move(request)) {}
    const char* className() const override { return "NoMoney"; }
    // Opened as a popup; null (logged) when the art is missing.
    static std::shared_ptr<NoMoney> show(NoMoneyHooks hooks, NoMoneyRequest request);

    void getMore();
    void closeClicked();
    const std::string& message() const { return m_message; }
    void destroy() override;

protected:
    void init() override;

private:
    void remove();

    NoMoneyHooks m_hooks;
    NoMoneyRequest m_request;
    std::string m_message;
};

} // namespace store
