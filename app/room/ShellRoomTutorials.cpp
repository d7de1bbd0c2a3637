// The shell's side of the special rooms' scripted first rounds: the flags
// the play world, the special cards and the summary read while one runs.
#include "app/StartupShell.h"
#include "app/tutorial/TutorialModule.h"
#include "economy/summary/GameResume.h"
#include "round/world/SpecialRoomHooks.h"

namespace bingo {

void StartupShell::wireRoomTutorials(round::SpecialRoomHooks& special) {
    tutorial::TutorialState* state = m_tutorialModule->tutorialState.get();
    if (!state) return;
    special.pandaTutorial = [state] { return state->flags.isShowingPandaTutorial; };
    special.patternTutorial = [state] { return state->flags.isShowingPatternTutorial; };
    special.puppiesTutorial = [state] { return state->flags.isShowingPuppiesTutorial; };
    special.caterpillarTutorial = [state] { return state->flags.isShowingCaterpillarTutorial; };
}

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
