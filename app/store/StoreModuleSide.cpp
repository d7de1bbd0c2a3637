// The store's side over the lobby's screens: its top bar, catalogue and entry
// popups (the lobby's module, read at each use: it is made after the
// store's), tracking, the tutorial's flags, the record's save, the deferred
// libraries, the friend picker and the main object's loading indicator.
#include "app/store/StoreModuleSide.h"

#include <cstdint>
#include <functional>
#include <vector>

#include "app/AssetFailNotice.h"
#include "app/lobby/LateLobby.h"
#include "app/lobby/LobbyScreenHooks.h"
#include "app/social/SocialModule.h"
#include "app/startup/PostLoader.h"
#include "app/startup/StartupModule.h"
#include "app/store/StoreLaterNeighbours.h"
#include "app/tracking/TrackingModule.h"
#include "app/tutorial/TutorialModule.h"
#include "content/Rooms.h"
#include "framework/context/AppContext.h"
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

// The lobby as the store reads it, and its entry popups' animations again.
struct StoreLobby : LateLobby {
    LateNeighbour<lobby::EntryChain> entryChain;

    bool inLobby() const { return shown(); }
    void restartAnimations() const {
        if (lobby::EntryChain* chain = entryChain.get()) chain->doAnimations();
    }
};

// The lobby's carousel rebuilt with the rooms of a kind, while it is the screen.
void updateLobbyRooms(const std::string& to) {
    if (fw::AppContext::exists() && fw::AppContext::current().hasUi()) updateMainRooms(fw::UIManager::i(), to);
}

class StoreMainSide final : public StoreModuleSide {
public:
    StoreMainSide(TrackingModule& tracking, TutorialModule& tutorial, StartupModule& startup, SocialModule& social,
                  const StoreLaterNeighbours& later)
        : m_tracking(tracking), m_tutorial(tutorial), m_startup(startup), m_social(social),
          m_lobby{later.lobby, later.entryChain}, m_overlay(later.overlay) {}
    void refreshTopBar(const std::string& kind) override { m_lobby.refreshTopBar(kind); }
    void track(const std::string& event, const nlohmann::json& fields) override { m_tracking.track(event, fields); }
    bool tutorialShowing() override {
        return m_tutorial.tutorialState && m_tutorial.tutorialState->flags.isShowingTutorial;
    }
    void refreshLobbyAfterShop() override {
        lobby::TopBar* bar = m_lobby.topBar();
        if (auto menu = std::dynamic_pointer_cast<lobby::MainMenu>(fw::UIManager::i()->screen())) {
            // The button bar the store button hid comes back, but not under an open team board.
            const auto board = social::TeamBoard::current();
            if (bar && !(board && board->isOpen())) bar->showNoTeamButton();
            if (bar) bar->hidePause();
            menu->updateDoors();
            menu->updateRooms(false);
            for (const char* kind : {"Money", "Tickets", "Spins", "PowerUps"}) m_lobby.refreshTopBar(kind);
            // The lobby's entry sequence runs again over what the shop changed.
            m_lobby.restartAnimations();
            if (bar) bar->showButtonRooms();
        }
        if (bar && Platform::isMobile()) bar->showButtonSetting();
    }
    void showOfferButton() override {
        lobby::TopBar* bar = m_lobby.topBar();
        if (bar && m_lobby.inLobby()) bar->showStarterPackButton();
    }
    void powerUpsBoughtInRoom() override {
        if (!m_lobby.inLobby() && m_startup.save) m_startup.save->forceSave();
    }
    std::vector<store::ShopRoom> shopRooms() override {
        std::vector<store::ShopRoom> out;
        content::Rooms* rooms = m_lobby.catalogue();
        if (!rooms) return out;
        for (const rt::XmlNode& room : rooms->allRooms())
            out.push_back({static_cast<std::int32_t>(room.attributeInt("id", -1)),
                           static_cast<std::int32_t>(room.attributeInt("level", 1)), room.attribute("name"),
                           room.attribute("type"), room.attribute("enabled") == "true",
                           room.attribute("isStandAlone") == "true"});
        return out;
    }
    void selectFriend(const std::string& kind, bool request) override { m_social.openSelectFriend(kind, request, {}); }
    // The full-screen store and the subscription offer give the lobby and
    // its top bar back as they close. The hooks read the root's lobby slot,
    // which outlives every screen.
    void fillStoreLobbySide(store::StoreLobbySide& side) override {
        const StoreLobby lobby = m_lobby;
        side.lobbyCurrent = [lobby] { return lobby.inLobby(); };
        side.pauseButton = [lobby](bool shown) {
            if (lobby::TopBar* bar = lobby.topBar()) shown ? bar->showPause() : bar->hidePause();
        };
        side.restartLobbyAnimations = [lobby] { lobby.restartAnimations(); };
        side.showSettingsButton = [lobby] {
            if (lobby::TopBar* bar = lobby.topBar()) bar->showButtonSetting();
        };
        // Over a room the bar keeps them off itself.
        side.showRoomsButton = [lobby] {
            if (lobby::TopBar* bar = lobby.topBar()) bar->showButtonRooms();
        };
    }
    void fillStoreScreen(store::StoreHooks& h) override {
        const StoreLobby lobby = m_lobby;
        fillStoreLobbySide(h.lobby);
        h.hideStarterPackButton = [lobby] {
            if (lobby::TopBar* bar = lobby.topBar()) bar->hideStarterPackButton();
        };
        h.loading = [overlay = m_overlay](bool shown) { shown ? overlay->showLoading("") : overlay->hideLoading(); };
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
        h.refreshDoors = [lobby] {
            if (auto menu = std::dynamic_pointer_cast<lobby::MainMenu>(fw::UIManager::i()->screen())) menu->updateDoors();
            updateLobbyRooms("jewel");
            for (const char* kind : {"Money", "Tickets", "Spins", "PowerUps"}) lobby.refreshTopBar(kind);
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
    SocialModule& m_social;
    StoreLobby m_lobby;
    std::shared_ptr<LoadingOverlayNeighbour> m_overlay;
};

} // namespace

std::shared_ptr<StoreModuleSide> storeModuleSide(TrackingModule& tracking, TutorialModule& tutorial,
                                                 StartupModule& startup, SocialModule& social,
                                                 const StoreLaterNeighbours& later) {
    return std::make_shared<StoreMainSide>(tracking, tutorial, startup, social, later);
}

} // namespace bingo
