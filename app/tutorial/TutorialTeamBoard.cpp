// The team board's reads of the tutorial: whether its new flow is on show,
// and its bonus step.
#include "app/LateNeighbour.h"
#include "app/lobby/TeamBoardProviders.h"
#include "framework/dev/Dev.h"
#include "tutorial/BasicTutorial.h"
#include "tutorial/TutorialState.h"

namespace bingo {

namespace {

class TutorialBoardReads final : public TeamBoardTutorialReads {
public:
    TutorialBoardReads(LateNeighbour<tutorial::TutorialState> state, LateNeighbour<tutorial::BasicTutorial> basic)
        : m_state(state), m_basic(basic) {}
    // With no tutorial record yet the answer is false, so the board behaves as if no new flow were
    // on show.
    bool newFlowShowing() override {
        tutorial::TutorialState* state = m_state.get();
        return state && state->newFlowShowing();
    }
    // Before the basic tutorial is made the request is logged and dropped; it is not kept for
    // later.
    void openBonusTutorial() override {
        if (tutorial::BasicTutorial* basic = m_basic.get()) basic->openBonus();
        else fw::Dev::log("team board: the tutorial is not made yet");
    }

private:
    LateNeighbour<tutorial::TutorialState> m_state;
    LateNeighbour<tutorial::BasicTutorial> m_basic;
};

} // namespace

// Takes the owning slots by reference, not the objects in them, so the board's reads can be made
// while both are still empty. The slots must outlive the returned object, which looks into them at
// each call.
std::shared_ptr<TeamBoardTutorialReads> teamBoardTutorial(const std::unique_ptr<tutorial::TutorialState>& state,
                                                          const std::unique_ptr<tutorial::BasicTutorial>& basic) {
    return std::make_shared<TutorialBoardReads>(LateNeighbour<tutorial::TutorialState>::of(state),
                                                LateNeighbour<tutorial::BasicTutorial>::of(basic));
}

} // namespace bingo
