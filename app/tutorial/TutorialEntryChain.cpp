// The entry chain's reads of the tutorials: a room's or the basic tutorial
// on show, the basic one done, and its start once the record has loaded.
#include "app/LateNeighbour.h"
#include "app/lobby/EntryChainNeighbours.h"
#include "service/SavePlayerIO.h"
#include "tutorial/BasicTutorial.h"
#include "tutorial/TutorialState.h"

namespace bingo {

namespace {

// The state and the basic tutorial are made together by TutorialModule::create(), while the save
// belongs to the startup module, so each is looked up at the call and checked for null on its own.
class ChainTutorial final : public EntryChainTutorial {
public:
    ChainTutorial(LateNeighbour<tutorial::TutorialState> state, LateNeighbour<tutorial::BasicTutorial> tutorial,
                  LateNeighbour<svc::SavePlayerIO> save)
        : m_state(state), m_tutorial(tutorial), m_save(save) {}
    bool roomTutorialShowing() override {
        tutorial::TutorialState* state = m_state.get();
        // With no state yet, nothing counts as on show.
        return state && state->anyRoomTutorialShowing();
    }
    bool tutorialShowing() override {
        tutorial::TutorialState* state = m_state.get();
        return state && state->flags.isShowingTutorial;
    }
    bool basicTutorialDone() override {
        tutorial::TutorialState* state = m_state.get();
        // A missing state reads as done, the opposite default to the two checks above, so the
        // chain sees no unfinished tutorial when none has been made.
        return !state || state->hasDoneBasicTutorial();
    }
    void startIfDue() override {
        svc::SavePlayerIO* save = m_save.get();
        // Without a save, or with one whose record has not loaded, startIfDue() still runs but is
        // told false. TutorialModule::checkStart() passes the same condition from its timer, so
        // either path may ask first.
        if (tutorial::BasicTutorial* basic = m_tutorial.get()) basic->startIfDue(save && save->loadedData());
    }

private:
    LateNeighbour<tutorial::TutorialState> m_state;
    LateNeighbour<tutorial::BasicTutorial> m_tutorial;
    LateNeighbour<svc::SavePlayerIO> m_save;
};

} // namespace

std::shared_ptr<EntryChainTutorial> entryChainTutorial(const std::unique_ptr<tutorial::TutorialState>& state,
                                                       const std::unique_ptr<tutorial::BasicTutorial>& tutorial,
                                                       const std::unique_ptr<svc::SavePlayerIO>& save) {
    return std::make_shared<ChainTutorial>(LateNeighbour<tutorial::TutorialState>::of(state),
                                           LateNeighbour<tutorial::BasicTutorial>::of(tutorial),
                                           LateNeighbour<svc::SavePlayerIO>::of(save));
}

} // namespace bingo
