// The tutorial module's own side: what the basic tutorial asks beyond its
// neighbours (TutorialRootServices), over the features the module was
// handed: tracking's event log, the login's player, the main object's
// loading overlay, the lobby's screen and top bar, the room's exits, the
// screen manager's popups and the game data's after-tutorial values.
#include "app/AssetFailNotice.h"
#include "app/room/RoomModule.h"
#include "app/startup/GameData.h"
#include "app/startup/StartupModule.h"
#include "app/tracking/TrackingModule.h"
#include "app/tutorial/TutorialModule.h"
#include "app/tutorial/TutorialNeighbours.h"
#include "economy/summary/GameResume.h"
#include "framework/dev/Dev.h"
#include "framework/locale/Locale.h"
#include "framework/screens/UIManager.h"
#include "lobby/MainMenu.h"
#include "lobby/TopBar.h"
#include "platform/Platform.h"
#include "runtime/tween/Tweener.h"

namespace bingo {

// The class is local to this member function, so it can reach the module's private members, such
// as m_tracking, m_n and m_lifetime. The shared pointer keeps only the adapter alive: it holds
// plain references to the module, the room module and the tweener, so all three must still exist
// at each call.
std::shared_ptr<TutorialRootServices> TutorialModule::moduleSide(RoomModule& room, rt::Tweener& tweener) {
    class ModuleSide final : public TutorialRootServices {
    public:
        ModuleSide(TutorialModule& module, RoomModule& room, rt::Tweener& tweener)
            : m_module(module), m_room(room), m_tweener(tweener) {}
        void track(const std::string& event, const nlohmann::json& fields) override {
            m_module.m_tracking.track(event, fields);
        }
        // Asked of the login at each call rather than copied when the side is made, so the login
        // must exist by the first call.
        std::string userId() override { return m_module.m_startup.login->userId(); }
        void signup(const std::string& value) override { Platform::adxSendEvent("signup", value); }
        void showLoading(const std::string& message) override { m_module.m_n.overlay->showLoading(message); }
        void hideLoading() override { m_module.m_n.overlay->hideLoading(); }
        // Falls back to the id itself, both when there is no locale and when the locale has no
        // string for it, so a caller gets the key to show rather than an error.
        std::string text(const std::string& id) override {
            if (auto* locale = fw::Locale::i()) return locale->getString(id).value_or(id);
            return id;
        }
        void assetFail(const std::string& text, int ms) override { showAssetFail(text, ms); }
        // With a top bar, its own pause handling decides how the player leaves; the room's exit is
        // called directly only when there is no bar.
        void pauseToLobby() override {
            if (lobby::TopBar* bar = topBar()) bar->onPause();
            else m_room.exits.leaveToLobby();
        }
        void closeAllPopups() override { fw::UIManager::i()->removeAllPopupScreens(); }
        bool popupOpen() override { return fw::UIManager::i()->hasPopupScreen(); }
        bool lobbyCurrent() override { return m_module.m_n.lobby.shown(); }
        void lobbyAnimations() override {
            // Tested before the call because calling an empty std::function throws; with no lobby
            // built the step is logged and skipped.
            const auto& run = lobby::MainMenu::setup().neighbours.doAnimations;
            if (run) run();
            else fw::Dev::log("tutorial: no lobby is built to run its entry animations");
        }
        void hideSettingsButton() override {
            lobby::TopBar* bar = topBar();
            // The bar, its content and the button may each be absent; the null carries through
            // both lookups and nothing is hidden.
            auto art = bar ? bar->content() : nullptr;
            if (auto button = art ? art->getChildByName("settingsBtn") : nullptr) button->setVisible(false);
        }
        void refreshTopBar(const std::string& kind) override { m_module.m_n.lobby.refreshTopBar(kind); }
        void nextFrame(std::function<void()> fn) override {
            // Tied to the module's lifetime, which destroyOwners resets before it destroys the
            // tutorial, so a call still waiting for its frame does not run on destroyed owners.
            m_tweener.delayedCallFrames(1, std::move(fn), m_module.m_lifetime);
        }
        void offerFirstDailySpin() override { lobby::MainMenu::showDailySpinFirstTime(); }
        void switchToLobby() override { fw::UIManager::i()->switchScreen(fw::UIManager::i()->defaultMainMenu); }
        void enableSwipeAtSummaryEnd() override { eco::summary::GameResume::setEnableSwipeTutorial(true); }
        int afterTutorialCoins() override { return static_cast<int>(gameDataWhole("money", "afterTutorial")); }
        int afterTutorialTickets() override { return static_cast<int>(gameDataWhole("tickets", "afterTutorial")); }
        int afterTutorialPowerUps() override { return static_cast<int>(gameDataWhole("powerUps", "afterTutorial")); }

    private:
        // Looked up afresh at each use and possibly null, so callers test the result and don't
        // keep it.
        lobby::TopBar* topBar() const { return m_module.m_n.lobby.topBar(); }

        TutorialModule& m_module;
        RoomModule& m_room;
        rt::Tweener& m_tweener;
    };
    return std::make_shared<ModuleSide>(*this, room, tweener);
}

} // namespace bingo
