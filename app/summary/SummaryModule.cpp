// The round summary's module: the summary over the record's owners, the
// room link's round end that opens it, and the summary's own side.
#include "app/summary/SummaryModule.h"

#include "app/campaigns/CampaignsModule.h"
#include "app/economy/EconomyModule.h"
#include "app/profile/ShellProfile.h"
#include "app/room/RoomModule.h"
#include "app/social/SocialModule.h"
#include "app/specialrooms/SpecialRoomsModule.h"
#include "app/startup/StartupModule.h"
#include "app/store/StoreModule.h"
#include "app/summary/ShellSummary.h"
#include "app/summary/SummaryRoundEnd.h"
#include "app/tracking/TrackingModule.h"
#include "app/tutorial/TutorialModule.h"
#include "framework/dev/Dev.h"
#include "framework/screens/UIManager.h"
#include "platform/Platform.h"
#include "runtime/core/Loop.h"

namespace bingo {

namespace {

// What the summary asks of the features around it: the lobby's top bar
// (nothing to redraw before the lobby is made), the room's way out, the
// tournament's screen, the tutorials' flags, the platform and the tracking.
class SummarySide final : public SummaryModuleSide {
public:
    SummarySide(rt::Loop& loop, const rt::Lifetime& lifetime, LateLobby lobby, RoomModule& room,
                const std::unique_ptr<TournamentWiring>& tournament, TutorialModule& tutorial,
                TrackingModule& tracking)
        : m_loop(loop), m_lifetime(lifetime), m_lobby(lobby), m_room(room), m_tournament(tournament),
          m_tutorial(tutorial), m_tracking(tracking) {}
    void refreshTopBar(const std::string& kind) override { m_lobby.refreshTopBar(kind); }
    void refreshBarCounter(const std::string& kind) override { m_lobby.refreshBarCounter(kind); }
    void leaveToLobby() override { m_room.exits.leaveToLobby(); }
    // After the day's last round: once the current call has unwound, the
    // room goes and the tournament's screen opens.
    void tournamentScreen() override {
        RoomModule* room = &m_room;
        const std::unique_ptr<TournamentWiring>* tournament = &m_tournament;
        m_loop.setTimeout(0, m_lifetime.guard([room, tournament] {
            if (room->roomLink) room->roomLink->destroyGame();
            if (*tournament) (*tournament)->open();
        }));
    }
    // Any other tournament round: the player stays for the next one, on a
    // new in-game screen.
    void newInGameScreen() override {
        fw::UIManager* screens = fw::UIManager::i();
        screens->switchScreen(screens->defaultIngame);
    }
    eco::summary::TutorialState tutorial() override { return m_tutorial.summaryFlags(); }
    void contentRequest(const std::string& placement) override { Platform::playHavenSendContentRequest(placement); }
    void log(const std::string& line) override { fw::Dev::log(line); }
    void track(const std::string& event, const nlohmann::json& fields) override { m_tracking.track(event, fields); }

private:
    rt::Loop& m_loop;
    const rt::Lifetime& m_lifetime;
    LateLobby m_lobby;
    RoomModule& m_room;
    const std::unique_ptr<TournamentWiring>& m_tournament;
    TutorialModule& m_tutorial;
    TrackingModule& m_tracking;
};

} // namespace

SummaryModule::SummaryModule(rt::Loop& loop, StartupModule& startup, TrackingModule& tracking,
                             CampaignsModule& campaigns, TutorialModule& tutorial, RoomModule& room,
                             SummaryModuleNeighbours neighbours)
    : m_loop(loop), m_startup(startup), m_tracking(tracking), m_campaigns(campaigns), m_tutorial(tutorial),
      m_room(room), m_neighbours(std::move(neighbours)),
      m_wiring(rt::Wiring::addHolder([this] { return m_neighbours.missingSlots(); })) {}

SummaryModule::~SummaryModule() = default;

void SummaryModule::createSummary(EconomyModule& economy, SpecialRoomsModule& specialRooms, StoreModule& store,
                                  SocialModule& social, const std::unique_ptr<ShellProfile>& profile) {
    if (summary || !economy.economy || !m_startup.save) return;
    SummaryNeighbours n;
    n.mobile = Platform::isMobile();
    n.loop = &m_loop;
    n.economy = economy.economy.get();
    n.save = m_startup.save.get();
    n.login = m_startup.login.get();
    n.rooms = m_neighbours.lobby.catalogue();
    n.paths = m_room.roomContent.get();
    n.quests = specialRooms.surprise.get();
    n.surpriseRoomId = ShellSurprise::surpriseRoomId();
    n.placements.amazon = Platform::isAmazon();
    // Every so many summary presses the ads layer shows its post-round
    // placement, unless the player spent recently.
    n.placements.adsCountDisplay = &fw::UIManager::adsCountDisplay;
    if (m_room.roomLink) {
        n.placements.bingosWon = &m_room.roomLink->entry().bingosWon;
        n.placements.bingosLost = &m_room.roomLink->entry().bingosLost;
    }
    // Made before the summary; read at each use.
    n.room = LateNeighbour<SummaryRoomReads>::of(m_room.roomLink);
    n.ads = LateNeighbour<SummaryAdBreaks>::of(m_campaigns.ads);
    n.mystery = LateNeighbour<SummaryMysteryRooms>::of(specialRooms.mystery);
    n.tournament = LateNeighbour<SummaryTournamentScore>::of(specialRooms.tournament);
    n.store = LateNeighbour<SummaryVaultRecords>::of(store.store);
    n.downloads = LateNeighbour<content::RoomDLC>::of(m_startup.roomDLC);
    n.roomTutorials = LateNeighbour<tutorial::RoomTutorials>::of(m_tutorial.roomTutorials);
    // Made after the summary, with the rest of the record's owners.
    n.profile = LateNeighbour<SummaryProfileDoor>::of(profile);
    n.social = LateNeighbour<ShellSocial>::of(social.social);
    n.root = std::make_shared<SummarySide>(m_loop, m_lifetime, m_neighbours.lobby, m_room, specialRooms.tournament,
                                           m_tutorial, m_tracking);
    summary = std::make_unique<ShellSummary>(std::move(n));
    // The room link's round end opens it; the profile, made next, is read at each use.
    if (m_room.roomLink)
        connectRoundEnd(*m_room.roomLink,
                        {LateNeighbour<ShellSummary>::of(summary), LateNeighbour<ShellProfile>::of(profile),
                         LateNeighbour<tutorial::BasicTutorial>::of(m_tutorial.tutorial),
                         LateNeighbour<ShellSurprise>::of(specialRooms.surprise)});
    // Gift boxes an earlier run's summary never opened.
    summary->openLeftGiftBoxes();
}

void SummaryModule::release() {
    if (summary) summary->release();
}

void SummaryModule::destroyOwners() {
    m_lifetime.reset();
    summary.reset();
}

} // namespace bingo
