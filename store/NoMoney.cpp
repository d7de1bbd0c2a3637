/*
 * Builds the out-of-currency popup, fills in its text and routes its two buttons. Creation hands
 * the screen to the UI manager, init composes the message from the request, and both button
 * handlers end by removing the popup. The request's callbacks live in the popup, and the close
 * callback runs last, from destroy.
 */
#include "store/NoMoney.h"

#include "framework/dev/Dev.h"
#include "framework/display/LibraryContent.h"
#include "framework/screens/UIManager.h"
#include "framework/screens/StagePlacement.h"
#include "runtime/display/TextField.h"

namespace store {

std::string noMoneyMessage(const std::string& nomoneyText, const std::string& currencyWord, const std::string& toBuy) {
    std::string message;
    const std::string key = "$money";
    // The index moves past the whole key on a match and by one character otherwise, so an inserted
    // currency word is never scanned again for the key.
    for (std::size_t i = 0; i < nomoneyText.size();) {
        if (nomoneyText.compare(i, key.size(), key) == 0) {
            message += currencyWord;
            i += key.size();
        } else {
            message += nomoneyText[i++];
        }
    }
    message += toBuy;
    // With "tickets" and "Play", "You need more $money to buy " becomes "You need more tickets to
    // buy Play", then "You need more tickets to Play".
    if (toBuy.find("Play") != std::string::npos)
        if (const auto at = message.find(" buy"); at != std::string::npos) message.erase(at, 4);
    return message;
}

std::string missingCurrencyEvent(bool mobile, bool bingoMedal) {
    return !mobile && bingoMedal ? "outoftokens" : "outoftickets";
}

std::shared_ptr<NoMoney> NoMoney::show(NoMoneyHooks hooks, NoMoneyRequest request) {
    // Sent before the popup is built, so the event counts even when the art is missing and null is
    // returned. It must also precede the moves of hooks and request below.
    if (!request.coins && hooks.trackMissing) hooks.trackMissing(missingCurrencyEvent(hooks.mobile, request.bingoMedal));
    std::shared_ptr<NoMoney> popup;
    try {
        popup = fw::create<NoMoney>(fw::fromLibrary("store", "_NoMoney", fw::UIManager::i()->popupContainer),
                                    std::move(hooks), std::move(request));
    } catch (const std::exception& e) {
        fw::Dev::log(std::string("store: no out-of-currency popup: ") + e.what());
        return nullptr;
    }
    fw::UIManager::i()->addPopUpScreen(popup);
    return popup;
}

void NoMoney::init() {
    fw::BingoUIScreen::init();
    // Drawn for the phones' stage: on another it stands whole in the middle.
    fw::centreNamedPanelOnStage(content().get(), "dim");
    // The fallback serves both an unset hook and an id without a text.
    const auto text = [this](const char* id, const char* fallback) {
        auto found = m_hooks.text ? m_hooks.text(id) : std::nullopt;
        return found.value_or(fallback);
    };
    const std::string word = m_request.bingoMedal ? "Token"
                             : m_request.coins   ? text("IDS_TAVI_COINS", "coins")
                                                 : text("IDS_TAVI_TICKETS", "tickets");
    m_message = noMoneyMessage(text("IDS_TAVI_NOMONEY", "You need more $money to buy "), word, m_request.toBuy);
    if (auto field = content() ? content()->getChildByNameAs<rt::TextField>("text") : nullptr) field->setText(m_message);
    addButton("getMoreBtn", [this](rt::Event&) { getMore(); });
    addButton("closeBtn", [this](rt::Event&) { closeClicked(); });
}

// A web guest is sent to sign up whatever is missing; missing medals count as "tickets" there. The
// popup closes even when the hook for the chosen way is unset.
void NoMoney::getMore() {
    if (m_hooks.webGuest && m_hooks.webGuest()) {
        if (m_hooks.openSignUp) m_hooks.openSignUp(m_request.coins ? "coins" : "tickets");
    } else if (m_request.coins) {
        if (m_hooks.openCoinShop) m_hooks.openCoinShop();
    } else if (m_request.bingoMedal) {
        if (m_hooks.openSurpriseQuest) m_hooks.openSurpriseQuest();
        else fw::Dev::log("store: no surprise-room quest is there to open");
    } else if (m_hooks.openTicketShop) {
        m_hooks.openTicketShop(m_request.completeBuy, m_request.failBuy);
    } else {
        fw::Dev::log("store: no ticket shop is there to open");
    }
    remove();
}

// failBuy is taken out and cleared before it runs, so a second click cannot report the failure
// twice.
void NoMoney::closeClicked() {
    auto fail = std::move(m_request.failBuy);
    m_request.failBuy = {};
    if (fail) fail();
    if (m_hooks.starterPackOffer && !(m_hooks.webGuest && m_hooks.webGuest())) m_hooks.starterPackOffer("nomoney_close");
    remove();
}

void NoMoney::remove() {
    if (fw::UIManager::i()->hasPopupScreen())
        fw::UIManager::i()->removePopupScreen(std::static_pointer_cast<fw::BaseUIScreen>(shared_from_this()));
}

// onClose is taken out first and called after the base teardown, so it runs once even if destroy
// is repeated.
void NoMoney::destroy() {
    auto closed = std::move(m_request.onClose);
    m_request.onClose = {};
    fw::BingoUIScreen::destroy();
    if (closed) closed();
}

} // namespace store
