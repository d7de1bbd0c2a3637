// The root's side of the social features: what it still provides them
// itself. The social module (app/social/SocialModule.cpp)
// makes them with the economy, over the login, the save, the social network
// and the content's addresses, the summary's collections read at each use.
#include "app/StartupShell.h"
#include "app/economy/EconomyModule.h"
#include "app/lobby/LobbyModule.h"
#include "app/social/SocialModule.h"
#include "lobby/TopBar.h"

namespace bingo {

void StartupShell::createSocial() {
    if (m_socialModule->social || !m_economyModule->economy) return;
    // What the root still provides the social features itself: the steps of
    // features with no owner of their own yet (the lobby's catalogue, the top
    // bar, tracking). A local class reaches the shell's
    // steps as the shell does.
    class RootServices final : public SocialRootServices {
    public:
        explicit RootServices(StartupShell& shell) : m_shell(shell) {}
        content::Rooms* catalogue() override { return m_shell.m_lobbyModule->lobby.rooms ? m_shell.m_lobbyModule->lobby.rooms() : nullptr; }
        void track(const std::string& event, const nlohmann::json& fields) override { m_shell.track(event, fields); }
        void messagesChanged() override { m_shell.m_lobbyModule->refreshTopBar("Messages"); }
        void refreshCounters() override {
            for (const char* kind : {"Money", "Tickets", "PowerUps"}) m_shell.m_lobbyModule->refreshTopBar(kind);
        }
        void closeTopSettings() override {
            if (lobby::TopBar* bar = m_shell.topBar()) bar->closeSettings();
        }

    private:
        StartupShell& m_shell;
    };
    m_socialModule->createSocial(*m_tweener, std::make_shared<RootServices>(*this));
}

} // namespace bingo
