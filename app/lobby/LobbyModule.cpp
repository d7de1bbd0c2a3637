// The lobby module: made over the features it was handed, its music, and
// its two phases down. Its other steps are in the app/lobby/LobbyModule*.cpp
// files, one each: the install, the upsell checks, the entry popups'
// neighbours, the lobby chain and the chain's managers.
#include "app/lobby/LobbyModule.h"

#include "app/LoadingOverlayNeighbour.h"

#include "app/campaigns/CampaignsModule.h"
#include "app/economy/EconomyModule.h"
#include "app/lobby/LobbyAdButtons.h"
#include "app/lobby/LobbySound.h"
#include "app/platform/PlatformModule.h"
#include "app/room/RoomModule.h"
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
                         const std::unique_ptr<ShellProfile>& profile, const std::unique_ptr<ShellSummary>& summary,
                         LobbyModuleNeighbours moduleNeighbours)
    : chainNeighbours(neighbours ? std::move(neighbours) : std::make_shared<LobbyChainNeighbours>()),
      help(std::make_shared<LobbyHelp>(startup, tutorial, lobby, summary)), m_loop(loop),
      m_platform(platform), m_startup(startup), m_campaigns(campaigns), m_room(room), m_economy(economy),
      m_tutorial(tutorial), m_social(social), m_store(store), m_specialRooms(specialRooms), m_bonus(bonus),
      m_tracking(tracking), m_profile(profile), m_summary(summary), m_n(std::move(moduleNeighbours)) {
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

void LobbyModule::release() {
    if (lobbyChain) lobbyChain->release();
    if (upsell) upsell->release();
    m_focus.reset();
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
