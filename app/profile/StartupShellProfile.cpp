// The shell's profile step: the profile popup over the loaded save, what it
// reads of the rest of the game, and the guest gate's sign-in it offers.
#include "app/StartupShell.h"
#include "app/bonus/BonusModule.h"
#include "app/economy/EconomyModule.h"
#include "app/lobby/LobbyModule.h"
#include "app/profile/ShellProfile.h"
#include "app/room/RoomModule.h"
#include "app/startup/StartupModule.h"
#include "app/store/StoreModule.h"
#include "app/summary/ShellSummary.h"
#include "app/tutorial/TutorialModule.h"

#include "app/startup/GuestSignIn.h"
#include "lobby/MainMenu.h"
#include "platform/Platform.h"

namespace bingo {

// The profile popup and what it reads of the rest of the game.
void StartupShell::createProfile() {
    if (m_profile || !m_economyModule->economy || !m_summary) return;
    // What the root still provides the profile itself: the steps of features
    // with no owner of their own yet (the lobby, its team board, the room
    // exit, the friend picker, tracking).
    class RootServices final : public ProfileRootServices {
    public:
        explicit RootServices(StartupShell& shell) : m_shell(shell) {}
        content::Rooms* rooms() override { return m_shell.m_lobbyModule->lobby.rooms ? m_shell.m_lobbyModule->lobby.rooms() : nullptr; }
        // Cards bought for a round that has not started go back with their
        // tickets, as when the top bar leaves.
        void destroyGameToNull() override {
            const lobby::RoomExit x = m_shell.m_roomModule->exits.roomExit();
            if (!x.hasWorld()) return;
            if (const std::int64_t paid = x.boughtPrice(); paid > 0) x.refundTickets(paid);
            x.clearPendingRefunds();
            if (m_shell.m_roomModule->roomLink) m_shell.m_roomModule->roomLink->destroyGameToNull();
        }
        // Back in the lobby: its doors, its regular rooms' carousel, then its
        // popup sequence again (a refund notice waiting first).
        void lobbyClosed() override {
            m_shell.updateDoors();
            m_shell.updateMainRooms("jewel");
            if (const auto& more = lobby::MainMenu::setup().neighbours.doAnimations) more();
        }
        void hideTeamBoard() override {
            if (m_shell.m_lobbyModule->entryChain && m_shell.m_lobbyModule->entryChain->hooks().collapseTeamBoard)
                m_shell.m_lobbyModule->entryChain->hooks().collapseTeamBoard();
        }
        void selectFriend(const std::string& giftType, bool request, std::function<void()> update) override {
            m_shell.openSelectFriend(giftType, request, std::move(update));
        }
        void track(const std::string& event, const nlohmann::json& fields) override { m_shell.track(event, fields); }

    private:
        StartupShell& m_shell;
    };
    ProfileNeighbours n;
    n.mobile = Platform::isMobile();
    n.files = m_startupModule->filesManager.get();
    n.login = m_startupModule->login.get();
    n.roles = &m_startupModule->roles;
    n.save = m_startupModule->save.get();
    n.paths = m_roomModule->roomContent.get();
    n.economy = LateNeighbour<ShellEconomy>::of(m_economyModule->economy);
    n.bonus = LateNeighbour<ShellBonus>::of(m_bonusModule->bonus);
    n.summary = LateNeighbour<ShellSummary>::of(m_summary);
    n.roomEntry = LateNeighbour<lobby::RoomEntry>::of(m_lobbyModule->lobbyEntry);
    n.store = LateNeighbour<ProfileStoreDoors>::of(m_storeModule->store);
    n.room = LateNeighbour<ProfileRoomReads>::of(m_roomModule->roomLink);
    n.tutorial = LateNeighbour<tutorial::TutorialState>::of(m_tutorialModule->tutorialState);
    n.collectionsTutorial = LateNeighbour<tutorial::CollectionsTutorial>::of(m_tutorialModule->collectionsTutorial);
    n.root = std::make_shared<RootServices>(*this);
    m_profile = std::make_unique<ShellProfile>(std::move(n));
    fillGuestSignIn(
        svc::guestGate(), *m_startupModule->login,
        [this] {
            if (!m_economyModule->economy) return GuestAmounts{};
            return GuestAmounts{m_economyModule->economy->xp(), m_economyModule->economy->tickets(), m_economyModule->economy->coins()};
        },
        [this] { m_lobbyModule->switchSoundsOff(); }, [this] { switchGuestInPlace(); });
    fillGuestSwitch(svc::guestGate());
    // Closing the account popup over the lobby goes on with its popups.
    svc::guestGate().restartLobby = m_lifetime.guard([this] { continueLobbyPopups(); });
}

} // namespace bingo
