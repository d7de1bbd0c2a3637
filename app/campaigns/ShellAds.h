#pragma once
// Full-screen ads in the running game: the device's ads SDK behind the
// lobby's placements (on this build's devices a stand-in that shows a
// placeholder for each placement shown),
// the operator's interstitials on the web (the game-load one once the
// player object is there, the bingo-end one at the end of a summary's
// chain), the second vendor's on-load unit, whose manager shows nothing,
// and the operator's mediation chooser, whose order list comes from the
// vendor's order service (its local stand-in in this build).
#include <functional>
#include <memory>
#include <string>

#include "app/store/StoreNeighbours.h"
#include "app/summary/SummaryNeighbours.h"
#include "runtime/core/Lifetime.h"
#include "runtime/core/Loop.h"
#include "tracking/Interstitials.h"

namespace rt {
class HttpClient;
class LocalStore;
} // namespace rt
namespace standin {
class AdOrderEndpoint;
}

namespace bingo {

class DeviceAdsStandIn;

struct ShellAdsHooks {
    tracking::InterstitialHooks interstitials;
    // The bootstrap's settings, read when the interstitials are first asked.
    std::function<tracking::InterstitialSettings()> settings;
    bool mobile = false;
    tracking::MopubDevice device;
    std::function<void(const std::string& line)> log;
    // The mediation chooser's local store ("AdApiChoices") and the client
    // its order request goes through; without either it has no list and
    // answers its default.
    rt::LocalStore* choicesStore = nullptr;
    rt::HttpClient* http = nullptr;
};

class ShellAds final : public StoreSpenderReads, public SummaryAdBreaks {
public:
    ShellAds(rt::Loop& loop, ShellAdsHooks hooks);
    ~ShellAds();
    ShellAds(const ShellAds&) = delete;
    ShellAds& operator=(const ShellAds&) = delete;

    tracking::HalvexInterstitial& interstitials();
    tracking::PlayHavenWrapper& placements() { return m_placements; }
    // The chain's steps: the ad manager, the on-load unit.
    void initAds();
    void createOnLoadInterstitial();
    // The round-over unit, asked at each round's end.
    void roundOverInterstitial();
    // The summary's "post_round" placement, shown at once.
    void postRound() override;
    int postRoundAsks() const { return m_postRoundAsks; }
    // A device's content request for a placement, shown at once by the
    // device's SDK; nothing on the web.
    void showContent(const std::string& placement);
    int roundOverAsks() const { return m_roundOverAsks; }
    // Web: the game-load interstitial, once per run.
    void gameLoad();
    // The summary's questions at the end of its chain.
    bool bingoInterstitialDue() override { return interstitials().shouldShowBingoInterstitial(); }
    void bingoEnds() override { interstitials().show(tracking::HalvexInterstitial::BINGO_ENDS); }
    bool spenderExcluded() override { return interstitials().isExpenderCheck(); }
    // A purchase within the interstitials' look-back, whatever the switch.
    bool recentSpender() override { return interstitials().isExpender(); }
    const std::string& onLoadUnit() const { return m_onLoadUnit; }
    // The mediation chooser, which no placement of this client asks yet;
    // none without its local store.
    tracking::AdsApiManager* mediation() { return m_mediation.get(); }

private:
    ShellAdsHooks m_h;
    tracking::HalvexInterstitial m_interstitials;
    // The device SDK the placements own (none on the web).
    DeviceAdsStandIn* m_deviceSdk = nullptr;
    tracking::PlayHavenWrapper m_placements;
    bool m_configured = false, m_gameLoadAsked = false;
    std::string m_onLoadUnit;
    int m_roundOverAsks = 0;
    int m_postRoundAsks = 0;
    // The vendor's order service, local to this build.
    std::unique_ptr<standin::AdOrderEndpoint> m_orderService;
    std::unique_ptr<tracking::AdsApiManager> m_mediation;
    rt::Lifetime m_life;
};

} // namespace bingo
