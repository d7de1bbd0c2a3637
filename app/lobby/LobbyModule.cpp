// The lobby module: the music, the room entry, the lobby's install and its
// chains made over the features the module was handed.
#include "app/lobby/LobbyModule.h"

#include "app/bonus/BonusModule.h"
#include "app/campaigns/CampaignsModule.h"
#include "app/economy/EconomyModule.h"
#include "app/lobby/LobbyAdButtons.h"
#include "app/lobby/LobbySound.h"
#include "app/platform/PlatformModule.h"
#include "app/profile/ShellProfile.h"
#include "app/room/RoomModule.h"
#include "app/specialrooms/SpecialRoomsModule.h"
#include "app/startup/StartupModule.h"
#include "app/store/StoreModule.h"
#include "framework/sound/SfxMgr.h"
#include "lobby/MainMenu.h"
#include "platform/Platform.h"

namespace bingo {

LobbyModule::LobbyModule(rt::Loop& loop, std::shared_ptr<LobbyChainNeighbours> neighbours, PlatformModule& platform,
                         StartupModule& startup, CampaignsModule& campaigns, RoomModule& room, EconomyModule& economy,
                         TutorialModule& tutorial, SocialModule& social, StoreModule& store,
                         SpecialRoomsModule& specialRooms, BonusModule& bonus, TrackingModule& tracking,
                         const std::unique_ptr<ShellProfile>& profile, const std::unique_ptr<ShellSummary>& summary)
    : chainNeighbours(neighbours ? std::move(neighbours) : std::make_shared<LobbyChainNeighbours>()),
      help(std::make_shared<LobbyHelp>(startup, tutorial, lobby, summary)), m_loop(loop),
      m_platform(platform), m_startup(startup), m_campaigns(campaigns), m_room(room), m_economy(economy),
      m_tutorial(tutorial), m_social(social), m_store(store), m_specialRooms(specialRooms), m_bonus(bonus),
      m_tracking(tracking), m_profile(profile) {
    // The campaigns, made before this module, switch the lobby's music and
    // run its entry popups; the store's shops reach the room entry.
    campaigns.later().music = LateNeighbour<content::MusicManager>::of(music);
    campaigns.later().entryChain = LateNeighbour<lobby::EntryChain>::of(entryChain);
    // They tell the page's ads to the top bar's and the room's ad buttons.
    adButtons = lobbyAdButtons(lobby, room.roomLink);
    campaigns.later().adButtons = LateNeighbour<CampaignsAdButtons>::of(adButtons);
    // The economy, made before it, shows its refund notice in the entry popups.
    economy.later().entryChain = LateNeighbour<lobby::EntryChain>::of(entryChain);
    // Its session room's connection lets the chain's promotions start.
    economy.later().lobbyChain = LateNeighbour<LobbyChain>::of(lobbyChain);
    store.later().roomEntry = LateNeighbour<lobby::RoomEntry>::of(lobbyEntry);
    store.later().entryChain = LateNeighbour<lobby::EntryChain>::of(entryChain);
    locks = makeLocks(economy.economy);
    // The top bar's services beyond its counters are the lobby's own.
    class TopBarExtras final : public LobbyTopBarExtras {
    public:
        explicit TopBarExtras(LobbyModule& module) : m_module(module) {}
        void fillTopBarExtras(lobby::TopBarServices& services) override { m_module.fillTopBarServices(services); }

    private:
        LobbyModule& m_module;
    };
    m_topBarExtras = std::make_unique<TopBarExtras>(*this);
}

void LobbyModule::createMusic() {
    if (music) return;
    content::MusicHooks h;
    // Room tracks go through the content resolver: on a device a track
    // played once comes from the asset cache afterwards.
    h.resolve = [this](const std::string& path) { return m_room.roomContent->resolve(path); };
    h.musicEnabled = [this] { return !m_startup.save || m_startup.save->musicEnabled(); };
    h.discoRoomId = [this] { return m_startup.roles.discoRoomId; };
    h.discoDayWord = [this] {
        return m_room.roomLink && m_room.roomLink->specialRooms().isDiscoDay() ? std::string("saturday")
                                                                               : std::string("week");
    };
    h.stopMusics = [] {
        if (auto* sfx = lobbySoundManager()) sfx->stopMusics();
    };
    h.playMenuMusic = [] {
        if (auto* sfx = lobbySoundManager()) sfx->playMusic("music_menu");
    };
    h.playTrack = [this](const rt::Sound& track) {
        fw::SfxMgr* sfx = lobbySoundManager();
        if (!sfx || !music) return;
        const std::string& name = music->musicName();
        sfx->addSound(fw::SfxMgr::makeSoundObjectByClass(name, track));
        sfx->playMusic(name);
    };
    music = std::make_unique<content::MusicManager>(m_loop, *m_platform.transport, m_platform.loaded, std::move(h));
    music->reset();
}

void LobbyModule::createLobby(std::unique_ptr<LobbyRootServices> root) {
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
    doors.root = std::move(root);
    lobby = lobbyInstaller(m_loop, *m_startup.roomDLC, m_startup.roles, lobbyEntry.get(), std::move(doors),
                           m_platform.transport.get());
}

void LobbyModule::createUpsell(UpsellFeatures features, std::string likePageId) {
    UpsellSteps steps;
    steps.web = !Platform::isMobile();
    // The game's page id: a setting; empty, no page earns the like reward.
    steps.likePageId = std::move(likePageId);
    fillUpsellFeatures(steps, std::move(features),
                       {.readPrivateUserInfo = [this] { return privateUserInfo; },
                        .keepPrivateUserInfo = [this](const nlohmann::json& info) { privateUserInfo = info; },
                        .likeAnswer = [this](const nlohmann::json& answer) {
                            if (upsell) upsell->onSuccessLike(answer);
                        }});
    upsell = std::make_unique<UpsellCheck>(m_loop, std::move(steps));
}

void LobbyModule::createLobbyChain(rt::Tweener& tweener, LobbyChainSteps steps, LobbyChainFeatures features) {
    fillLobbyChainFeatures(
        steps, std::move(features), [this] { return catalogue(); }, chainNeighbours);
    steps.checkInfoUpsell = [this] {
        if (upsell) upsell->checkInfoUpsell();
    };
    lobbyChain = std::make_unique<LobbyChain>(tweener, std::move(steps));
}

void LobbyModule::release() {
    if (lobbyChain) lobbyChain->release();
    if (upsell) upsell->release();
    if (lobbyEntry) lobbyEntry->release();
}

void LobbyModule::destroyOwners() {
    lobbyChain.reset();
    lobby = {};
    lobbyEntry.reset();
    upsell.reset();
    entryChain.reset();
    m_entryNeighbours.reset();
    news.reset();
    announcement.reset();
    announcementPicture.reset();
    music.reset();
    dailyEventPicture.reset();
    chainNeighbours.reset();
    lobby::MainMenu::setSetup({});
}

} // namespace bingo
