// The page's rewarded ad as the top bar offers it: its button shows while
// the prize wheel's manager says the page has an ad and no round is on, and
// counts down the wheel's collection room; a click asks the page for the
// ad, whose reward comes back through the session room. In a room the
// purchase panel offers it. And the lobby's placements of the full-screen
// ads' content. The operator's network that plays the ad is made here.
#include "app/campaigns/CampaignsModule.h"

#include "app/ShellOptions.h"
#include "app/campaigns/LoopbackAdRewardEndpoint.h"
#include "app/startup/BuildInputs.h"
#include "standins/gameservice/service/Service.h"

#include "framework/ui/Label.h"
#include "framework/dev/Dev.h"
#include "framework/screens/UIManager.h"
#include "platform/PageScripts.h"
#include "platform/Platform.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "app/platform/PlatformModule.h"
#include "lobby/MainMenu.h"
#include "runtime/core/Loop.h"

namespace bingo {

namespace {

// A page plays its ad over the game; the page on this machine plays it out
// of sight, so the game shows where it is: a card over the whole stage, which
// takes the player's clicks as the page's ad would, until the ad has ended.
void showAdPlayingCard(rt::Loop& loop, rt::Lifetime& life, std::function<bool()> playing) {
    fw::UIManager* manager = fw::UIManager::i();
    const rt::Stage* stage = manager && manager->overlayContainer ? manager->overlayContainer->stage() : nullptr;
    if (!stage || !playing()) return;
    const double width = stage->stageWidth(), height = stage->stageHeight();
    auto card = rt::make<rt::Sprite>();
    card->setName("adPlaying");
    card->setMouseChildren(false);
    card->graphics().beginFill(0x000000, 0.8);
    card->graphics().drawRect(0, 0, width, height);
    card->graphics().endFill();
    card->addChild(fw::centredLabel(28, width, 28 + 12, height / 2 - 50, "Advertisement"));
    card->addChild(fw::centredLabel(18, width, 18 + 12, height / 2, "Your free spin comes when the video ends"));
    manager->overlayContainer->addChild(card);
    auto timer = std::make_shared<rt::TimerId>(0);
    *timer = loop.setInterval(250, life.guard([&loop, card, playing = std::move(playing), timer] {
        if (playing()) return;
        loop.cancelTimer(*timer);
        if (card->parent()) card->parent()->removeChild(*card);
    }));
}

} // namespace

void CampaignsModule::createAdNetwork(const ShellOptions& o, const BuildInputs& in) {
    const PlatformModule& p = m_platform;
    if (p.service && p.platform->page().available()) {
        adNetwork = std::make_unique<IncentiveAdPeer>(m_loop, p.platform->page(), *p.service, in.adNetworkKey,
                                                      o.incentiveAdsOffered);
    } else if (in.address && in.address->httpPort && isLoopbackHost(in.address->host) && p.platform->page().available()) {
        // A standalone service takes the network's rewards on its HTTP port.
        adNetwork = std::make_unique<IncentiveAdPeer>(
            m_loop, p.platform->page(), std::make_unique<LoopbackAdRewardEndpoint>(in.address->httpPort),
            in.adNetworkKey, o.incentiveAdsOffered);
    }
}

void CampaignsModule::showIncentiveAd() {
    if (Platform::isMobile() || !m_platform.platform->page().available()) return fw::Dev::log("incentive ad: no page to show one");
    PageScripts::call("showDeal");
    if (IncentiveAdPeer* peer = adNetwork.get())
        showAdPlayingCard(m_loop, m_lifetime, [peer] { return peer->network().playing(); });
}

void CampaignsModule::adAvailabilityChanged() {
    if (CampaignsAdButtons* buttons = m_later.adButtons.get()) buttons->adAvailabilityChanged();
}

void CampaignsModule::connectLobbyAds() {
    auto& n = lobby::MainMenu::setup().neighbours;
    n.adContentSupported = [this] { return ads && ads->placements().isSupported(); };
    n.requestAdContent = [this](const std::string& placement, bool showNow) {
        if (ads) ads->placements().makePlayHavenContentRequest(placement, showNow);
    };
    n.listenAdContent = [this](const std::string& event) {
        if (ads) ads->placements().addListener(event);
    };
}

} // namespace bingo
