#include "app/campaigns/ShellAds.h"

#include "app/campaigns/DeviceAdsStandIn.h"
#include "runtime/http/HttpClient.h"
#include "runtime/store/LocalStore.h"
#include "standins/adnetwork/AdOrderEndpoint.h"

namespace bingo {

// The order the publisher set for its SDKs at the vendor, as the local
// order service serves it.
namespace {

const std::vector<std::string> kPublisherOrder = {tracking::AdsApiManager::API_ADMOB,
                                                  tracking::AdsApiManager::API_PLAYHAVEN};

} // namespace

ShellAds::ShellAds(rt::Loop& loop, ShellAdsHooks hooks)
    : m_h(std::move(hooks)), m_interstitials(loop, m_h.interstitials),
      // No ad network reaches this build's devices: their SDK is the
      // stand-in that shows a placeholder where a placement shows. The web
      // has no such SDK (the hosting page shows the operator's ads).
      m_placements(
          [this, &loop, mobile = m_h.mobile]() -> std::unique_ptr<tracking::AdsSdk> {
              if (!mobile) return nullptr;
              auto sdk = std::make_unique<DeviceAdsStandIn>(loop);
              m_deviceSdk = sdk.get();
              return sdk;
          },
          [this] { return interstitials().isExpenderCheck(); }, m_h.log),
      m_orderService(std::make_unique<standin::AdOrderEndpoint>(kPublisherOrder)) {
    m_placements.initiallizePlayHaven();
    if (m_h.choicesStore) {
        tracking::AdsApiManager::Hooks h;
        // No address when the order service could not start: the request
        // fails and the chooser keeps the last run's list.
        if (m_orderService->start() != 0) h.apiHost = m_orderService->baseUrl();
        if (rt::HttpClient* http = m_h.http)
            h.get = [this, http](const std::string& url, std::function<void(std::optional<std::string>)> done) {
                http->request(rt::HttpRequest::get(url), m_life.guard([done](const rt::HttpResponse& r) {
                    if (r.ok()) done(r.text());
                    else done(std::nullopt);
                }));
            };
        m_mediation = std::make_unique<tracking::AdsApiManager>(*m_h.choicesStore, std::move(h));
    }
}

ShellAds::~ShellAds() {
    m_mediation.reset();
    m_orderService->stop();
}

tracking::HalvexInterstitial& ShellAds::interstitials() {
    if (!m_configured && m_h.settings) {
        m_interstitials.setSettings(m_h.settings());
        m_configured = true;
    }
    return m_interstitials;
}

void ShellAds::initAds() { tracking::MopubMgr::init(); }

void ShellAds::createOnLoadInterstitial() {
    // The vendor's unit ids are configuration this build does not carry:
    // the fallback's empty id goes to a manager that shows nothing.
    m_onLoadUnit = tracking::MopubKey(true).id(tracking::MopubIds{}, m_h.device);
    tracking::MopubMgr::createInterstitial(m_onLoadUnit);
}

void ShellAds::postRound() {
    ++m_postRoundAsks;
    m_placements.makePlayHavenContentRequest("post_round", true);
}

void ShellAds::showContent(const std::string& placement) {
    // Straight to the SDK: a content request is not one of the placements'
    // own asks, so it leaves their choice of what to preload next alone.
    if (m_deviceSdk) m_deviceSdk->contentRequest(placement, true);
}

void ShellAds::roundOverInterstitial() {
    ++m_roundOverAsks;
    tracking::MopubMgr::createInterstitial(tracking::MopubKey(false, false, false, false, true)
                                               .id(tracking::MopubIds{}, m_h.device));
}

void ShellAds::gameLoad() {
    if (m_h.mobile || m_gameLoadAsked) return;
    m_gameLoadAsked = true;
    interstitials().show(tracking::HalvexInterstitial::GAME_LOAD);
}

} // namespace bingo
