#pragma once
// What the purchase service needs of the rest of the game, filled by the app:
// the host kind, the vault and the player's save, the hosting page, the
// device store, the notices and the counters to redraw.
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

namespace gs {
class GoodsVault;
using TextMap = std::map<std::string, std::string>;
}
namespace svc {
class Save;
}
namespace standin {
class PageBridge;
}

namespace store {

struct PurchaseHooks {
    std::function<bool()> mobile;          // a device build: purchases go through the device store
    std::function<bool()> standaloneWeb;   // the standalone page with its payment script
    // The web portal's page (on top of the standalone page): its own payment
    // page sells coins and tickets; the game's site id there is a setting.
    std::function<bool()> portal;
    std::string portalSiteId;
    std::function<std::string()> playerName;
    std::function<gs::GoodsVault*()> vault;
    std::function<svc::Save*()> save;
    standin::PageBridge* page = nullptr;
    std::function<std::string()> playerId;
    std::function<std::string()> email;
    std::function<void(const std::string& productId)> buyStoreProduct;
    // A device's pay dialog (the social network's), for an item the device
    // store does not sell: handed the service's order, it answers the
    // payment's status and id.
    std::function<void(const gs::TextMap& order, std::function<void(const std::string& status, const std::string& paymentId)>)>
        devicePayDialog;

    std::function<void()> openWaiting;
    std::function<void()> closeWaiting;
    std::function<void()> showSuccess;     // the purchase-success notice
    std::function<void()> showError;       // the purchase-failure notice

    std::function<void()> coinsChanged;    // reload the coin balance from the vault, redraw it
    std::function<void(std::int64_t)> addTickets;  // into the ticket balance of the save
    std::function<void()> ticketsChanged;
    // Into the prize wheel's spins of the save (none: spin packs are not
    // granted, and their store reports stay unacknowledged).
    std::function<void(std::int64_t)> addSpins;
    // Into the power-up stock of the save, as a pack of this many (none: the
    // premium pack's store reports stay unacknowledged).
    std::function<void(std::int64_t)> addPowerUps;
    // The daily tournament's extra rounds of today into the save (a negative
    // count takes them back), and the open tournament screen told of a
    // device grant (none: the extra round's store reports stay
    // unacknowledged).
    std::function<void(std::int64_t rounds)> addExtraRounds;
    std::function<bool()> tellTournament;

    // The open shops that learn of a device grant; false when none was open.
    std::function<bool(std::int64_t coins)> tellCoinShop;
    std::function<bool(const std::string& ticketId)> tellTicketShop;
    std::function<bool(const std::string& spinId)> tellSpinShop;
    std::function<bool()> tellPowerUpShop;

    // Packs of several goods sold once (the starter pack, promotion packs):
    // for its store product, the owner's grant into the save (which also
    // marks the pack bought) and the open offer popup told of it; a product
    // no owner knows gives no grant.
    std::function<std::function<void()>(const std::string& productId)> offerGrant;
    std::function<bool(const std::string& productId)> tellOfferPopup;

    // Recovery routines of pending purchases, by purchase type; each grants
    // what the purchase's params name.
    std::map<std::string, std::function<void(const nlohmann::json& params)>> recoveryOwners;

    // A ticket pack bought on the portal: the analytics and tracking events
    // and the transaction report (pack id, dollars, order id).
    std::function<void(const std::string& event, nlohmann::json fields)> track;
    std::function<void(const std::string& productId, double dollars, const std::string& orderId)> trackTransaction;
    std::function<int()> playerLevel;      // tracked with a portal purchase
    std::function<int()> roomIdTrack;      // the room the player is in (0 in the lobby)

    std::function<double()> nowSeconds;    // the server-based clock
    std::function<void(double seconds, std::function<void()>)> after;  // on the game's clock
};

} // namespace store
