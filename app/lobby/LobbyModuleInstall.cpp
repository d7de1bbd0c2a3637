// The lobby's install and its start: the doors, top bar and carousel over
// the features the module was handed, with the module's own side (the
// message centre, the rescue story, the music, the surprise room); then,
// once the main object's gate has chosen, the lobby made the main menu,
// its screen neighbours wired and the player's save asked for.
#include "app/Main.h"
#include "app/bonus/BonusModule.h"
#include "app/campaigns/CampaignsModule.h"
#include "app/economy/EconomyModule.h"
#include "app/lobby/LobbyModule.h"
#include "app/lobby/LobbyScreenHooks.h"
#include "app/platform/PlatformModule.h"
#include "app/profile/ShellProfile.h"
#include "app/room/RoomLink.h"
#include "app/room/RoomModule.h"
#include "app/social/SocialModule.h"
#include "app/specialrooms/ShellSurprise.h"
#include "app/specialrooms/SpecialRoomsModule.h"
#include "app/startup/StartupModule.h"
#include "app/store/StoreModule.h"
#include "app/tutorial/TutorialModule.h"
#include "framework/screens/UIManager.h"
#include "lobby/MainMenu.h"
#include "platform/Platform.h"
#include "service/GuestPopups.h"

namespace bingo {

std::unique_ptr<LobbyRootServices> LobbyModule::lobbySide() {
    class Side final : public LobbyRootServices {
    public:
        explicit Side(LobbyModule& module) : m_module(module) {}
        void openInbox() override {
            // A device player not connected through the social network is asked to connect first.
            if (Platform::isMobile() && !m_module.m_startup.login->fbConneted()) {
                if (auto upsell = svc::GuestGift::show()) fw::UIManager::i()->addPopUpScreen(upsell);
                return;
            }
            m_module.m_social.openInbox();
        }
        // The story from its first page, with its page buttons.
        void openRescueStory(std::int32_t roomId) override { m_module.openStory(roomId, 1, true); }
        void playMenuMusic() override {
            if (m_module.music) m_module.music->playMenuMusic();
        }
        std::int32_t surpriseRoomId() override { return ShellSurprise::surpriseRoomId(); }

    private:
        LobbyModule& m_module;
    };
    return std::make_unique<Side>(*this);
}

void LobbyModule::createLobby() {
    LobbyFeatureNeighbours doors;
    // Made with the player's record, after the lobby.
    doors.economy = LateNeighbour<LobbyEconomyReads>::of(m_economy.economy);
    doors.store = LateNeighbour<LobbyStoreDoors>::of(m_store.store);
    doors.bonus = LateNeighbour<LobbyBonusDoors>::of(m_bonus.bonus);
    doors.tournament = LateNeighbour<LobbyTournamentDoors>::of(m_specialRooms.tournament);
    doors.surprise = LateNeighbour<LobbySurpriseDoors>::of(m_specialRooms.surprise);
    doors.profile = LateNeighbour<LobbyProfileDoors>::of(m_profile);
    doors.megaCard = m_specialRooms.megaCardRoom.get();
    doors.doorModes = m_specialRooms.disco.get();
    doors.proRooms = m_room.roomLink.get();
    doors.campaigns = m_campaigns.campaigns.get();
    doors.locks = locks.get();
    doors.roomExits = &m_room.exits;
    doors.help = help.get();
    doors.topBarExtras = m_topBarExtras.get();
    doors.root = lobbySide();
    lobby = lobbyInstaller(m_loop, *m_startup.roomDLC, m_startup.roles, lobbyEntry.get(), std::move(doors),
                           m_platform.transport.get());
}

void LobbyModule::startLobby(std::function<void()> recordLoaded) {
    Bingo* game = Main::game();
    if (!game) return;
    // The screens that play the framework's roles in this game: the lobby
    // (main menu and level selection) and the invisible in-game screen.
    lobby.install();
    wireTeamBoard();
    auto& menu = lobby::MainMenu::setup().neighbours;
    // The lobby's first-time daily spinner waits for the basic tutorial.
    menu.basicTutorialDone = [this] {
        return !m_tutorial.tutorialState || m_tutorial.tutorialState->hasDoneBasicTutorial();
    };
    menu.tutorialShowing = [this] {
        return m_tutorial.tutorialState && m_tutorial.tutorialState->flags.isShowingTutorial;
    };
    menu.showCometCrossPromo = [this] {
        if (m_campaigns.campaigns) m_campaigns.campaigns->showCometCrossPromo();
    };
    m_campaigns.connectLobbyAds();
    initUIManagerStates(*fw::UIManager::i(), lobby.topBar);
    // The settings box's support and privacy links, as the bootstrap gives them.
    lobby::TopBar::supportUrl = m_startup.login->switches().supportUrl;
    lobby::TopBar::privacyUrl = m_startup.login->switches().privacyUrl;
    // The service-backed save of the connected player; the chain begins once
    // it has loaded and its record has been checked.
    game->printNextPercentage();
    m_startup.createSave(m_lifetime.guard([this] { m_startup.onLogin(m_economy); }));
    m_startup.loadSave(std::move(recordLoaded));
}

} // namespace bingo
