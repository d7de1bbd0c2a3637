#pragma once
// What the campaigns (ShellCampaigns: the campaign service, its client and
// glue, the campaign and cross-promotion popups) need of the other
// features, one small interface per feature that provides it, implemented
// by that feature's owner. The campaigns are made at start-up, long before
// the player's record loads: the economy, the offers and the tutorial's
// record are made with the record, so each is read at each use
// (app/LateNeighbour.h) and reads none until then. The set's wiring check
// lists a neighbour left null or unbound (not one still to be made: a run
// may stop before the record loads).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/LateNeighbour.h"
#include "crm/CrossPromotionPopups.h"

namespace rt {
class HttpClient;
class Loop;
class Stage;
} // namespace rt
namespace svc {
class FBManager;
}
namespace tutorial {
class TutorialState;
}

namespace bingo {

// The economy (ShellEconomy): whether the session room is connected, a
// cross-promotion's reward (its campaign id; 0 tickets, 1 coins, 2 a
// power-up pack) claimed from the service, and the pending refund markers
// cleared on leaving for the background.
class CampaignEconomy {
public:
    virtual ~CampaignEconomy() = default;
    virtual bool sessionConnected() const = 0;
    virtual void claimCampaignReward(const std::string& campaignId, std::int64_t type, std::int64_t amount) = 0;
    virtual void clearRefunds() = 0;
};

// The offers (ShellOffers): a sale campaign is sold by the promotion
// screen: its pack is loaded for the trigger and its popup, whose "buy"
// starts the purchase, opens there. False while the promotions have not loaded.
class CampaignSales {
public:
    virtual ~CampaignSales() = default;
    virtual bool openSale(const std::string& trigger, bool fromTrigger) = 0;
};

// The campaigns module's own side: tracking, the lobby's screen, entry chain
// and room entry, and the cross-promotion popups' services
// (app/campaigns/CampaignsCreate.cpp, app/campaigns/CampaignsCrossPromotion.cpp).
class CampaignRootServices {
public:
    virtual ~CampaignRootServices() = default;
    virtual void track(const std::string& event, const nlohmann::json& fields) = 0;
    // Whether the lobby is the screen.
    virtual bool mainMenuCurrent() = 0;
    // A room campaign's "play": the room, when the player may enter it.
    virtual void openRoom(int roomId) = 0;
    // The lobby's entry chain keeps the What's New campaign to once a run:
    // the glue asks it, and a refetch lets it show again.
    virtual void showWhatsNewCampaign() = 0;
    virtual void resetWhatsNewCampaign() = 0;
    // The cross-promotion's popups: their loader, overlay and lobby steps,
    // and the fixed popup of the maker's other game as the game data sets it.
    virtual const crm::CrossPromotionPopupServices& crossPromotionPopups() = 0;
    virtual crm::CometCrossPromoPopUp::Services cometPopup() = 0;
};

// The campaigns' neighbours, handed to them when they are made.
struct CampaignNeighbours {
    // Runs the campaign service on loopback from this campaign file and
    // its pictures' folder, keeping its counts in `serviceRecords`; none:
    // the bootstrap's address is used.
    std::optional<std::filesystem::path> campaignFile;
    std::filesystem::path serviceRecords;
    // Made before the campaigns; they outlive them.
    rt::Loop* loop = nullptr;
    rt::HttpClient* http = nullptr;
    svc::FBManager* login = nullptr;
    // The campaign popups' size.
    rt::Stage* stage = nullptr;
    // Made with the player's record, after the campaigns.
    LateNeighbour<CampaignEconomy> economy;
    LateNeighbour<CampaignSales> offers;
    // Whether a tutorial is on show (no campaign popup opens over it).
    LateNeighbour<tutorial::TutorialState> tutorial;
    std::shared_ptr<CampaignRootServices> root;

    // The neighbours missing, as "campaign neighbours: <name>".
    std::vector<std::string> missingSlots() const {
        std::vector<std::string> missing;
        const auto need = [&](const char* name, bool set) {
            if (!set) missing.push_back(std::string("campaign neighbours: ") + name);
        };
        need("loop", loop != nullptr);
        need("http", http != nullptr);
        need("login", login != nullptr);
        need("stage", stage != nullptr);
        need("economy", economy.bound());
        need("offers", offers.bound());
        need("tutorial", tutorial.bound());
        need("root", root != nullptr);
        return missing;
    }
};

} // namespace bingo
