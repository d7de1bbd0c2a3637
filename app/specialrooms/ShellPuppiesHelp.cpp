// The puppies room's how-to-play page as the shell opens it: the help
// library through the help screen's own loader, so the two share one load.
#include "app/StartupShell.h"
#include "framework/dev/Dev.h"
#include "lobby/HelpScreen.h"
#include "tutorial/PuppiesHelp.h"
#include "app/tutorial/TutorialModule.h"
#include "framework/context/AppContext.h"

namespace bingo {

void StartupShell::openPuppiesHelp() {
    if (!m_tutorialModule->tutorial || !m_context || !m_context->hasUi()) return fw::Dev::log("puppies help: no screens to show it on");
    const auto& help = sharedHelpServices();
    tutorial::HelpLibrary library;
    library.loaded = help->libraryRequested;
    library.load = help->loadLibrary;
    tutorial::TPuppies2::open(*m_tutorialModule->tutorial, library);
}

} // namespace bingo
