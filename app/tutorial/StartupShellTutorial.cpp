// The shell's side of the basic tutorial: its stored flags, its neighbours
// (one per feature it reaches, each made in that feature's folder:
// app/tutorial/TutorialProviders.h), and its start once a new player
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
#include "app/tutorial/TutorialProviders.h"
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
    // What the root still provides itself: its event log, the player's id,
    // the loading overlay, the screens and the lobby, the top bar and the
    // game data. A local class reaches the shell's steps as the shell does.
    class RootSide final : public TutorialRootServices {
    public:
        explicit RootSide(StartupShell& shell) : m_shell(shell) {}
        void track(const std::string& event, const nlohmann::json& fields) override { m_shell.track(event, fields); }
        std::string userId() override { return m_shell.m_startupModule->login->userId(); }
        void signup(const std::string& value) override { Platform::adxSendEvent("signup", value); }
        void showLoading(const std::string& message) override {
            if (Bingo* game = Main::game()) game->showLoading(message);
        }
        void hideLoading() override {
            if (Bingo* game = Main::game()) game->hideLoading();
        }
        std::string text(const std::string& id) override {
            if (auto* locale = fw::Locale::i()) return locale->getString(id).value_or(id);
            return id;
        }
        void assetFail(const std::string& text, int ms) override { showAssetFail(text, ms); }
        void pauseToLobby() override {
            if (lobby::TopBar* bar = m_shell.topBar()) bar->onPause();
            else m_shell.leaveRoomToLobby();
        }
        void closeAllPopups() override { fw::UIManager::i()->removeAllPopupScreens(); }
        bool popupOpen() override { return fw::UIManager::i()->hasPopupScreen(); }
        bool lobbyCurrent() override { return m_shell.inLobby(); }
        void lobbyAnimations() override {
            const auto& run = lobby::MainMenu::setup().neighbours.doAnimations;
            if (run) run();
            else fw::Dev::log("tutorial: no lobby is built to run its entry animations");
        }
        void hideSettingsButton() override {
            lobby::TopBar* bar = m_shell.topBar();
            auto art = bar ? bar->content() : nullptr;
            if (auto button = art ? art->getChildByName("settingsBtn") : nullptr) button->setVisible(false);
        }
        void refreshTopBar(const std::string& kind) override { m_shell.refreshTopBar(kind); }
        void nextFrame(std::function<void()> fn) override {
            m_shell.m_tweener->delayedCallFrames(1, std::move(fn), m_shell.m_lifetime);
        }
        void offerFirstDailySpin() override { lobby::MainMenu::showDailySpinFirstTime(); }
        void switchToLobby() override { fw::UIManager::i()->switchScreen(fw::UIManager::i()->defaultMainMenu); }
        void enableSwipeAtSummaryEnd() override { eco::summary::GameResume::setEnableSwipeTutorial(true); }
        int afterTutorialCoins() override { return static_cast<int>(gameDataWhole("money", "afterTutorial")); }
        int afterTutorialTickets() override { return static_cast<int>(gameDataWhole("tickets", "afterTutorial")); }
        int afterTutorialPowerUps() override { return static_cast<int>(gameDataWhole("powerUps", "afterTutorial")); }

    private:
        StartupShell& m_shell;
    };
    TutorialNeighbours n;
    n.room = tutorialRoomDoors(m_roomModule->roomLink);
    n.social = tutorialStories(m_socialModule->social);
    n.economy = tutorialWallet(m_economyModule->economy);
    n.collections = tutorialCollections(m_summary);
    n.content = tutorialContent(m_roomModule->roomContent);
    n.bonus = tutorialBonus(m_bonusModule->bonus);
    n.tracking = tutorialTracking(m_trackingModule->analytics);
    n.root = std::make_shared<RootSide>(*this);
    tutorial::TutorialHooks h;
    h.mobile = Platform::isMobile();
    h.tablet = h.mobile && Platform::isIpad();
    h.phone = h.mobile && !h.tablet;
    h.forceRetina = h.tablet && Platform::forceRetina();
    h.amazon = h.mobile && Platform::isAmazon();
    return tutorialHooksOf(std::move(n), h);
}

} // namespace bingo
