/*
 * Takes the game from loaded data to a running lobby chain. init() installs the game data, fits
 * the layers, creates the locale and the UIManager, and hands over to initialize(), which either
 * stops at the device guest gate or goes on to sounds and start(). A guest choice re-enters
 * through init(), so the steps after the gate can be reached more than once, and m_started keeps
 * start() to a single run. Screens outside this class are reached through the m_neighbours hooks,
 * each tested before it is called.
 */
#include "app/Bingo.h"
#include "runtime/core/Wiring.h"

#include "app/startup/GameData.h"
#include "content/FilesManager.h"
#include "app/startup/Preloader.h"
#include "framework/assets/Assets.h"
#include "framework/dev/Dev.h"
#include "runtime/core/DebugOut.h"
#include "framework/locale/Locale.h"
#include "framework/screens/UIConfig.h"
#include "framework/screens/UIManager.h"
#include "framework/time/TimeStamp.h"
#include "framework/ui/Button.h"
#include "platform/Platform.h"
#include "runtime/display/Stage.h"
#include "runtime/core/EpochClock.h"
#include "runtime/store/LocalStores.h"
#include "service/FBManager.h"
#include "service/Guest.h"

namespace bingo {

// Each id doubles as the class name that createSounds() looks up in the library "sounds", so the
// two must match exactly.
const std::vector<BingoSound>& Bingo::soundTable() {
    static const std::vector<BingoSound> table = {
        {"music_menu", false, 0.3}, {"TaviSfxClick", true, 1},  {"bonus_coins", false, 1},
        {"bonus_diamond", false, 1}, {"bonus_rayo", false, 1},  {"bonus_tickets", false, 1},
        {"bonus_megadaub", false, 1}, {"bonus_megacard", false, 1}, {"rayos", true, 1},
        {"btn_play", false, 1},     {"buy", true, 1},           {"door_selection", true, 1},
        {"spinner", true, 1},       {"item_unlocked", false, 1}, {"id_3", false, 1},
        {"id_4", false, 1},         {"id_5", false, 1},         {"id_6", false, 1},
        {"lottery1", false, 1},     {"lottery2", false, 1},     {"loading", false, 1},
        {"loading1", false, 1},     {"loading2", false, 1},     {"loading3", false, 1},
        {"slot_spin", false, 1},    {"slot_win", false, 1},     {"slot_lose", false, 1},
        {"slot_stop", false, 1},
    };
    return table;
}

// createSounds() passes no arguments, so effects and music both begin disabled.
fw::SfxParams Bingo::soundParams(bool soundEnabled, bool musicEnabled) {
    return {.soundEnable = soundEnabled, .musicEnable = musicEnabled, .sfxVolume = 1, .bgmVolume = 0.5};
}

// m_neighbours is declared before m_overlay in the class, so its overlayRules are already moved in
// when the overlay reads them. Swapping the declarations would read an unconstructed member.
Bingo::Bingo(rt::Loop& loop, svc::FBManager& login, std::shared_ptr<rt::DisplayObjectContainer> overlayLayer,
             BingoNeighbours neighbours, content::FilesManager* files)
    : m_loop(loop),
      m_login(login),
      m_files(files),
      m_neighbours(std::move(neighbours)),
      m_overlay(loop, [overlayLayer] { return overlayLayer; }, m_neighbours.overlayRules, Platform::isMobile()) {
    if (Platform::isMobile()) createSounds();
    // Room entry takes this up; the in-room sounds follow once the lobby shows.
    if (files) {
        std::vector<rt::LoadRequest> libraries;
        libraries.push_back(files->getLibraryLoader("content", kInGameUI, {.ipadSdExists = true, .ipadExists = true}, 150000));
        files->makeLoader({.name = "ingame", .maxConnections = 6, .skipFailed = false}, {}, std::move(libraries));
    }
}

void Bingo::loadInRoomSounds() {
    if (!m_files || m_soundsRequested) return;
    // Set before the library check, so a library found already loaded also counts as requested and
    // later calls return at once.
    m_soundsRequested = true;
    if (fw::Assets::getLibraryContent(kInGameSounds)) return; // a room entry loaded it already
    std::vector<rt::LoadRequest> libraries;
    libraries.push_back(m_files->getLibraryLoader("content", kInGameSounds, {}));
    m_files->makeLoader({.name = "ingameSounds", .maxConnections = 6, .skipFailed = false}, {}, std::move(libraries));
}

Bingo::~Bingo() = default;

void Bingo::createSounds() {
    std::vector<fw::SoundDescriptor> sounds;
    for (const auto& entry : soundTable()) {
        fw::LibraryClass cls;
        try {
            cls = fw::Assets::getLibraryClass("sounds", entry.id, false);
        } catch (const std::exception& e) {
            // A throw abandons the whole setup before SfxMgr::create, whereas a single missing
            // sound further down is only skipped and the rest are still created.
            rt::debugOut(std::string("no sound library: ") + e.what());
            return;
        }
        auto sound = cls ? cls.sound() : std::nullopt;
        if (!sound) {
            rt::debugOut(std::string("the sound ") + entry.id + " is missing from the library \"sounds\"");
            continue;
        }
        sounds.push_back(fw::SfxMgr::makeSoundObjectByClass(entry.id, *sound, entry.multiplay, entry.volume));
    }
    fw::SfxMgr::create(sounds, soundParams());
}

bool Bingo::init() {
    if (m_init) {
        initialize();
        return true;
    }
    m_init = true;
    if (!GameData::installFromLoaded("gameData")) {
        fw::Dev::log("Bingo: no game data was loaded");
        return false;
    }
    initOnGameDataLoaded();
    return true;
}

void Bingo::initOnGameDataLoaded() {
    if (Platform::isMobile()) {
        const auto [w, h] = Platform::designSize();
        const auto* stage = m_root->stage();
        // Without a stage the design size stands in for the stage size, which gives a scale of 1
        // and no offset.
        const double sw = stage ? stage->stageWidth() : w;
        const double sh = stage ? stage->stageHeight() : h;
        applyLetterbox(sw, sh, w, h, Platform::isIpad() && Platform::forceRetina());
        gameWidth = Platform::width();
    }
    try {
        fw::Locale::create({.defaultLang = "en", .forceLang = "en"}, fw::Assets::getXml("LocaleData"));
    } catch (const std::exception& e) {
        // A locale failure is only logged; the UIManager and the lobby still come up.
        fw::Dev::log(std::string("Bingo: locale: ") + e.what());
    }
    fw::UIManager::create(*m_uiContainer);
    fw::Button::defaultClickSfxId = "TaviSfxClick";
    initialize();
}

// The overlay is hidden on both paths, also while the guest choice is still waiting for an answer.
void Bingo::initialize() {
    if (Platform::isMobile() && !m_login.fbConneted())
        startMobile();
    else
        initLobbyLoading();
    hideLoading();
}

void Bingo::startMobile() {
    // Assumed passed until the test below finds a new player and a guestChoice hook to ask with.
    // Without the hook the player goes straight on to the lobby.
    m_guestLogged = true;
    // A returning player (a guest name or a social login) passes; a new one
    // chooses once per run, and comes back here through init().
    if (!svc::Guest::name() && !m_login.fbConneted() && !m_login.client() && !m_guestPlayShowed &&
        m_neighbours.guestChoice) {
        m_guestLogged = false;
        // Set before the hook runs, because its callback comes back here through init() and would
        // otherwise ask again.
        m_guestPlayShowed = true;
        m_neighbours.guestChoice(m_life.guard([this] { init(); }));
    }
    if (m_guestLogged) initLobbyLoading();
}

void Bingo::initLobbyLoading() {
    createSounds();
    start();
}

void Bingo::start() {
    // initLobbyLoading() can run again after a guest choice; this keeps the login hooks, the first
    // progress step and the lobby chain from being repeated.
    if (m_started) return;
    m_started = true;
    interstitialHoneymoon();
    fw::TimeStamp::setCurrentTime(m_login.connectTimeStamp());
    // m_login is only referenced and may outlive this object, so the three hooks capture `this`
    // under m_life.
    m_login.openWaitingServer = m_life.guard([this] { openWaitingServer(); });
    m_login.closeWaitingServer = m_life.guard([this] { closeWaitingServer(); });
    m_login.openErrorPopup = m_life.guard([this](const std::string& text) { openErrorPopup(text); });
    printNextPercentage();
    if (m_neighbours.lobbyChain) m_neighbours.lobbyChain();
}

void Bingo::interstitialHoneymoon() {
    if (!m_neighbours.stores) return;
    auto& store = m_neighbours.stores->store("chartboost");
    const nlohmann::json stored = store.get("gameStartTime");
    double firstStart = 0;
    const double now = static_cast<double>(rt::EpochClock::nowMs());
    if (stored.is_string()) {
        try {
            firstStart = std::stod(stored.get<std::string>());
        } catch (const std::exception&) {
            firstStart = 0; // unreadable: counts as no first start
        }
    } else {
        // Only a value that is not a string is replaced by the current time. An unreadable string
        // stays in the store and gives 0, which the test below treats as no honeymoon.
        firstStart = now;
        store.set("gameStartTime", std::to_string(static_cast<long long>(now)));
        store.flush();
    }
    // New players see no interstitials for their first days.
    const double days = static_cast<double>(m_login.switches().chartboostDays);
    // Times are in milliseconds. With chartboostDays at 3 the window is 259200000 ms, so a first
    // start two days ago turns the interstitials off and one four days ago leaves the setting
    // alone. With 0 days even the very first run is outside the window, as the comparison is
    // strict.
    if (Platform::isMobile() && firstStart > 0 && m_login.chartboostEnabled() && firstStart + days * 86400000.0 > now)
        m_login.setChartboostEnabled(false);
}

// Shows the current step, then advances, stopping at the last entry so that extra calls repeat
// 100. With emptyLobbyChain as the chain the eleven steps come out even: start() shows 45, the
// chain's four frames 50 to 65, and the menu's six build steps 70 to 100.
void Bingo::printNextPercentage(const std::optional<std::string>& text) {
    Preloader::updateProgressText(static_cast<int>(kLoadingPercentages[static_cast<std::size_t>(m_percentagePointer)]),
                                  text);
    if (m_percentagePointer < static_cast<int>(kLoadingPercentages.size()) - 1) ++m_percentagePointer;
}

void Bingo::openWaitingServer() {
    if (m_neighbours.openWaitingServer) m_neighbours.openWaitingServer();
}

void Bingo::closeWaitingServer() {
    if (m_neighbours.closeWaitingServer) m_neighbours.closeWaitingServer();
}

void Bingo::openErrorPopup(const std::optional<std::string>& text) {
    if (m_neighbours.openErrorPopup) m_neighbours.openErrorPopup(text);
}

std::vector<std::string> BingoNeighbours::missingSlots() const {
    return rt::unsetSlots("main object", {RT_SLOT(*this, guestChoice),
                            RT_SLOT(*this, lobbyChain),
                            RT_SLOT(*this, openWaitingServer),
                            RT_SLOT(*this, closeWaitingServer),
                            RT_SLOT(*this, openErrorPopup)});
}

} // namespace bingo
