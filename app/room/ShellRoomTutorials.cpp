// The shell's side of the special rooms' scripted first rounds: the flags
// the summary reads while one runs.
#include "app/StartupShell.h"
#include "app/tutorial/TutorialModule.h"
#include "economy/summary/GameResume.h"

namespace bingo {

eco::summary::TutorialState StartupShell::summaryTutorial() const {
    eco::summary::TutorialState t;
    if (!m_tutorialModule->tutorialState) return t;
    const tutorial::RuntimeFlags& f = m_tutorialModule->tutorialState->flags;
    t.patternTutorial = f.isShowingPatternTutorial;
    t.caterpillarTutorial = f.isShowingCaterpillarTutorial;
    t.puppiesTutorial = f.isShowingPuppiesTutorial;
    t.pandaTutorial = f.isShowingPandaTutorial;
    return t;
}

} // namespace bingo
