#pragma once
// The campaigns in the running game: the campaign service (the loopback
// stand-in beside an embedded or local game service, else the bootstrap's
// address), the campaign client and its glue, and the campaign popups the
// glue asks for, rendered with the popup kit from pictures fetched over
// HTTP from the campaign service's own host.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "crm/CampaignPopupScreen.h"
#include "crm/CrossPromotionManager.h"
#include "crm/CrossPromotionPopups.h"
#include "crm/PopupKit.h"
#include "crm/QORCRMManager.h"
#include "crm/QORCRMWrapperManager.h"
#include "runtime/core/Lifetime.h"
#include "runtime/core/Loop.h"
#include "runtime/core/Wiring.h"
#include "runtime/http/HttpClient.h"
#include "app/campaigns/CampaignNeighbours.h"
#include "app/lobby/LobbyFeatureNeighbours.h"
#include "app/store/OffersNeighbours.h"
#include "app/startup/PreloaderNeighbours.h"

namespace standin {
class CampaignEndpoint;
}

namespace bingo {

class ShellCampaigns final : public LobbyCampaignRequests, public OfferCampaigns, public PreloaderCampaigns {
public:
    explicit ShellCampaigns(CampaignNeighbours neighbours);
    ~ShellCampaigns() override;
    ShellCampaigns(const ShellCampaigns&) = delete;
    ShellCampaigns& operator=(const ShellCampaigns&) = delete;

    // The first phase of the teardown: lets go of the other features and
    // the root's services, so none of its hooks reaches them while the
    // owners go. The loop, the HTTP client, the login and the stage, which
    // outlive it, stay: its client's fetches run on them until it is
    // destroyed.
    void release();
    const CampaignNeighbours& neighbours() const { return m_n; }

    // A start-up connection completed: the bootstrap settings are copied
    // and the campaigns fetched afresh.
    void connected() override;
    // The bootstrap's campaign settings, copied again once the connected
    // player's switches have been read.
    void applySwitches();
    crm::QORCRMWrapperManager& glue() override { return *m_glue; }
    // The top bar's popup request, by trigger id.
    void requestPopup(const std::string& trigger) override;
    // The popup kit the campaign popups are drawn with.
    const crm::PopupKit& kit() const override { return m_kit; }
    crm::QORCRMManager& client() { return *m_client; }
    standin::CampaignEndpoint* service() const { return m_endpoint.get(); }
    // The campaign popup on show (null when none).
    std::shared_ptr<crm::CampaignPopupScreen> popup() const { return m_popup.lock(); }

    // The promotion screen's campaign popup of a trigger.
    void loadCRMPopup(const std::string& trigger, bool fromTrigger);
    // The lobby's what's-new campaign popup: the "GAME_LOAD_2" campaign
    // (the entry chain decides when).
    void openWhatsNewCampaign();
    crm::CrossPromotionManager& crossPromotion() { return *m_crossPromotion; }
    // The lobby's fixed cross-promotion popup of the maker's other game.
    void showCometCrossPromo();
    // The cross-promotion popup on show (null when none).
    std::shared_ptr<fw::BingoUIScreen> crossPromotionPopup() const { return m_crossPopup.lock(); }
    // A room the player joined short of a card's price: whether its
    // out-of-tickets campaign popup must not show (the per-room, per-window
    // limiter over the player's "crmTriggerRooms" record), and the popup.
    static bool roomOfferLimited(int roomId);
    void showOutOfTicketsOffer();

private:
    crm::CRMGlueHooks glueHooks();
    crm::CrossPromotionHooks crossPromotionHooks();
    void buttonClicked(const crm::Campaign& campaign, const std::string& trigger, bool fromTrigger,
                       const std::string& id);
    // Opens a built campaign popup once no other popup is open: one the
    // player is reading is never covered, however late the fetch answered.
    void openWhenNoPopup(std::shared_ptr<crm::Popup> built, const crm::Campaign& campaign, const std::string& trigger,
                         bool fromTrigger);
    void fetchPicture(const std::string& url, const rt::Lifetime& owner,
                      std::function<void(std::shared_ptr<rt::BitmapData>)> done,
                      std::function<void(const std::string&)> failed);

    std::weak_ptr<fw::BingoUIScreen> m_crossPopup;
    // The cross-promotion popups' services of the root (none without it).
    crm::CrossPromotionPopupServices crossPromotionPopups() const;
    CampaignNeighbours m_n;
    std::unique_ptr<standin::CampaignEndpoint> m_endpoint;
    std::unique_ptr<crm::QORCRMManager> m_client;
    std::unique_ptr<crm::QORCRMWrapperManager> m_glue;
    std::unique_ptr<crm::CrossPromotionManager> m_crossPromotion;
    crm::PopupKit m_kit;
    std::weak_ptr<crm::CampaignPopupScreen> m_popup;
    bool m_rendering = false;
    rt::Lifetime m_life;
    rt::Wiring::Holder m_wiring = rt::Wiring::addHolder([this] { return m_n.missingSlots(); });
};

} // namespace bingo
