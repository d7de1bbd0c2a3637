// The root's side of the framework and of the start-up's inputs: the
// folders made absolute, the context with the crash overlay, the framework's
// hooks and their wiring check, the entry to tracking, the update popup's
// host and the window's title. The order the game comes up in, and goes
// down in, is app/StartupShell.cpp.
#include "app/StartupShell.h"
#include "app/startup/BuildInputs.h"
#include "app/Main.h"
#include "app/lobby/LobbyModule.h"
#include "app/platform/PlatformModule.h"
#include "app/room/RoomModule.h"
#include "app/startup/StartupModule.h"
#include "app/tracking/TrackingModule.h"
#include "runtime/core/Loop.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"

#include "app/platform/ServiceAddress.h"

#include "lobby/MainMenu.h"
#include "lobby/Notices.h"
#include "app/startup/GameData.h"
#include "app/startup/UpdatePopup.h"
#include "framework/assets/Assets.h"
#include "framework/controls/LoadingImage.h"
#include "framework/controls/Panel.h"
#include "framework/dev/Dev.h"
#include "framework/dev/EventTracking.h"
#include "framework/context/AppContext.h"
#include "framework/context/ScreenHooks.h"
#include "framework/screens/CrashReporter.h"
#include "framework/screens/UIConfig.h"
#include "framework/sound/SfxSound.h"
#include "framework/ui/BingoButton.h"
#include "framework/locale/Locale.h"
#include "framework/screens/UIManager.h"
#include "platform/Platform.h"
#include "platform/UrlOpener.h"
#include "runtime/loader/LibraryCacheFolder.h"
#include "runtime/core/DebugOut.h"

