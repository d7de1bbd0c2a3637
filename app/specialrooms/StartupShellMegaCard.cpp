// The shell's mega card step: the screen's owner over the content store,
// the room content's paths, the summary's progress and the profile (once
// the record has loaded), the tutorial's flags and hints, and the top bar.
#include "app/StartupShell.h"
#include "app/profile/ShellProfile.h"
#include "app/room/RoomModule.h"
#include "app/specialrooms/SpecialRoomsModule.h"
#include "app/startup/StartupModule.h"
#include "app/summary/ShellSummary.h"
#include "app/tutorial/TutorialModule.h"

#include "platform/Platform.h"

namespace bingo {

void StartupShell::createMegaCard() {
    // What the root still provides the screen itself: the run's top bar.
    class RootServices final : public MegaCardRootServices {
    public:
        explicit RootServices(StartupShell& shell) : m_shell(shell) {}
        lobby::TopBar* topBar() override { return m_shell.topBar(); }

    private:
        StartupShell& m_shell;
    };
    MegaCardNeighbours n;
    n.mobile = Platform::isMobile();
    n.files = m_startupModule->filesManager.get();
    n.paths = m_roomModule->roomContent.get();
    n.progress = LateNeighbour<MegaCardProgress>::of(m_summary);
    n.profile = LateNeighbour<MegaCardProfileDoor>::of(m_profile);
    n.tutorial = LateNeighbour<tutorial::TutorialState>::of(m_tutorialModule->tutorialState);
    n.hints = LateNeighbour<tutorial::FeatureHints>::of(m_tutorialModule->featureHints);
    n.root = std::make_unique<RootServices>(*this);
    m_specialRoomsModule->megaCardRoom = std::make_unique<ShellMegaCard>(std::move(n));
}

} // namespace bingo
