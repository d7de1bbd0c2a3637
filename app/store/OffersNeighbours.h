#pragma once
// What the offers (ShellOffers: the VIP level, the ad segments, the starter
// pack and the sale campaigns' promotion packs) need of the other features,
// one small interface per feature that provides it, implemented by that
// feature's owner. The offers are made with the store, once the player's
// record has loaded, just before it; the campaigns are made at start-up.
// Both are read at each use (app/LateNeighbour.h): the offers' popups may
// still be asked while they go with the stage. The set's wiring check lists
// a neighbour left null, unbound or not made: the report is read once the
// record's step is over.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/LateNeighbour.h"

namespace crm {
class QORCRMWrapperManager;
struct PopupKit;
} // namespace crm
namespace rt {
class Loop;
class Stage;
} // namespace rt
namespace store {
class Purchases;
}
namespace svc {
class FBManager;
class SavePlayerIO;
} // namespace svc

namespace bingo {

class ShellEconomy;

// The store (ShellStore): the device store's products once the offers are
// known, the purchase service the packs are sold and granted through, and
// the tickets page the VIP popup opens.
class OfferStoreDoors {
public:
    virtual ~OfferStoreDoors() = default;
    virtual void registerStoreProducts(std::optional<std::string> starterSuffix, std::optional<std::string> promotionSuffix,
                                       const std::vector<std::string>& promotionItems) = 0;
    virtual store::Purchases& purchases() = 0;
    virtual void openTicketPage() = 0;
};

// The campaigns (ShellCampaigns): the campaign glue the sale campaigns are
// read from, and the popup kit their popups are drawn with.
class OfferCampaigns {
public:
    virtual ~OfferCampaigns() = default;
    virtual crm::QORCRMWrapperManager& glue() = 0;
    virtual const crm::PopupKit& kit() const = 0;
};

// The store module's side of the offers over the lobby's top bar, screen,
// entry popups and team board, tracking, the ad network and the session
// room (app/store/StoreModule.cpp). The offers' popups hold it too.
class OffersModuleSide {
public:
    virtual ~OffersModuleSide() = default;
    // The top bar's counter of a kind ("Tickets", "Money", "PowerUps").
    virtual void refreshTopBar(const std::string& kind) = 0;
    virtual void track(const std::string& event, const nlohmann::json& fields) = 0;
    // Whether the lobby is the screen on show, and whether a room is.
    virtual bool lobbyCurrent() = 0;
    virtual bool inRoom() = 0;
    // The lobby's entry popups go on; the top bar's settings panel closes.
    virtual void lobbyContinue() = 0;
    virtual void closeTopSettings() = 0;
    // The team board's starter-pack button taken off (web builds).
    virtual void hideTeamBoardButton() = 0;
    // The ad network's placement, then `then`.
    virtual void adPlacement(const std::string& placement, std::function<void()> then) = 0;
    // The lobby may open the promotion popup once more.
    virtual void allowPromotionAgain() = 0;
    // The session room is told a promotion pack was bought.
    virtual void buyedPromotion() = 0;
};

// The offers' neighbours, handed to them when they are made.
struct OffersNeighbours {
    bool mobile = false;
    bool amazon = false;
    // The store identifier and a dot: the prefix of the store's product ids.
    std::string productPrefix;
    // Made before the offers; they outlive them.
    rt::Loop* loop = nullptr;
    rt::Stage* stage = nullptr;
    svc::SavePlayerIO* save = nullptr;
    svc::FBManager* login = nullptr;
    ShellEconomy* economy = nullptr;
    // Made at start-up; read at each use.
    LateNeighbour<OfferCampaigns> campaigns;
    // Made right after the offers.
    LateNeighbour<OfferStoreDoors> store;
    // The module's side; the popups' hooks hold it too.
    std::shared_ptr<OffersModuleSide> root;

    // The neighbours missing, as "offers neighbours: <name>".
    std::vector<std::string> missingSlots() const {
        std::vector<std::string> missing;
        const auto need = [&](const char* name, bool set) {
            if (!set) missing.push_back(std::string("offers neighbours: ") + name);
        };
        need("loop", loop != nullptr);
        need("stage", stage != nullptr);
        need("save", save != nullptr);
        need("login", login != nullptr);
        need("economy", economy != nullptr);
        need("campaigns", campaigns.get() != nullptr);
        need("store", store.get() != nullptr);
        need("root", root != nullptr);
        return missing;
    }
};

} // namespace bingo
