// What the lobby's news and the operators' announcement still ask of the
// root: the lobby's entry popups going on, whether the lobby is on show, and
// the social screens the announcement's buttons lead to. The news is the
// lobby module's (app/lobby/LobbyNews.cpp).
#include "app/StartupShell.h"
#include "app/lobby/LobbyNews.h"
#include "app/social/SocialModule.h"

namespace bingo {

std::shared_ptr<NewsRootSteps> StartupShell::newsRootSteps() {
    // A local class reaches the shell's steps as the shell does.
    class RootSteps final : public NewsRootSteps {
    public:
        explicit RootSteps(StartupShell& shell) : m_shell(shell) {}
        void continueLobbyPopups() override { m_shell.continueLobbyPopups(); }
        bool inLobby() override { return m_shell.inLobby(); }
        bool lobbyStaysOnShow() override { return m_shell.lobbyStaysOnShow(); }
        void openInviteDialog() override { m_shell.m_socialModule->openInviteDialog(true); }
        void openSendGifts() override { m_shell.m_socialModule->openSendGifts(); }

    private:
        StartupShell& m_shell;
    };
    return std::make_shared<RootSteps>(*this);
}

} // namespace bingo
