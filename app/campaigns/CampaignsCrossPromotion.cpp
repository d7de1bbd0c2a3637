// The cross-promotion popups' services: their pictures loaded from the
// content files, the main object's overlay, the page's links, the lobby's
// next popup, and the other game's popup with its attribution link.
#include "app/campaigns/CampaignsModule.h"

#include "app/AssetFailNotice.h"
#include "app/lobby/ContentPicture.h"
#include "app/startup/GameData.h"
#include "app/startup/StartupModule.h"
#include "framework/context/ScreenHooks.h"
#include "framework/screens/UIManager.h"
#include "framework/util/StringUtil.h"
#include "platform/Platform.h"

namespace bingo {

namespace {
bool campaignsSeeTheLobby() {
    auto* manager = fw::UIManager::i();
    return manager && manager->screen() && std::string(manager->screen()->className()) == "MainMenu";
}
} // namespace

void CampaignsModule::fillCrossPromotionPopups(crm::CrossPromotionPopupServices& s,
                                               std::function<crm::CometCrossPromoPopUp::Services()>& comet) {
    // The pictures of an open popup, kept while it shows them.
    auto pictures = std::make_shared<std::vector<std::shared_ptr<fw::LoadingImage>>>();
    const auto load = [this, pictures](const std::string& path, const std::shared_ptr<rt::DisplayObjectContainer>& holder,
                                       double width, double height, std::function<void()> loaded,
                                       std::function<void(const std::string&)> failed) {
        if (pictures->size() > 4) pictures->erase(pictures->begin());
        pictures->push_back(loadContentPicture(*m_startup.filesManager, path, holder, width, height, m_lifetime,
                                               std::move(loaded), std::move(failed)));
    };
    const auto notice = [](const std::string& text, double ms) { showAssetFail(text, static_cast<int>(ms)); };
    const auto openUrl = [](const std::string& url) {
        if (const auto& open = fw::ScreenHooks::current().openUrl) open(url, "_blank");
    };
    s.loadPicture = load;
    s.showOverlay = [overlay = m_n.overlay] { overlay->showSpecialLoading(); };
    s.hideOverlay = [overlay = m_n.overlay] { overlay->hideSpecialLoading(); };
    s.openUrl = openUrl;
    s.mainMenuCurrent = campaignsSeeTheLobby;
    s.lobbyContinue = [lobby = m_n.lobby] { lobby.continueLobbyPopups(); };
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
            if (!m_startup.save) return;
            m_startup.save->setAttribute("cometPromoViewed", 1);
            m_startup.save->requestSave();
        };
        c.notice = notice;
        return c;
    };
}

std::string CampaignsModule::cometAttributionLink(const rt::XmlNode& settings) {
    // The vendor's host and tracker path and the product's short name are
    // settings of the game data; without a host there is no link.
    const std::string host = settings ? settings.attribute("host") : std::string();
    if (host.empty()) return {};
    const std::string tracker = settings.attribute("tracker");
    return "https://" + host + "/" + tracker + "?campaign=AND_WW_RON&adgroup=" +
           fw::StringUtil::urlEncode(settings.attribute("adgroup"));
}

} // namespace bingo
