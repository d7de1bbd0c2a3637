// The campaigns in the shell: made with the login and the HTTP client, and
// reached by the start-up connection, the session room and the top bar.
#include "app/StartupShell.h"
#include "app/campaigns/CampaignsModule.h"
#include "app/economy/EconomyModule.h"
#include "app/lobby/LobbyModule.h"
#include "app/platform/PlatformModule.h"
#include "app/startup/StartupModule.h"
#include "app/store/StoreModule.h"
#include "app/tutorial/TutorialModule.h"
#include "runtime/core/Loop.h"
#include "runtime/display/Stage.h"

#include "app/AssetFailNotice.h"
#include "app/Bingo.h"
#include "app/startup/GameData.h"
#include "app/Main.h"
#include "app/lobby/ContentPicture.h"
#include "framework/context/ScreenHooks.h"
#include "framework/dev/Dev.h"
#include "framework/screens/UIManager.h"
#include "framework/util/StringUtil.h"
#include "platform/Platform.h"

namespace bingo {

namespace {
bool lobbyIsTheScreen() {
    auto* manager = fw::UIManager::i();
    return manager && manager->screen() && std::string(manager->screen()->className()) == "MainMenu";
}
} // namespace

void StartupShell::createCampaigns() {
    // What the root still provides the campaigns itself: the steps of
    // features with no owner of their own yet (tracking, the lobby's screen
    // and entry chain, the room entry, the cross-promotion popups' loader
    // and overlay). A local class reaches the shell's steps as the shell does.
    class RootServices final : public CampaignRootServices {
    public:
        explicit RootServices(StartupShell& shell) : m_shell(shell) {
            shell.fillCrossPromotionPopups(m_crossPromotion, m_comet);
        }
        void track(const std::string& event, const nlohmann::json& fields) override { m_shell.track(event, fields); }
        bool mainMenuCurrent() override { return lobbyIsTheScreen(); }
        void openRoom(int roomId) override { m_shell.m_lobbyModule->enterRoom(roomId); }
        void showWhatsNewCampaign() override {
            if (m_shell.m_lobbyModule->entryChain) m_shell.m_lobbyModule->entryChain->showWhatsNewCRMPopUp();
        }
        void resetWhatsNewCampaign() override {
            if (m_shell.m_lobbyModule->entryChain) m_shell.m_lobbyModule->entryChain->flags().shouldResetWhatsNewCRMPopUp = true;
        }
        const crm::CrossPromotionPopupServices& crossPromotionPopups() override { return m_crossPromotion; }
        crm::CometCrossPromoPopUp::Services cometPopup() override { return m_comet(); }

    private:
        StartupShell& m_shell;
        crm::CrossPromotionPopupServices m_crossPromotion;
        std::function<crm::CometCrossPromoPopUp::Services()> m_comet;
    };
    CampaignNeighbours n;
    // Beside a game service of this process the campaign service runs on
    // loopback too, as its content store does.
    if (m_platformModule->service || m_options.runningService || m_options.campaignFile)
        n.campaignFile = m_options.campaignFile.value_or(m_options.dataFolder / "crm" / "campaigns.json");
    n.serviceRecords = m_options.dataHome / "campaign-service.json";
    n.loop = &m_loop;
    n.http = m_platformModule->http.get();
    n.login = m_startupModule->login.get();
    n.stage = m_stage.get();
    // Made with the player's record; read at each use.
    n.economy = LateNeighbour<CampaignEconomy>::of(m_economyModule->economy);
    n.offers = LateNeighbour<CampaignSales>::of(m_storeModule->offers);
    n.tutorial = LateNeighbour<tutorial::TutorialState>::of(m_tutorialModule->tutorialState);
    n.root = std::make_shared<RootServices>(*this);
    m_campaignsModule->campaigns = std::make_unique<ShellCampaigns>(std::move(n));
    m_startupModule->login->switchesRead = [this] {
        if (m_campaignsModule->campaigns) m_campaignsModule->campaigns->applySwitches();
    };
    m_campaignsModule->fillOfferHooks();
}

void StartupShell::fillCrossPromotionPopups(crm::CrossPromotionPopupServices& s,
                                            std::function<crm::CometCrossPromoPopUp::Services()>& comet) {
    // The pictures of an open popup, kept while it shows them.
    auto pictures = std::make_shared<std::vector<std::shared_ptr<fw::LoadingImage>>>();
    const auto load = [this, pictures](const std::string& path, const std::shared_ptr<rt::DisplayObjectContainer>& holder,
                                       double width, double height, std::function<void()> loaded,
                                       std::function<void(const std::string&)> failed) {
        if (pictures->size() > 4) pictures->erase(pictures->begin());
        pictures->push_back(
            loadContentPicture(*m_startupModule->filesManager, path, holder, width, height, m_lifetime, std::move(loaded), std::move(failed)));
    };
    const auto notice = [](const std::string& text, double ms) { showAssetFail(text, static_cast<int>(ms)); };
    const auto openUrl = [](const std::string& url) {
        if (const auto& open = fw::ScreenHooks::current().openUrl) open(url, "_blank");
    };
    s.loadPicture = load;
    s.showOverlay = [] {
        if (Bingo* game = Main::game()) game->showLoading("", true);
    };
    s.hideOverlay = [] {
        if (Bingo* game = Main::game()) game->hideLoading(true);
    };
    s.openUrl = openUrl;
    s.mainMenuCurrent = lobbyIsTheScreen;
    s.lobbyContinue = [this] { m_lobbyModule->continueLobbyPopups(); };
    s.mobile = [] { return Platform::isMobile(); };
    s.iphone5 = [] { return Platform::isIphone5(); };
    s.notice = notice;
    comet = [this, load, notice, openUrl] {
        crm::CometCrossPromoPopUp::Services c;
        const GameData* data = GameData::i();
        const rt::XmlNode root = data && data->data() ? data->data()->root() : rt::XmlNode();
        const rt::XmlNode asset = root ? root.child("crossPromoasset") : rt::XmlNode();
        c.picture = asset ? asset.attribute("url") : std::string();
        c.loadPicture = load;
        c.link = cometAttributionLink(root ? root.child("crossPromoAttribution") : rt::XmlNode());
        c.openUrl = openUrl;
        c.markViewed = [this] {
            if (!m_startupModule->save) return;
            m_startupModule->save->setAttribute("cometPromoViewed", 1);
            m_startupModule->save->requestSave();
        };
        c.notice = notice;
        return c;
    };
}

std::string StartupShell::cometAttributionLink(const rt::XmlNode& settings) {
    // The vendor's host and tracker path and the product's short name are
    // settings of the game data; without a host there is no link.
    const std::string host = settings ? settings.attribute("host") : std::string();
    if (host.empty()) return {};
    const std::string tracker = settings.attribute("tracker");
    return "https://" + host + "/" + tracker + "?campaign=AND_WW_RON&adgroup=" +
           fw::StringUtil::urlEncode(settings.attribute("adgroup"));
}

} // namespace bingo
