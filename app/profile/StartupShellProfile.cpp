// The shell's profile step: the profile popup over the loaded save, what it
// reads of the rest of the game, and the guest gate's sign-in it offers.
#include "app/StartupShell.h"

#include "app/startup/GuestSignIn.h"
#include "lobby/MainMenu.h"
#include "platform/Platform.h"

namespace bingo {

// The profile popup and what it reads of the rest of the game.
void StartupShell::createProfile() {
    if (m_profile || !m_economy || !m_summary) return;
    // What the root still provides the profile itself: the steps of features
    // with no owner of their own yet (the lobby, its team board, the room
    // exit, the friend picker, tracking).
    class RootServices final : public ProfileRootServices {
    public:
        explicit RootServices(StartupShell& shell) : m_shell(shell) {}
        content::Rooms* rooms() override { return m_shell.m_lobby.rooms ? m_shell.m_lobby.rooms() : nullptr; }
        // Cards bought for a round that has not started go back with their
        // tickets, as when the top bar leaves.
        void destroyGameToNull() override {
            const lobby::RoomExit x = m_shell.roomExit();
            if (!x.hasWorld()) return;
            if (const std::int64_t paid = x.boughtPrice(); paid > 0) x.refundTickets(paid);
            x.clearPendingRefunds();
            if (m_shell.m_roomLink) m_shell.m_roomLink->destroyGameToNull();
        }
        // Back in the lobby: its doors, its regular rooms' carousel, then its
        // popup sequence again (a refund notice waiting first).
        void lobbyClosed() override {
            m_shell.updateDoors();
            m_shell.updateMainRooms("jewel");
            if (const auto& more = lobby::MainMenu::setup().neighbours.doAnimations) more();
        }
        void hideTeamBoard() override {
            if (m_shell.m_entryChain && m_shell.m_entryChain->hooks().collapseTeamBoard)
                m_shell.m_entryChain->hooks().collapseTeamBoard();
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
    n.files = m_filesManager.get();
    n.login = m_login.get();
    n.roles = &m_roles;
    n.save = m_save.get();
    n.paths = m_roomContent.get();
    n.economy = LateNeighbour<ShellEconomy>::of(m_economy);
    n.bonus = LateNeighbour<ShellBonus>::of(m_bonus);
    n.summary = LateNeighbour<ShellSummary>::of(m_summary);
    n.roomEntry = LateNeighbour<lobby::RoomEntry>::of(m_lobbyEntry);
    n.store = LateNeighbour<ProfileStoreDoors>::of(m_store);
    n.room = LateNeighbour<ProfileRoomReads>::of(m_roomLink);
    n.tutorial = LateNeighbour<tutorial::TutorialState>::of(m_tutorialState);
    n.collectionsTutorial = LateNeighbour<tutorial::CollectionsTutorial>::of(m_collectionsTutorial);
    n.root = std::make_shared<RootServices>(*this);
    m_profile = std::make_unique<ShellProfile>(std::move(n));
    fillGuestSignIn(
        svc::guestGate(), *m_login,
        [this] {
            if (!m_economy) return GuestAmounts{};
            return GuestAmounts{m_economy->xp(), m_economy->tickets(), m_economy->coins()};
        },
        [this] { switchSoundsOff(); }, [this] { switchGuestInPlace(); });
    fillGuestSwitch(svc::guestGate());
    // Closing the account popup over the lobby goes on with its popups.
    svc::guestGate().restartLobby = m_lifetime.guard([this] { continueLobbyPopups(); });
}

} // namespace bingo
