#include "app/ShellAds.h"

#include "app/DeviceAdsStandIn.h"

namespace bingo {

ShellAds::ShellAds(rt::Loop& loop, ShellAdsHooks hooks)
    : m_h(std::move(hooks)), m_interstitials(loop, m_h.interstitials),
      // No ad network reaches this build's devices: their SDK is the
      // stand-in that shows a placeholder where a placement shows. The web
      // has no such SDK (the hosting page shows the operator's ads).
      m_placements(
          [&loop, mobile = m_h.mobile]() -> std::unique_ptr<tracking::AdsSdk> {
              if (!mobile) return nullptr;
              return std::make_unique<DeviceAdsStandIn>(loop);
          },
          [this] { return interstitials().isExpenderCheck(); }, m_h.log) {
    m_placements.initiallizePlayHaven();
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
