// The campaigns in the shell: made with the login and the HTTP client, and
// reached by the start-up connection, the session room and the top bar.
#include "app/StartupShell.h"

#include <algorithm>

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

void StartupShell::createCampaigns() {
    CampaignParts p;
    p.loop = &m_loop;
    p.http = m_http.get();
    p.login = m_login.get();
    // Beside a game service of this process the campaign service runs on
    // loopback too, as its content store does.
    if (m_service || m_options.runningService || m_options.campaignFile)
        p.campaignFile = m_options.campaignFile.value_or(m_options.dataFolder / "crm" / "campaigns.json");
    p.serviceRecords = m_options.dataHome / "campaign-service.json";
    p.track = [this](const std::string& event, const nlohmann::json& fields) { track(event, fields); };
    p.sessionConnected = [this] {
        return m_economy && m_economy->session() && m_economy->session()->connected();
    };
    p.tutorialShowing = [this] { return m_tutorialState && m_tutorialState->flags.isShowingTutorial; };
    p.webGuest = [this] { return m_login->isGuestWeb(); };
    p.mainMenuCurrent = [] {
        auto* manager = fw::UIManager::i();
        return manager && manager->screen() && std::string(manager->screen()->className()) == "MainMenu";
    };
    p.openRoom = [this](int roomId) { enterRoom(roomId); };
    p.salePopup = [this](const std::string& trigger, bool fromTrigger) {
        store::PromotionPackScreen* popup = m_offers ? m_offers->promotionPopup() : nullptr;
        if (!popup) return fw::Dev::log("CRM: the " + trigger + " sale waits for the promotions to load");
        m_offers->promotions().loadPack(trigger, true);
        popup->loadCRMPopup(true, trigger, fromTrigger);
    };
    p.whatsNewCampaign = [this] {
        if (m_entryChain) m_entryChain->showWhatsNewCRMPopUp();
    };
    p.resetWhatsNewCampaign = [this] {
        if (m_entryChain) m_entryChain->flags().shouldResetWhatsNewCRMPopUp = true;
    };
    p.stageWidth = [this] { return static_cast<double>(m_stage->stageWidth()); };
    p.stageHeight = [this] { return static_cast<double>(m_stage->stageHeight()); };
    // Paid by the service from its own campaign data, once per player, then
    // shown on the top bar: tickets and coins as it paid them, a power-up
    // pack as it drew it. The claim is owed in the record until told.
    p.creditReward = [this](const std::string& id, std::int64_t type, std::int64_t amount) {
        if (m_economy) m_economy->claimCampaignReward(id, type, amount);
    };
    // game.xml's <intervalForReloadPromotions value="…"/>; none or a
    // negative value: every return fetches afresh.
    p.reloadIntervalSeconds = [] {
        const GameData* data = GameData::i();
        if (!data || !data->data()) return 0.0;
        const rt::XmlNode node = data->data()->root().child("intervalForReloadPromotions");
        return node ? std::max(0.0, node.attributeDouble("value", 0)) : 0.0;
    };
    p.clearRefundMarkers = [this] {
        if (m_economy) m_economy->clearRefunds();
    };
    fillCrossPromotionPopups(p);
    m_campaigns = std::make_unique<ShellCampaigns>(std::move(p));
    m_login->switchesRead = [this] {
        if (m_campaigns) m_campaigns->applySwitches();
    };
    fillCampaignOfferHooks(m_campaigns->glue().hooks());
}

void StartupShell::fillCrossPromotionPopups(CampaignParts& p) {
    // The pictures of an open popup, kept while it shows them.
    auto pictures = std::make_shared<std::vector<std::shared_ptr<fw::LoadingImage>>>();
    const auto load = [this, pictures](const std::string& path, const std::shared_ptr<rt::DisplayObjectContainer>& holder,
                                       double width, double height, std::function<void()> loaded,
                                       std::function<void(const std::string&)> failed) {
        if (pictures->size() > 4) pictures->erase(pictures->begin());
        pictures->push_back(
            loadContentPicture(*m_filesManager, path, holder, width, height, m_lifetime, std::move(loaded), std::move(failed)));
    };
    const auto notice = [](const std::string& text, double ms) { showAssetFail(text, static_cast<int>(ms)); };
    const auto openUrl = [](const std::string& url) {
        if (const auto& open = fw::ScreenHooks::current().openUrl) open(url, "_blank");
    };
    crm::CrossPromotionPopupServices& s = p.crossPromotionPopups;
    s.loadPicture = load;
    s.showOverlay = [] {
        if (Bingo* game = Main::game()) game->showLoading("", true);
    };
    s.hideOverlay = [] {
        if (Bingo* game = Main::game()) game->hideLoading(true);
    };
    s.openUrl = openUrl;
    s.mainMenuCurrent = p.mainMenuCurrent;
    s.lobbyContinue = [this] { continueLobbyPopups(); };
    s.mobile = [] { return Platform::isMobile(); };
    s.iphone5 = [] { return Platform::isIphone5(); };
    s.notice = notice;
    p.cometPopup = [this, load, notice, openUrl] {
        crm::CometCrossPromoPopUp::Services c;
        const GameData* data = GameData::i();
        const rt::XmlNode root = data && data->data() ? data->data()->root() : rt::XmlNode();
        const rt::XmlNode asset = root ? root.child("crossPromoasset") : rt::XmlNode();
        c.picture = asset ? asset.attribute("url") : std::string();
        c.loadPicture = load;
        c.link = cometAttributionLink(root ? root.child("crossPromoAttribution") : rt::XmlNode());
        c.openUrl = openUrl;
        c.markViewed = [this] {
            if (!m_save) return;
            m_save->setAttribute("cometPromoViewed", 1);
            m_save->requestSave();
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
