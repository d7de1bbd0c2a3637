// The out-of-currency popup in the running game: its ways to the coin and
// ticket shops, the account sign-up, the surprise room's quest and the
// starter pack, and the event of what was missing.
#include "app/store/ShellStore.h"

#include "framework/dev/Dev.h"
#include "framework/locale/Locale.h"
#include "platform/Platform.h"
#include "service/FBManager.h"
#include "service/GuestPopups.h"

namespace bingo {

// Turns a shortage of currency into a popup with ways out of it, and reports what was missing.
// openNoMoney is the short way in: it builds the request from a flag and a name, then goes through
// noMoney, which fills the hooks and shows the popup. The popup's trackMissing hook comes back to
// the method of that name. Neighbours held by handle are asked at the press, so one that arrives
// after the popup opened still works.
std::shared_ptr<store::NoMoney> ShellStore::noMoney(store::NoMoneyRequest request) {
    store::NoMoneyHooks h;
    h.text = [](const std::string& id) { return fw::Locale::i()->getString(id); };
    h.webGuest = [login = m_n.login] { return login && login->isStandaloneWeb() && login->isGuestWeb(); };
    h.openSignUp = [](const std::string& page) {
        if (!svc::Register::show(page)) fw::Dev::log("store: the account sign-up could not open at its " + page + " page");
    };
    h.openCoinShop = [this] { openCoins(); };
    h.openSurpriseQuest = [surprise = m_n.surprise] {
        if (StoreSurpriseQuest* quest = surprise.get()) quest->openQuest();
        else fw::Dev::log("store: the surprise room's quest is not ready yet");
    };
    h.trackMissing = [this](const std::string& event) { trackMissing(event); };
    h.mobile = m_n.mobile;
    h.starterPackOffer = [offers = m_n.offers](const std::string& source) {
        if (StoreOfferNeighbour* o = offers.get()) o->offerStarterPack(source);
    };
    h.openTicketShop = [this](std::function<void()> complete, std::function<void()> fail) {
        openTickets(std::move(complete), std::move(fail));
    };
    return store::NoMoney::show(std::move(h), std::move(request));
}

bool ShellStore::openNoMoney(bool coins, const std::string& toBuy) {
    store::NoMoneyRequest request;
    request.coins = coins;
    // The two flags are set as opposites, so one bool picks the currency: coins false asks for the
    // other one.
    request.bingoMedal = !coins;
    request.toBuy = toBuy;
    // True means noMoney returned a popup.
    return noMoney(std::move(request)) != nullptr;
}

void ShellStore::trackMissing(const std::string& event) {
    StoreRoomReads* reads = m_n.room.get();
    // Without room reads the event carries level "0".
    const std::int32_t room = reads ? reads->roomOnShowId() : 0;
    // Devices report through the platform and stop here; the web sends the same event, level and
    // subtypes through the root under short keys, adding the user id.
    if (Platform::isMobile()) {
        Platform::trackEvent(event, {{"subtype1", "game"}, {"subtype2", event}, {"level", std::to_string(room)}});
        return;
    }
    m_n.root->track("evt", {{"n", event}, {"s", m_n.login->userId()}, {"l", std::to_string(room)}, {"st1", "game"}, {"st2", event}});
}

} // namespace bingo
