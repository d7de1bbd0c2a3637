// The shell's round summary: made in the record's step after the surprise
// quest, with its neighbours (the room link's round end opens it).
#include "app/StartupShell.h"
#include "app/campaigns/CampaignsModule.h"
#include "app/economy/EconomyModule.h"
#include "app/lobby/LobbyModule.h"
#include "app/profile/ShellProfile.h"
#include "app/room/RoomModule.h"
#include "app/social/SocialModule.h"
#include "app/specialrooms/SpecialRoomsModule.h"
#include "app/startup/StartupModule.h"
#include "app/store/StoreModule.h"
#include "app/summary/ShellSummary.h"
#include "app/summary/SummaryRoundEnd.h"
#include "app/tutorial/TutorialModule.h"
#include "runtime/core/Loop.h"

#include "platform/Platform.h"

namespace bingo {

void StartupShell::createSummary() {
    if (m_summary || !m_economyModule->economy || !m_startupModule->save) return;
    // What the root still provides the summary itself: the steps of
    // features with no owner of their own yet (the top bar, the way out of
    // the room, the screens, the tutorial's flags, tracking). A local class
    // reaches the shell's steps as the shell does.
    class RootServices final : public SummaryRootServices {
    public:
        explicit RootServices(StartupShell& shell) : m_shell(shell) {}
        void refreshTopBar(const std::string& kind) override { m_shell.m_lobbyModule->refreshTopBar(kind); }
        void refreshBarCounter(const std::string& kind) override { m_shell.m_lobbyModule->refreshTopBar(kind, false); }
        void leaveToLobby() override { m_shell.m_roomModule->exits.leaveToLobby(); }
        void tournamentScreen() override {
            StartupShell* shell = &m_shell;
            shell->m_loop.setTimeout(0, shell->m_lifetime.guard([shell] {
                if (shell->m_roomModule->roomLink) shell->m_roomModule->roomLink->destroyGame();
                if (shell->m_specialRoomsModule->tournament) shell->m_specialRoomsModule->tournament->open();
            }));
        }
        // Any other tournament round: the player stays for the next one, on
        // a new in-game screen.
        void newInGameScreen() override {
            fw::UIManager* screens = fw::UIManager::i();
            screens->switchScreen(screens->defaultIngame);
        }
        eco::summary::TutorialState tutorial() override { return m_shell.m_tutorialModule->summaryFlags(); }
        void contentRequest(const std::string& placement) override { Platform::playHavenSendContentRequest(placement); }
        void log(const std::string& line) override { fw::Dev::log(line); }
        void track(const std::string& event, const nlohmann::json& fields) override { m_shell.track(event, fields); }

    private:
        StartupShell& m_shell;
    };
    SummaryNeighbours n;
    n.mobile = Platform::isMobile();
    n.loop = &m_loop;
    n.economy = m_economyModule->economy.get();
    n.save = m_startupModule->save.get();
    n.login = m_startupModule->login.get();
    n.rooms = m_lobbyModule->lobby.rooms ? m_lobbyModule->lobby.rooms() : nullptr;
    n.paths = m_roomModule->roomContent.get();
    n.quests = m_specialRoomsModule->surprise.get();
    n.surpriseRoomId = ShellSurprise::surpriseRoomId();
    n.placements.amazon = Platform::isAmazon();
    // Every so many summary presses the ads layer shows its post-round
    // placement, unless the player spent recently.
    n.placements.adsCountDisplay = &fw::UIManager::adsCountDisplay;
    if (m_roomModule->roomLink) {
        n.placements.bingosWon = &m_roomModule->roomLink->entry().bingosWon;
        n.placements.bingosLost = &m_roomModule->roomLink->entry().bingosLost;
    }
    // Made before the summary; read at each use.
    n.room = LateNeighbour<SummaryRoomReads>::of(m_roomModule->roomLink);
    n.ads = LateNeighbour<SummaryAdBreaks>::of(m_campaignsModule->ads);
    n.mystery = LateNeighbour<SummaryMysteryRooms>::of(m_specialRoomsModule->mystery);
    n.tournament = LateNeighbour<SummaryTournamentScore>::of(m_specialRoomsModule->tournament);
    n.store = LateNeighbour<SummaryVaultRecords>::of(m_storeModule->store);
    n.downloads = LateNeighbour<content::RoomDLC>::of(m_startupModule->roomDLC);
    n.roomTutorials = LateNeighbour<tutorial::RoomTutorials>::of(m_tutorialModule->roomTutorials);
    // Made after the summary, with the rest of the record's owners.
    n.profile = LateNeighbour<SummaryProfileDoor>::of(m_profile);
    n.social = LateNeighbour<ShellSocial>::of(m_socialModule->social);
    n.root = std::make_shared<RootServices>(*this);
    m_summary = std::make_unique<ShellSummary>(std::move(n));
    // The room link's round end opens it; the profile, made next, is read at each use.
    if (m_roomModule->roomLink)
        connectRoundEnd(*m_roomModule->roomLink,
                        {LateNeighbour<ShellSummary>::of(m_summary), LateNeighbour<ShellProfile>::of(m_profile),
                         LateNeighbour<tutorial::BasicTutorial>::of(m_tutorialModule->tutorial),
                         LateNeighbour<ShellSurprise>::of(m_specialRoomsModule->surprise)});
}

} // namespace bingo
