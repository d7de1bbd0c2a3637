// The shell's side of the basic tutorial: its stored flags, its hooks into
// the rooms, the lobby and the wallet, and its start once a new player
// reaches the lobby.
#include "app/AssetFailNotice.h"
#include "app/startup/GameData.h"
#include "app/bonus/ShellDailyGifts.h"
#include "app/StartupShell.h"
#include "framework/locale/Locale.h"
#include "lobby/MainMenu.h"
#include "platform/Platform.h"
#include "app/bonus/BonusModule.h"
#include "app/economy/EconomyModule.h"
#include "app/platform/PlatformModule.h"
#include "app/room/RoomModule.h"
#include "app/social/SocialModule.h"
#include "app/startup/StartupModule.h"
#include "app/summary/ShellSummary.h"
#include "app/tracking/TrackingModule.h"
#include "app/tutorial/TutorialModule.h"
#include "framework/context/AppContext.h"
#include "runtime/core/Loop.h"
#include "runtime/tween/Tweener.h"
#include "app/Main.h"
#include "lobby/TopBar.h"

namespace bingo {

namespace {
constexpr double kTutorialWatchMs = 500;
} // namespace

void StartupShell::createTutorial() {
    if (m_tutorialModule->tutorial) return;
    tutorial::TutorialStorage storage;
    storage.record = [this]() -> nlohmann::json* {
        if (!m_startupModule->save || !m_startupModule->save->loadedData()) return nullptr;
        return &m_startupModule->save->getAttribute("tutorial", nlohmann::json::object());
    };
    storage.save = [this] {
        if (m_startupModule->save) m_startupModule->save->save();
    };
    storage.stores = &m_platformModule->platform->localStores();
    // Whoever plays on this device: the social account, the device, or the web guest.
    storage.markId = [this]() -> std::string {
        if (m_startupModule->login->fbConneted() && !m_startupModule->login->userId().empty()) return m_startupModule->login->userId();
        if (Platform::isMobile()) return Platform::udid();
        return m_startupModule->login->guestWebName();
    };
    m_tutorialModule->tutorialState = std::make_unique<tutorial::TutorialState>(std::move(storage));
    m_tutorialModule->tutorial = std::make_unique<tutorial::BasicTutorial>(m_loop, *m_tutorialModule->tutorialState, tutorialHooks());
    m_roomModule->roomLink->setTutorial(m_tutorialModule->tutorial.get());
    m_tutorialModule->roomTutorials = std::make_unique<tutorial::RoomTutorials>(*m_tutorialModule->tutorial);
    m_roomModule->roomLink->setRoomTutorials(m_tutorialModule->roomTutorials.get());
    m_tutorialModule->featureHints = std::make_unique<tutorial::FeatureHints>(*m_tutorialModule->tutorial);
    m_tutorialModule->collectionsTutorial = std::make_unique<tutorial::CollectionsTutorial>(*m_tutorialModule->tutorial, collectionsTutorialNeighbours());
    m_tutorialModule->tutorialWatch = m_loop.setInterval(kTutorialWatchMs, m_lifetime.guard([this] { checkTutorialStart(); }));
}

void StartupShell::checkTutorialStart() {
    if (!m_tutorialModule->tutorial) return;
    if (!m_tutorialModule->tutorialConfigured && m_startupModule->login->switches().tutorialBlock.valid()) {
        m_tutorialModule->tutorialState->setData(tutorial::TutorialConfig::read(m_startupModule->login->switches().tutorialBlock));
        m_tutorialModule->tutorialConfigured = true;
    }
    if (!inLobby() || !lobby::MainMenu::hasBeenRendered()) return;
    // A new player's tutorial starts the daily tickets' clock, as the lobby's
    // own start of it does: the top bar counts the next tickets down from
    // here. (The daily spinner's first spin stays the player's.)
    if (m_tutorialModule->tutorial->startIfDue(m_startupModule->save && m_startupModule->save->loadedData()) && m_bonusModule->bonus) {
        m_bonusModule->bonus->daily().saveLastReceivedBonus();
    }
}

void StartupShell::releaseTutorial() {
    if (m_tutorialModule->tutorialWatch) m_loop.cancelTimer(m_tutorialModule->tutorialWatch);
    m_tutorialModule->tutorialWatch = 0;
    if (!m_context || !m_context->hasUi()) return;
    // The steps reach the tutorial as they go: they go first.
    auto* manager = fw::UIManager::i();
    std::vector<std::shared_ptr<fw::BaseUIScreen>> steps;
    if (const auto& open = manager->popupScreens())
        for (const auto& popup : *open)
            if (std::dynamic_pointer_cast<tutorial::TutorialPopup>(popup)) steps.push_back(popup);
    for (const auto& popup : steps) manager->removePopupScreen(popup);
}

tutorial::TutorialHooks StartupShell::tutorialHooks() {
    tutorial::TutorialHooks h;
    h.mobile = Platform::isMobile();
    h.tablet = h.mobile && Platform::isIpad();
    h.phone = h.mobile && !h.tablet;
    h.forceRetina = h.tablet && Platform::forceRetina();
    h.amazon = h.mobile && Platform::isAmazon();
    h.track = [this](const std::string& event, const nlohmann::json& fields) { track(event, fields); };
    h.userId = [this] { return m_startupModule->login->userId(); };
    h.pixel = [this](const std::string& type) {
        if (m_trackingModule->analytics) m_trackingModule->analytics->track("attribution_pixel", {{"type", type}});
    };
    h.signup = [](const std::string& value) { Platform::adxSendEvent("signup", value); };
    h.showLoading = [](const std::string& message) {
        if (Bingo* game = Main::game()) game->showLoading(message);
    };
    h.hideLoading = [] {
        if (Bingo* game = Main::game()) game->hideLoading();
    };
    h.text = [](const std::string& id) {
        if (auto* locale = fw::Locale::i()) return locale->getString(id).value_or(id);
        return id;
    };
    h.assetFail = [](const std::string& text, int ms) { showAssetFail(text, ms); };
    h.pauseToLobby = [this] {
        if (lobby::TopBar* bar = topBar()) bar->onPause();
        else leaveRoomToLobby();
    };
    h.closeAllPopups = [] { fw::UIManager::i()->removeAllPopupScreens(); };
    h.popupOpen = [] { return fw::UIManager::i()->hasPopupScreen(); };
    h.lobbyCurrent = [this] { return inLobby(); };
    h.lobbyAnimations = [] {
        const auto& run = lobby::MainMenu::setup().neighbours.doAnimations;
        if (run) run();
        else fw::Dev::log("tutorial: no lobby is built to run its entry animations");
    };
    h.hideSettingsButton = [this] {
        lobby::TopBar* bar = topBar();
        auto art = bar ? bar->content() : nullptr;
        if (auto button = art ? art->getChildByName("settingsBtn") : nullptr) button->setVisible(false);
    };
    h.refreshTickets = [this] { refreshTopBar("Tickets"); };
    h.firstTimeSpin = [this] {
        if (m_bonusModule->bonus) m_bonusModule->bonus->daily().setFirstTimeSpin(true);
        // A tutorial that ends in the lobby (skipped there) leaves the player
        // on a lobby already built: its first free spin is offered now, once
        // the tutorial's flags are down. One that goes on into a room is
        // offered it by the lobby built on the way back.
        m_tweener->delayedCallFrames(1, [this] {
            if (inLobby() && !(m_roomModule->roomLink && m_roomModule->roomLink->entry().loadingGame())) lobby::MainMenu::showDailySpinFirstTime();
        }, m_lifetime);
    };
    h.openDailyTickets = [] { return openDailyTicketsPopup(); };
    h.dailyTicketsByPlay = [] { return static_cast<int>(gameDataWhole("dailyBonus", "ticketsByPlay")); };
    h.enableSwipeAtSummaryEnd = [] { eco::summary::GameResume::setEnableSwipeTutorial(true); };
    // The tutorial's rooms tell the friends too, once their play screen is built.
    const auto told = [this](int roomId, std::function<void()> connected) {
        return [this, roomId, connected = std::move(connected)] {
            if (m_socialModule->social) m_socialModule->social->gameAction().playRoom(roomId);
            if (connected) connected();
        };
    };
    h.playFakeRoom = [this, told](int roomId, std::function<void()> connected) {
        if (m_roomModule->roomLink) m_roomModule->roomLink->playFakeRoom(roomId, told(roomId, std::move(connected)));
    };
    h.playRoom = [this, told](int roomId, std::function<void()> connected) {
        if (m_roomModule->roomLink) m_roomModule->roomLink->enterRoom(roomId, told(roomId, std::move(connected)));
    };
    h.world = [this]() -> round::BingoWorld* { return m_roomModule->roomLink ? m_roomModule->roomLink->world() : nullptr; };
    h.destroyGame = [this] {
        if (m_roomModule->roomLink) m_roomModule->roomLink->destroyGame();
        fw::UIManager::i()->removeAllPopupScreens();
    };
    h.destroyGameToNull = [this] {
        if (m_roomModule->roomLink) m_roomModule->roomLink->destroyGameToNull();
        fw::UIManager::i()->removeAllPopupScreens();
    };
    if (h.phone) h.listenSwipe = &RoomLink::listenSwipe;
    h.switchToLobby = [this](std::function<void()> shown) {
        fw::UIManager::i()->switchScreen(fw::UIManager::i()->defaultMainMenu);
        if (m_roomModule->roomLink) m_roomModule->roomLink->whenLobbyShown(std::move(shown));
    };
    h.addTickets = [this](int tickets) {
        if (!m_economyModule->economy) return fw::Dev::log("tutorial: no wallet yet; tickets not added");
        m_economyModule->economy->ticketCounter().addTickets(tickets);
        refreshTopBar("Tickets");
    };
    h.changeCoins = [this](std::int64_t change, const std::string& reason) {
        if (m_economyModule->economy) m_economyModule->economy->coinMirror().addCoins(change, reason, false);
    };
    h.coins = [this]() -> std::int64_t { return m_economyModule->economy ? m_economyModule->economy->coins() : 0; };
    h.addPowerUp = [this](const std::string& kind, int count) {
        if (!m_economyModule->economy || count <= 0) return fw::Dev::log("tutorial: no power-up stock yet; " + kind + " not added");
        m_economyModule->economy->powerUpInventory().add(kind, static_cast<unsigned>(count));
        refreshTopBar("PowerUps");
    };
    h.resolveContent = [this](const std::string& path) { return m_roomModule->roomContent ? m_roomModule->roomContent->resolve(path) : path; };
    // The after-tutorial pack: its kinds are the service's draw, and the
    // tutorial room's item comes with it as the service gave and named it
    // (so the tutorial's own item hook gives nothing here).
    h.addPowerUpPack = [this](int count) {
        if (!m_economyModule->economy) return;
        m_economyModule->economy->claimWelcomePack(
            "afterTutorial", count, [this] { refreshTopBar("PowerUps"); }, 30, [this](const std::string& item) {
                if (m_summary) m_summary->collections().collections().add(item);
            });
    };
    h.afterTutorialCoins = [] { return static_cast<int>(gameDataWhole("money", "afterTutorial")); };
    h.afterTutorialTickets = [] { return static_cast<int>(gameDataWhole("tickets", "afterTutorial")); };
    h.afterTutorialPowerUps = [] { return static_cast<int>(gameDataWhole("powerUps", "afterTutorial")); };
    return h;
}

} // namespace bingo
