// The shell's side of the basic tutorial: the tutorial module's step with
// the main object, what the root still provides to the tutorial's hooks,
// and the tutorial's start once a new player reaches the lobby.
#include "app/AssetFailNotice.h"
#include "app/startup/GameData.h"
#include "app/bonus/ShellDailyGifts.h"
#include "app/StartupShell.h"
#include "framework/locale/Locale.h"
#include "lobby/MainMenu.h"
#include "platform/Platform.h"
#include "app/bonus/BonusModule.h"
#include "app/economy/EconomyModule.h"
#include "app/lobby/LobbyModule.h"
#include "app/platform/PlatformModule.h"
#include "app/room/RoomModule.h"
#include "app/social/SocialModule.h"
#include "app/startup/StartupModule.h"
#include "app/summary/ShellSummary.h"
#include "app/tracking/TrackingModule.h"
#include "app/tutorial/TutorialModule.h"
#include "app/tutorial/TutorialNeighbours.h"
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
    m_tutorialModule->create(tutorialRootServices(), *m_roomModule, *m_socialModule, *m_economyModule, *m_bonusModule,
                             m_summary, m_profile, *m_lobbyModule);
    m_tutorialModule->tutorialWatch = m_loop.setInterval(kTutorialWatchMs, m_lifetime.guard([this] { checkTutorialStart(); }));
}

void StartupShell::checkTutorialStart() {
    if (!m_tutorialModule->tutorial) return;
    m_tutorialModule->configure();
    if (!m_lobbyModule->inLobby() || !lobby::MainMenu::hasBeenRendered()) return;
    // A new player's tutorial starts the daily tickets' and the daily free
    // spin's clocks, as the lobby's own start of it does: the top bar counts
    // both down from here, and the wheel offers no free spin the service
    // does not owe yet (its first load only starts that wait). The daily
    // spinner's first spin stays the player's: its first-time flag opens it
    // ready.
    if (m_tutorialModule->tutorial->startIfDue(m_startupModule->save && m_startupModule->save->loadedData()) && m_bonusModule->bonus) {
        m_bonusModule->bonus->daily().saveLastReceivedSpin();
        m_bonusModule->bonus->daily().saveLastReceivedBonus();
    }
}

std::shared_ptr<TutorialRootServices> StartupShell::tutorialRootServices() {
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
            else m_shell.m_roomModule->exits.leaveToLobby();
        }
        void closeAllPopups() override { fw::UIManager::i()->removeAllPopupScreens(); }
        bool popupOpen() override { return fw::UIManager::i()->hasPopupScreen(); }
        bool lobbyCurrent() override { return m_shell.m_lobbyModule->inLobby(); }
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
        void refreshTopBar(const std::string& kind) override { m_shell.m_lobbyModule->refreshTopBar(kind); }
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
    return std::make_shared<RootSide>(*this);
}

} // namespace bingo
