// What the room link still asks of the root: the help pages and the page's
// rewarded ad, which no feature owns yet. The rest of the link's side over
// the main object, tracking and the lobby's top bar is the room module's
// (app/room/RoomLinkModuleSide.cpp).
#include "app/StartupShell.h"
#include "app/room/RoomLinkModuleSide.h"

namespace bingo {

std::shared_ptr<RoomLinkPages> StartupShell::roomLinkPages() {
    // A local class reaches the shell's steps as the shell does.
    class RootPages final : public RoomLinkPages {
    public:
        explicit RootPages(StartupShell& shell) : m_shell(shell) {}
        void openHelp() override { m_shell.openHelp(); }
        void openPuppiesHelp() override { m_shell.openPuppiesHelp(); }
        void showIncentiveAd() override { m_shell.showIncentiveAd(); }

    private:
        StartupShell& m_shell;
    };
    return std::make_shared<RootPages>(*this);
}

} // namespace bingo
