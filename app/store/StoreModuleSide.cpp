// The store's side over the lobby's screens: its top bar, catalogue and entry
// popups (the lobby's module), tracking, the tutorial's flags, the record's
// save, the deferred libraries and the main object's loading indicator.
#include "app/store/StoreModuleSide.h"

#include <cstdint>
#include <functional>
#include <vector>

#include "app/AssetFailNotice.h"
#include "app/Bingo.h"
#include "app/Main.h"
#include "app/lobby/LobbyModule.h"
#include "app/startup/PostLoader.h"
#include "app/startup/StartupModule.h"
#include "app/store/StoreNeighbours.h"
#include "app/tracking/TrackingModule.h"
#include "app/tutorial/TutorialModule.h"
#include "content/Rooms.h"
#include "framework/screens/UIManager.h"
#include "lobby/EntryChain.h"
#include "lobby/MainMenu.h"
#include "lobby/TopBar.h"
#include "platform/Platform.h"
#include "social/screens/TeamBoard.h"
#include "store/CollectionShop.h"
#include "store/StoreScreens.h"
#include "tutorial/TutorialState.h"

namespace bingo {
namespace {

lobby::TopBar* topBarOf(const LobbyModule& lobby) { return lobby.lobby.topBar ? lobby.lobby.topBar() : nullptr; }

class StoreMainSide final : public StoreModuleSide {
public:
    StoreMainSide(TrackingModule& tracking, TutorialModule& tutorial, StartupModule& startup, LobbyModule& lobby,
                  std::shared_ptr<StoreRootSteps> steps)
        : m_tracking(tracking), m_tutorial(tutorial), m_startup(startup), m_lobby(lobby), m_steps(std::move(steps)) {}
    void refreshTopBar(const std::string& kind) override { m_lobby.refreshTopBar(kind); }
    void track(const std::string& event, const nlohmann::json& fields) override { m_tracking.track(event, fields); }
    bool tutorialShowing() override {
        return m_tutorial.tutorialState && m_tutorial.tutorialState->flags.isShowingTutorial;
    }
    void refreshLobbyAfterShop() override {
        lobby::TopBar* bar = topBarOf(m_lobby);
        if (auto menu = std::dynamic_pointer_cast<lobby::MainMenu>(fw::UIManager::i()->screen())) {
            // The button bar the store button hid comes back, but not under an open team board.
            const auto board = social::TeamBoard::current();
            if (bar && !(board && board->isOpen())) bar->showNoTeamButton();
            if (bar) bar->hidePause();
            menu->updateDoors();
            menu->updateRooms(false);
            for (const char* kind : {"Money", "Tickets", "Spins", "PowerUps"}) m_lobby.refreshTopBar(kind);
            // The lobby's entry sequence runs again over what the shop changed.
            if (m_lobby.entryChain) m_lobby.entryChain->doAnimations();
            if (bar) bar->showButtonRooms();
        }
        if (bar && Platform::isMobile()) bar->showButtonSetting();
    }
    void showOfferButton() override {
        lobby::TopBar* bar = topBarOf(m_lobby);
        if (bar && m_lobby.inLobby()) bar->showStarterPackButton();
    }
    void powerUpsBoughtInRoom() override {
        if (!m_lobby.inLobby() && m_startup.save) m_startup.save->forceSave();
    }
    std::vector<store::ShopRoom> shopRooms() override {
        std::vector<store::ShopRoom> out;
        content::Rooms* rooms = m_lobby.lobby.rooms ? m_lobby.lobby.rooms() : nullptr;
        if (!rooms) return out;
        for (const rt::XmlNode& room : rooms->allRooms())
            out.push_back({static_cast<std::int32_t>(room.attributeInt("id", -1)),
                           static_cast<std::int32_t>(room.attributeInt("level", 1)), room.attribute("name"),
                           room.attribute("type"), room.attribute("enabled") == "true",
                           room.attribute("isStandAlone") == "true"});
        return out;
    }
    void selectFriend(const std::string& kind, bool request) override { m_steps->selectFriend(kind, request); }
    // The full-screen store and the subscription offer give the lobby and
    // its top bar back as they close. The hooks read the lobby's module,
    // which outlives every screen.
    void fillStoreLobbySide(store::StoreLobbySide& side) override {
        LobbyModule* lobby = &m_lobby;
        side.lobbyCurrent = [lobbyModule = &m_lobby] { return lobbyModule->inLobby(); };
        side.pauseButton = [lobby](bool shown) {
            if (lobby::TopBar* bar = topBarOf(*lobby)) shown ? bar->showPause() : bar->hidePause();
        };
        side.restartLobbyAnimations = [lobby] {
            if (lobby->entryChain) lobby->entryChain->doAnimations();
        };
        side.showSettingsButton = [lobby] {
            if (lobby::TopBar* bar = topBarOf(*lobby)) bar->showButtonSetting();
        };
        // Over a room the bar keeps them off itself.
        side.showRoomsButton = [lobby] {
            if (lobby::TopBar* bar = topBarOf(*lobby)) bar->showButtonRooms();
        };
    }
    void fillStoreScreen(store::StoreHooks& h) override {
        LobbyModule* lobby = &m_lobby;
        fillStoreLobbySide(h.lobby);
        h.hideStarterPackButton = [lobby] {
            if (lobby::TopBar* bar = topBarOf(*lobby)) bar->hideStarterPackButton();
        };
        h.loading = [](bool shown) {
            if (Bingo* game = Main::game()) shown ? game->showLoading() : game->hideLoading();
        };
        h.deferredDone = [] {
            PostLoader* post = PostLoader::instance();
            return !post || post->isDone();
        };
        h.whenDeferredDone = [](std::function<void()> fn) {
            PostLoader* post = PostLoader::instance();
            if (post && !post->isDone()) post->addDoneCallback(std::move(fn), "store", "main", true);
            else if (fn) fn();
        };
        h.dropDeferredWaiters = [] {
            if (PostLoader* post = PostLoader::instance()) post->removeDoneCallbacks();
        };
        h.refreshDoors = [steps = m_steps, lobbyModule = &m_lobby] {
            if (auto menu = std::dynamic_pointer_cast<lobby::MainMenu>(fw::UIManager::i()->screen())) menu->updateDoors();
            steps->updateMainRooms("jewel");
            for (const char* kind : {"Money", "Tickets", "Spins", "PowerUps"}) lobbyModule->refreshTopBar(kind);
        };
        h.createTeamBoard = [] {
            if (auto menu = std::dynamic_pointer_cast<lobby::MainMenu>(fw::UIManager::i()->screen())) menu->createTeamBoard();
        };
        h.assetFail = [](const std::string& text) { showAssetFail(text, 5000); };
    }

private:
    TrackingModule& m_tracking;
    TutorialModule& m_tutorial;
    StartupModule& m_startup;
    LobbyModule& m_lobby;
    std::shared_ptr<StoreRootSteps> m_steps;
};

} // namespace

std::shared_ptr<StoreModuleSide> storeModuleSide(TrackingModule& tracking, TutorialModule& tutorial,
                                                 StartupModule& startup, LobbyModule& lobby,
                                                 std::shared_ptr<StoreRootSteps> steps) {
    // Without the root's steps the side is not whole: the store's set then
    // names its root as missing.
    if (!steps) return nullptr;
    return std::make_shared<StoreMainSide>(tracking, tutorial, startup, lobby, std::move(steps));
}

} // namespace bingo
