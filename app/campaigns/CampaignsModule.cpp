// The campaigns' module: the full-screen ads made over the machine, the
// player's record it was handed, and the lobby's music its later set holds.
#include "app/campaigns/CampaignsModule.h"

#include "app/Bingo.h"
#include "app/Main.h"
#include "content/MusicManager.h"
#include "app/platform/PlatformModule.h"
#include "app/startup/StartupModule.h"
#include "framework/dev/Dev.h"
#include "framework/sound/SfxMgr.h"
#include "framework/time/TimeStamp.h"
#include "platform/PageScripts.h"
#include "platform/Platform.h"
#include "runtime/core/Loop.h"

namespace bingo {

// Keeps the modules it is handed and, in one later call, builds the full-screen ads from a set of
// hooks. Most hooks are lambdas that look up the page, the record, the login or the music when
// they run, so they follow later changes. The device flags, the choices store and the HTTP client
// are read once, while the ads are being made.
CampaignsModule::CampaignsModule(rt::Loop& loop, PlatformModule& platform, StartupModule& startup,
                                 CampaignsModuleNeighbours neighbours)
    : m_loop(loop), m_platform(platform), m_startup(startup), m_n(std::move(neighbours)) {}

void CampaignsModule::createAds() {
    // A repeated call keeps the existing ads, with any listeners connectLobbyAds has put on their
    // placements.
    if (ads) return;
    ShellAdsHooks h;
    h.mobile = Platform::isMobile();
    h.device = {Platform::isAndroid(), Platform::isIOS(), Platform::isIpad()};
    h.log = [](const std::string& line) { fw::Dev::log(line); };
    // An alias into h, so what is set through it travels with h when that is moved into the ads
    // below.
    tracking::InterstitialHooks& i = h.interstitials;
    i.pageAvailable = [] { return !Platform::isMobile() && PageScripts::available(); };
    i.callPage = [](const std::string& function, const nlohmann::json& args) { PageScripts::call(function, args); };
    // The bridge takes calls from the hosting page alone: no other domain is
    // ever let in, so the grant is left empty (optional where declared).
    i.addCallback = [](const std::string& name, std::function<void()> called) {
        // The page's arguments are dropped and it gets a null JSON value back.
        PageScripts::addCallback(name, [called](const nlohmann::json&) {
            if (called) called();
            return nlohmann::json();
        });
    };
    // Removal registers a handler that does nothing under the same name, so a late call from the
    // page is answered with null.
    i.removeCallback = [](const std::string& name) {
        PageScripts::addCallback(name, [](const nlohmann::json&) { return nlohmann::json(); });
    };
    i.attribute = [this](const std::string& key, const nlohmann::json& fallback) {
        return m_startup.attribute(key, fallback);
    };
    i.save = [this] { m_startup.saveRecord(); };
    i.store = [this](const std::string& name) { return &m_platform.platform->localStores().store(name); };
    i.flush = [this](rt::LocalStore& store) { m_platform.platform->localStores().flush(store); };
    // Without a sound manager the music counts as off.
    i.musicOn = [] { return fw::SfxMgr::i() && fw::SfxMgr::i()->musicEnabled(); };
    // The player's setting and the lobby's music are switched separately, as either may be absent;
    // before the lobby's module binds its slot only the first changes.
    i.setMusic = [this](bool on) {
        if (auto* sfx = fw::SfxMgr::i()) sfx->toggleMusic(on);
        if (content::MusicManager* music = m_later.music.get()) music->setMusicEnabled(on);
    };
    i.showOverlay = [] {
        if (Bingo* game = Main::game()) game->showLoading("", true);
    };
    i.hideOverlay = [] {
        if (Bingo* game = Main::game()) game->hideLoading(true);
    };
    i.nowSeconds = [] { return fw::TimeStamp::utcTime(); };
    i.connectionSeconds = [this] { return m_startup.login->lastTimeStamp(); };
    // Built afresh on each call from the login's switches; the login is used unchecked, so it must
    // exist by then.
    h.settings = [this] {
        const auto& s = m_startup.login->switches();
        tracking::InterstitialSettings out;
        out.loadingTimeOut = static_cast<int>(s.halvexLoadingTimeOut);
        out.avoidExpenders = s.halvexAvoidExpenders;
        out.avoidExpendersDays = tracking::InterstitialSettings::lookBackDays(s.halvexAvoidExpendersDays);
        out.bingoStarts = static_cast<int>(s.halvexBingoStarts);
        out.bingoInterval = static_cast<int>(s.halvexBingoInterval);
        return out;
    };
    h.choicesStore = &m_platform.platform->localStores().store("AdApiChoices");
    // A plain pointer: the platform module keeps ownership, and a client made after this point
    // would not reach the ads.
    h.http = m_platform.http.get();
    ads = std::make_unique<ShellAds>(m_loop, std::move(h));
}

} // namespace bingo
