// The root's side of the bonuses: what it still provides them itself. The
// bonus module (app/bonus/BonusModule.cpp) makes the spin count, the bonus
// stores, the prize wheel and the slot machine next to the economy, and the
// daily gift popups' services once the bonus, the economy and the store exist.
#include "app/StartupShell.h"
#include "app/bonus/BonusModule.h"
#include "app/campaigns/CampaignsModule.h"
#include "app/economy/EconomyModule.h"
#include "app/lobby/LobbyModule.h"
#include "app/social/SocialModule.h"

namespace bingo {

void StartupShell::installGifts() {
    if (!m_bonusModule->bonus || !m_economyModule->economy) return;
    // What the root still provides the daily gifts itself: the lobby's
    // catalogue, the top bar, the invite dialog and tracking.
    class RootServices final : public DailyGiftRootServices {
    public:
        explicit RootServices(StartupShell& shell) : m_shell(shell) {}
        content::Rooms* catalogue() override { return m_shell.m_lobbyModule->lobby.rooms ? m_shell.m_lobbyModule->lobby.rooms() : nullptr; }
        void refreshTopBar(const std::string& kind) override { m_shell.m_lobbyModule->refreshTopBar(kind); }
        void inviteFriends() override { m_shell.m_socialModule->openInviteDialog(true); }
        void track(const std::string& event, const nlohmann::json& fields) override { m_shell.track(event, fields); }

    private:
        StartupShell& m_shell;
    };
    m_bonusModule->installGifts(std::make_shared<RootServices>(*this));
}

void StartupShell::createBonus() {
    if (m_bonusModule->bonus || !m_economyModule->economy) return;
    // What the root still provides the bonuses itself: the steps of
    // features with no owner of their own yet (the top bar, the lobby's
    // catalogue and chain, the page's incentive ads, tracking). A local
    // class reaches the shell's steps as the shell does.
    class RootServices final : public BonusRootServices {
    public:
        explicit RootServices(StartupShell& shell) : m_shell(shell) {}
        void refreshTopBar(const std::string& kind) override { m_shell.m_lobbyModule->refreshTopBar(kind); }
        void track(const std::string& event, const nlohmann::json& fields) override { m_shell.track(event, fields); }
        content::Rooms* catalogue() override { return m_shell.m_lobbyModule->lobby.rooms ? m_shell.m_lobbyModule->lobby.rooms() : nullptr; }
        void showIncentiveAd() override { m_shell.m_campaignsModule->showIncentiveAd(); }
        void adButtonChanged() override { m_shell.m_campaignsModule->adAvailabilityChanged(); }
        bool inMainMenu() override { return m_shell.m_lobbyModule->inLobby(); }
        void continueLobbyChain() override { m_shell.m_lobbyModule->continueLobbyPopups(); }

    private:
        StartupShell& m_shell;
    };
    m_bonusModule->createBonus(std::make_shared<RootServices>(*this));
}

} // namespace bingo
