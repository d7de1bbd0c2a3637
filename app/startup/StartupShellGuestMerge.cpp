// The guests' merges' neighbours as the root hands them over: the economy's,
// the bonuses', the tutorial's, tracking's, the lobby's and the summary's
// collections, and what the root still provides (the top bar's counters, the
// lobby's entry popups again); the start-up's module makes the merges over
// them (app/startup/StartupGuestMerges.cpp).
#include "app/StartupShell.h"
#include "app/bonus/BonusModule.h"
#include "app/economy/EconomyModule.h"
#include "app/lobby/LobbyModule.h"
#include "app/startup/GuestMergeFeatures.h"
#include "app/summary/ShellSummary.h"
#include "app/tracking/TrackingModule.h"
#include "app/tutorial/TutorialModule.h"

namespace bingo {

GuestMergeFeatures StartupShell::guestMergeFeatures() {
    // A local class reaches the shell's steps as the shell does.
    class RootServices final : public GuestMergeRootServices {
    public:
        explicit RootServices(StartupShell& shell) : m_shell(shell) {}
        void refreshTopBar(const std::string& kind) override { m_shell.m_lobbyModule->refreshTopBar(kind); }
        void continueLobbyPopups() override { m_shell.m_lobbyModule->continueLobbyPopups(); }

    private:
        StartupShell& m_shell;
    };
    return {.economy = guestMergeEconomy(m_economyModule->economy),
            .bonus = guestMergeBonus(m_bonusModule->bonus),
            .tutorial = guestMergeTutorial(*m_tutorialModule),
            .tracking = guestMergeTracking(*m_trackingModule),
            .lobby = guestMergeLobby(*m_lobbyModule),
            .collections = LateNeighbour<eco::CollectionSource>::of(m_summary),
            .root = std::make_shared<RootServices>(*this)};
}

} // namespace bingo
