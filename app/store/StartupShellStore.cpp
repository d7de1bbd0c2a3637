// The root's side of the store: what it still provides the store itself, the
// chat's smiley shop, and the lobby redrawn after a shop closes. The store
// module (app/store/StoreModule.cpp) makes the store over the economy with
// its prices asked.
#include "app/StartupShell.h"
#include "app/economy/EconomyModule.h"
#include "app/lobby/LobbyModule.h"
#include "app/social/SocialModule.h"
#include "app/startup/StartupModule.h"
#include "app/store/StoreModule.h"
#include "runtime/core/Loop.h"
#include "app/Main.h"
#include "tutorial/TutorialState.h"

#include "app/AssetFailNotice.h"
#include "framework/locale/Locale.h"
#include "framework/screens/UIManager.h"
#include "lobby/MainMenu.h"
#include "platform/Platform.h"
#include "social/screens/TeamBoard.h"

namespace bingo {

void StartupShell::createStore() {
    if (m_storeModule->store || !m_economyModule->economy) return;
    // What the root still provides the store itself: the steps of features
    // with no owner of their own yet (the top bar, the lobby's screens, the
    // tutorial, the friend picker). A local class reaches the shell's steps
    // as the shell does.
    class RootServices final : public StoreRootServices {
    public:
        explicit RootServices(StartupShell& shell) : m_shell(shell) {}
        void refreshTopBar(const std::string& kind) override { m_shell.refreshTopBar(kind); }
        void track(const std::string& event, const nlohmann::json& fields) override { m_shell.track(event, fields); }
        bool tutorialShowing() override {
            return m_shell.tutorialState() && m_shell.tutorialState()->flags.isShowingTutorial;
        }
        void refreshLobbyAfterShop() override { m_shell.refreshLobbyAfterShop(); }
        void showOfferButton() override {
            lobby::TopBar* bar = m_shell.topBar();
            if (bar && m_shell.inLobby()) bar->showStarterPackButton();
        }
        void powerUpsBoughtInRoom() override {
            if (!m_shell.inLobby() && m_shell.m_startupModule->save) m_shell.m_startupModule->save->forceSave();
        }
        std::vector<store::ShopRoom> shopRooms() override {
            std::vector<store::ShopRoom> out;
            content::Rooms* rooms = m_shell.m_lobbyModule->lobby.rooms ? m_shell.m_lobbyModule->lobby.rooms() : nullptr;
            if (!rooms) return out;
            for (const rt::XmlNode& room : rooms->allRooms())
                out.push_back({static_cast<std::int32_t>(room.attributeInt("id", -1)),
                               static_cast<std::int32_t>(room.attributeInt("level", 1)), room.attribute("name"),
                               room.attribute("type"), room.attribute("enabled") == "true",
                               room.attribute("isStandAlone") == "true"});
            return out;
        }
        void selectFriend(const std::string& kind, bool request) override { m_shell.openSelectFriend(kind, request, {}); }
        // The full-screen store and the subscription offer give the lobby and
        // its top bar back as they close.
        void fillStoreLobbySide(store::StoreLobbySide& side) override {
            StartupShell* shell = &m_shell;
            side.lobbyCurrent = [shell] { return shell->inLobby(); };
            side.pauseButton = [shell](bool shown) {
                if (lobby::TopBar* bar = shell->topBar()) shown ? bar->showPause() : bar->hidePause();
            };
            side.restartLobbyAnimations = [shell] {
                if (shell->m_lobbyModule->entryChain) shell->m_lobbyModule->entryChain->doAnimations();
            };
            side.showSettingsButton = [shell] {
                if (lobby::TopBar* bar = shell->topBar()) bar->showButtonSetting();
            };
            // Over a room the bar keeps them off itself.
            side.showRoomsButton = [shell] {
                if (lobby::TopBar* bar = shell->topBar()) bar->showButtonRooms();
            };
        }
        void fillStoreScreen(store::StoreHooks& h) override {
            StartupShell* shell = &m_shell;
            fillStoreLobbySide(h.lobby);
            h.hideStarterPackButton = [shell] {
                if (lobby::TopBar* bar = shell->topBar()) bar->hideStarterPackButton();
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
            h.refreshDoors = [shell] {
                if (auto menu = std::dynamic_pointer_cast<lobby::MainMenu>(fw::UIManager::i()->screen())) menu->updateDoors();
                shell->updateMainRooms("jewel");
                for (const char* kind : {"Money", "Tickets", "Spins", "PowerUps"}) shell->refreshTopBar(kind);
            };
            h.createTeamBoard = [] {
                if (auto menu = std::dynamic_pointer_cast<lobby::MainMenu>(fw::UIManager::i()->screen())) menu->createTeamBoard();
            };
            h.assetFail = [](const std::string& text) { showAssetFail(text, 5000); };
        }

    private:
        StartupShell& m_shell;
    };
    m_storeModule->createStore(std::make_shared<RootServices>(*this));
}

// The chat's smiley shop and its no-coins popup are the store's.
void StartupShell::connectSmileyShop() {
    if (!m_socialModule->smileySource || !m_storeModule->store) return;
    m_socialModule->smileySource->shop = [this] {
        if (m_storeModule->store) m_storeModule->store->openSmileyShop();
    };
    // The chat's panel names what was to be bought by its locale id.
    m_socialModule->smileySource->noMoney = [this](const std::string& whatToBuy) {
        if (m_storeModule->store) m_storeModule->store->noMoney({true, fw::Locale::i()->getString(whatToBuy).value_or(whatToBuy)});
    };
}

void StartupShell::refreshLobbyAfterShop() {
    lobby::TopBar* bar = topBar();
    if (auto menu = std::dynamic_pointer_cast<lobby::MainMenu>(fw::UIManager::i()->screen())) {
        // The button bar the store button hid comes back, but not under an open team board.
        const auto board = social::TeamBoard::current();
        if (bar && !(board && board->isOpen())) bar->showNoTeamButton();
        if (bar) bar->hidePause();
        menu->updateDoors();
        menu->updateRooms(false);
        for (const char* kind : {"Money", "Tickets", "Spins", "PowerUps"}) refreshTopBar(kind);
        // The lobby's entry sequence runs again over what the shop changed.
        if (m_lobbyModule->entryChain) m_lobbyModule->entryChain->doAnimations();
        if (bar) bar->showButtonRooms();
    }
    if (bar && Platform::isMobile()) bar->showButtonSetting();
}

} // namespace bingo