namespace bingo {

// Every folder the run reads or writes, made absolute against the working
// folder once, at the start: content is addressed by file URL, in which a
// relative folder would read as a host name.
bool StartupShell::resolveFolders(std::string* error) {
    auto resolve = [error](std::filesystem::path& folder, const char* what) {
        if (folder.empty() || folder.is_absolute()) return true;
        std::error_code failed;
        std::filesystem::path absolute = std::filesystem::absolute(folder, failed);
        if (failed) {
            if (error) *error = std::string("cannot resolve the ") + what + " " + folder.string() + ": " + failed.message();
            return false;
        }
        folder = absolute.lexically_normal();
        return true;
    };
    if (!resolve(m_options.dataFolder, "data folder") || !resolve(m_options.dataHome, "data home")) return false;
    if (m_options.contentFolder && !resolve(*m_options.contentFolder, "content folder")) return false;
    if (m_options.campaignFile && !resolve(*m_options.campaignFile, "campaign file")) return false;
    return true;
}

// The shared parts for the game's code, and the one place its errors end
// up: the log and the crash overlay, while the frames go on; then what the
// steps share: the content folder, the login's settings and the service's
// address.
bool StartupShell::readBuildInputs(BuildInputs& in, std::string* error) {
    const auto& o = m_options;
    m_context = std::make_unique<fw::AppContext>(m_loop);
    rt::Wiring::forget();
    fw::CrashReporter::install(*m_context);
    in.contentFolder = o.contentFolder.value_or(o.dataFolder);
    if (o.service) {
        in.address = serviceAddress(*o.service);
        if (!in.address) {
            if (error) *error = "--service wants HOST:PORT or HOST:PORT:HTTP_PORT, not \"" + *o.service + "\"";
            return false;
        }
    } else {
        std::filesystem::create_directories(o.dataHome);
    }
    // The libraries' parsed forms live with the player's data, so a later
    // start reads them instead of parsing each library's XML again.
    rt::setLibraryCacheFolder(o.dataHome / "library-cache");
    return true;
}

void StartupShell::wireFrameworkHooks() {
    auto& hooks = m_context->hooks();
    hooks.showLoading = [](const std::string& message, bool special) {
        if (Bingo* game = Main::game()) game->showLoading(message, special);
    };
    hooks.hideLoading = [](bool special) {
        if (Bingo* game = Main::game()) game->hideLoading(special);
    };
    hooks.onMenuRendered = [](std::function<void()> callback) { lobby::MainMenu::onMenuRendered(std::move(callback)); };
    hooks.destroyGame = [this] {
        if (m_roomModule->roomLink) m_roomModule->roomLink->destroyGame();
        else if (Bingo* game = Main::game()) game->destroyGame();
    };
    fw::BingoButton::setClickTracker({.send = [this](const std::string& code, const std::map<std::string, std::string>&) {
                                          track(code, nlohmann::json::object());
                                      },
                                      .userId = [this] { return m_startupModule->login ? m_startupModule->login->userId() : std::string(); },
                                      .currentPage = [] {
                                          Bingo* game = Main::game();
                                          return game ? game->currentPage : std::string();
                                      }});
    // In a window the desktop's opener takes a web address (no shell runs);
    // without one (headless, or an address it refused) the player is shown it
    // in a notice that stays until they close it: one that went by itself
    // could vanish under the player's tap and let it through to the lobby.
    hooks.openUrl = [headless = m_options.headless](const std::string& url, const std::string& target) {
        rt::debugOut("open " + url + " in " + target);
        if (!headless && UrlOpener::open(url)) return;
        lobby::showAddress(url);
    };
    fw::UIConfig::moreGamesUrl = m_options.moreGamesUrl;
    fw::Assets::installSoundResolver();
    fw::LoadingImage::setTransport(m_platformModule->transport.get());
    fw::Panel::androidQuery() = [] { return Platform::isAndroid(); };
    fw::SfxSound::setFirstPlayHook([] { Platform::initializeSound(); });
    // Made now, so the first click that tracks finds it.
    fw::EventTracking::create();
}

void StartupShell::watchWiring() {
    m_wiring.push_back(rt::Wiring::addHolder([this] {
        const svc::FBManager& l = *m_startupModule->login;
        return rt::unsetSlots("login", {RT_SLOT(l, openWaitingServer), RT_SLOT(l, closeWaitingServer),
                                        RT_SLOT(l, openErrorPopup),
                                        RT_SLOT(l, openNetworkError), RT_SLOT(l, hideNetworkError)});
    }));
    m_wiring.push_back(rt::Wiring::addHolder([this] {
        const fw::ScreenHooks& h = m_context->hooks();
        return rt::unsetSlots("screen hooks", {RT_SLOT(h, showLoading), RT_SLOT(h, hideLoading),
                                               RT_SLOT(h, onMenuRendered), RT_SLOT(h, destroyGame),
                                               RT_SLOT(h, openUrl)});
    }));
    m_wiring.push_back(rt::Wiring::addHolder([this] {
        if (!m_lobbyModule->lobby.topBar) return std::vector<std::string>{};
        return lobby::MainMenu::setup().neighbours.missingSlots();
    }));
}

void StartupShell::unwireFrameworkHooks() {
    if (m_context) m_context->hooks() = {};
    fw::BingoButton::setClickTracker({});
    fw::LoadingImage::setTransport(nullptr);
    fw::Panel::androidQuery() = nullptr;
    fw::SfxSound::setFirstPlayHook(nullptr);
}

void StartupShell::track(const std::string& event, const nlohmann::json& fields) {
    m_trackingModule->track(event, fields);
}

nlohmann::json StartupShell::trackedFields(const std::string& event) const {
    return m_trackingModule->trackedFields(event);
}

void StartupShell::showUpdatePopup() {
    UpdatePopup::init(m_startupModule->login->switches().updatePopup);
    m_startupModule->updateHost = std::make_unique<Bingo>(m_loop, *m_startupModule->login, m_overlayLayer, BingoNeighbours{}, m_startupModule->filesManager.get());
    m_preloaderRoot->addChild(m_startupModule->updateHost->root());
    if (Platform::isMobile()) {
        const auto [w, h] = Platform::designSize();
        m_startupModule->updateHost->applyLetterbox(m_stage->stageWidth(), m_stage->stageHeight(), w, h,
                                     Platform::isIpad() && Platform::forceRetina());
    }
    fw::UIManager::create(*m_startupModule->updateHost->uiContainer());
    try {
        fw::Locale::create({.defaultLang = "en", .forceLang = "en"}, fw::Assets::getXml("LocaleData"));
    } catch (const std::exception& e) {
        fw::Dev::log(std::string("locale: ") + e.what());
    }
    UpdatePopup::show();
}

std::string StartupShell::windowTitle() const {
    const auto& p = m_options.profile;
    return "Bingo - " + p.name + " (" + p.hostKind + " host)";
}

} // namespace bingo
