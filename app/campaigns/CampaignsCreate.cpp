// The campaigns made over the login and the HTTP client, and reached by the
// start-up connection, the session room and the top bar, with their side
// over tracking, the lobby's screen and entry chain and the room entry.
#include "app/campaigns/CampaignsModule.h"

#include "app/ShellOptions.h"
#include "app/economy/EconomyModule.h"
#include "app/lobby/LateLobby.h"
#include "app/platform/PlatformModule.h"
#include "app/startup/StartupModule.h"
#include "app/store/StoreModule.h"
#include "app/tracking/TrackingModule.h"
#include "app/tutorial/TutorialModule.h"
#include "lobby/EntryChain.h"
#include "runtime/core/Loop.h"
#include "runtime/display/Stage.h"

namespace bingo {

namespace {

// The campaigns' side over the features with no neighbour of their own in
// the campaigns' set: tracking, the lobby's screen and entry chain, the room
// entry, and the cross-promotion popups' loader and overlay.
class CampaignsSide final : public CampaignRootServices {
public:
    CampaignsSide(TrackingModule& tracking, LateLobby lobby, LateNeighbour<lobby::EntryChain> entryChain,
                  crm::CrossPromotionPopupServices crossPromotion,
                  std::function<crm::CometCrossPromoPopUp::Services()> comet)
        : m_tracking(tracking), m_lobby(std::move(lobby)), m_entryChain(std::move(entryChain)),
          m_crossPromotion(std::move(crossPromotion)), m_comet(std::move(comet)) {}
    void track(const std::string& event, const nlohmann::json& fields) override { m_tracking.track(event, fields); }
    bool mainMenuCurrent() override { return m_crossPromotion.mainMenuCurrent(); }
    void openRoom(int roomId) override { m_lobby.enterRoom(roomId); }
    void showWhatsNewCampaign() override {
        if (lobby::EntryChain* chain = m_entryChain.get()) chain->showWhatsNewCRMPopUp();
    }
    void resetWhatsNewCampaign() override {
        if (lobby::EntryChain* chain = m_entryChain.get()) chain->flags().shouldResetWhatsNewCRMPopUp = true;
    }
    const crm::CrossPromotionPopupServices& crossPromotionPopups() override { return m_crossPromotion; }
    crm::CometCrossPromoPopUp::Services cometPopup() override { return m_comet(); }

private:
    TrackingModule& m_tracking;
    LateLobby m_lobby;
    LateNeighbour<lobby::EntryChain> m_entryChain;
    crm::CrossPromotionPopupServices m_crossPromotion;
    std::function<crm::CometCrossPromoPopUp::Services()> m_comet;
};

} // namespace

void CampaignsModule::createCampaigns(const ShellOptions& o, rt::Stage& stage, TrackingModule& tracking,
                                      TutorialModule& tutorial, EconomyModule& economy, StoreModule& store) {
    crm::CrossPromotionPopupServices crossPromotion;
    std::function<crm::CometCrossPromoPopUp::Services()> comet;
    fillCrossPromotionPopups(crossPromotion, comet);
    CampaignNeighbours n;
    // Beside a game service of this process the campaign service runs on
    // loopback too, as its content store does.
    if (m_platform.service || o.runningService || o.campaignFile)
        n.campaignFile = o.campaignFile.value_or(o.dataFolder / "crm" / "campaigns.json");
    n.serviceRecords = o.dataHome / "campaign-service.json";
    n.loop = &m_loop;
    n.http = m_platform.http.get();
    n.login = m_startup.login.get();
    n.stage = &stage;
    // Made with the player's record; read at each use.
    n.economy = LateNeighbour<CampaignEconomy>::of(economy.economy);
    n.offers = LateNeighbour<CampaignSales>::of(store.offers);
    n.tutorial = LateNeighbour<tutorial::TutorialState>::of(tutorial.tutorialState);
    n.root = std::make_shared<CampaignsSide>(tracking, m_n.lobby, m_later.entryChain, std::move(crossPromotion), std::move(comet));
    campaigns = std::make_unique<ShellCampaigns>(std::move(n));
    m_startup.login->switchesRead = [this] {
        if (campaigns) campaigns->applySwitches();
    };
    fillOfferHooks();
}

} // namespace bingo
