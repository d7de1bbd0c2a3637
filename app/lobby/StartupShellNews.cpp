// What the lobby's news and the operators' announcement still ask of the
// root: the social screens the announcement's buttons lead to. The news is the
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
        void openInviteDialog() override { m_shell.m_socialModule->openInviteDialog(true); }
        void openSendGifts() override { m_shell.m_socialModule->openSendGifts(); }

    private:
        StartupShell& m_shell;
    };
    return std::make_shared<RootSteps>(*this);
}

} // namespace bingo
