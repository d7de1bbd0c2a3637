// The campaigns in the shell: made with the login and the HTTP client, and
// reached by the start-up connection, the session room and the top bar.
#include "app/StartupShell.h"

#include <algorithm>

#include "app/GameData.h"
#include "framework/screens/UIManager.h"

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
    p.whatsNewCampaign = [this] {
        if (m_entryChain) m_entryChain->showWhatsNewCRMPopUp();
    };
    p.resetWhatsNewCampaign = [this] {
        if (m_entryChain) m_entryChain->flags().shouldResetWhatsNewCRMPopUp = true;
    };
    p.stageWidth = [this] { return static_cast<double>(m_stage->stageWidth()); };
    p.stageHeight = [this] { return static_cast<double>(m_stage->stageHeight()); };
    // Credited through the wallet, then shown on the top bar.
    p.creditReward = [this](std::int64_t type, std::int64_t amount) {
        if (!m_economy) return;
        if (type == 0) {
            m_economy->ticketCounter().addTickets(amount);
            refreshTopBar("Tickets");
        } else if (type == 1) {
            m_economy->coinMirror().addCoins(amount, "push_notification");
            refreshTopBar("Money");
        } else if (type == 2) {
            m_economy->powerUpInventory().addPack(static_cast<int>(amount));
            refreshTopBar("PowerUps");
        }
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
    m_campaigns = std::make_unique<ShellCampaigns>(std::move(p));
    m_login->switchesRead = [this] {
        if (m_campaigns) m_campaigns->applySwitches();
    };
    fillCampaignOfferHooks(m_campaigns->glue().hooks());
}

} // namespace bingo
