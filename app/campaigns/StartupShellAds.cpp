// The shell's side of the full-screen ads: the operator interstitials' page
// calls, stores, music and overlay; the chain's ad steps; the lobby's
// placements; the summary's bingo-end interstitial.
#include "app/Bingo.h"
#include "app/StartupShell.h"
#include "framework/dev/Dev.h"
#include "framework/sound/SfxMgr.h"
#include "framework/time/TimeStamp.h"
#include "lobby/MainMenu.h"
#include "platform/PageScripts.h"
#include "platform/Platform.h"
#include "app/campaigns/CampaignsModule.h"
#include "app/lobby/LobbyModule.h"
#include "app/platform/PlatformModule.h"
#include "app/startup/StartupModule.h"
#include "runtime/core/Loop.h"
#include "app/Main.h"

namespace bingo {

void StartupShell::createAds() {
    if (m_campaignsModule->ads) return;
    ShellAdsHooks h;
    h.mobile = Platform::isMobile();
    h.device = {Platform::isAndroid(), Platform::isIOS(), Platform::isIpad()};
    h.log = [](const std::string& line) { fw::Dev::log(line); };
    tracking::InterstitialHooks& i = h.interstitials;
    i.pageAvailable = [] { return !Platform::isMobile() && PageScripts::available(); };
    i.callPage = [](const std::string& function, const nlohmann::json& args) { PageScripts::call(function, args); };
    // The bridge takes calls from the hosting page alone: no other domain is
    // ever let in, so the grant is left empty (optional where declared).
    i.addCallback = [](const std::string& name, std::function<void()> called) {
        PageScripts::addCallback(name, [called](const nlohmann::json&) {
            if (called) called();
            return nlohmann::json();
        });
    };
    i.removeCallback = [](const std::string& name) {
        PageScripts::addCallback(name, [](const nlohmann::json&) { return nlohmann::json(); });
    };
    i.attribute = [this](const std::string& key, const nlohmann::json& fallback) -> nlohmann::json* {
        if (!m_startupModule->save || !m_startupModule->save->loadedData()) return nullptr;
        return &m_startupModule->save->getAttribute(key, fallback);
    };
    i.save = [this] {
        if (m_startupModule->save && m_startupModule->save->loadedData()) m_startupModule->save->save();
    };
    i.store = [this](const std::string& name) { return &m_platformModule->platform->localStores().store(name); };
    i.flush = [this](rt::LocalStore& store) { m_platformModule->platform->localStores().flush(store); };
    i.musicOn = [] { return fw::SfxMgr::i() && fw::SfxMgr::i()->musicEnabled(); };
    i.setMusic = [this](bool on) {
        if (auto* sfx = fw::SfxMgr::i()) sfx->toggleMusic(on);
        if (m_lobbyModule->music) m_lobbyModule->music->setMusicEnabled(on);
    };
    i.showOverlay = [] {
        if (Bingo* game = Main::game()) game->showLoading("", true);
    };
    i.hideOverlay = [] {
        if (Bingo* game = Main::game()) game->hideLoading(true);
    };
    i.nowSeconds = [] { return fw::TimeStamp::utcTime(); };
    i.connectionSeconds = [this] { return m_startupModule->login->lastTimeStamp(); };
    h.settings = [this] {
        const auto& s = m_startupModule->login->switches();
        tracking::InterstitialSettings out;
        out.loadingTimeOut = static_cast<int>(s.halvexLoadingTimeOut);
        out.avoidExpenders = s.halvexAvoidExpenders;
        out.avoidExpendersDays = tracking::InterstitialSettings::lookBackDays(s.halvexAvoidExpendersDays);
        out.bingoStarts = static_cast<int>(s.halvexBingoStarts);
        out.bingoInterval = static_cast<int>(s.halvexBingoInterval);
        return out;
    };
    h.choicesStore = &m_platformModule->platform->localStores().store("AdApiChoices");
    h.http = m_platformModule->http.get();
    m_campaignsModule->ads = std::make_unique<ShellAds>(m_loop, std::move(h));
}

void StartupShell::wireAdNeighbours() {
    auto& n = lobby::MainMenu::setup().neighbours;
    n.adContentSupported = [this] { return m_campaignsModule->ads && m_campaignsModule->ads->placements().isSupported(); };
    n.requestAdContent = [this](const std::string& placement, bool showNow) {
        if (m_campaignsModule->ads) m_campaignsModule->ads->placements().makePlayHavenContentRequest(placement, showNow);
    };
    n.listenAdContent = [this](const std::string& event) {
        if (m_campaignsModule->ads) m_campaignsModule->ads->placements().addListener(event);
    };
}

} // namespace bingo
