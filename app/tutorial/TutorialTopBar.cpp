// The top bar's coin and ticket arrows wait until the basic tutorial is done
// and no tutorial is on show.
#include "app/LateNeighbour.h"
#include "app/lobby/TopBarProviders.h"
#include "tutorial/TutorialState.h"

namespace bingo {

namespace {

class TutorialHintGate final : public TopBarTutorialGate {
public:
    explicit TutorialHintGate(LateNeighbour<tutorial::TutorialState> state) : m_state(state) {}
    bool hintsAllowed() override {
        tutorial::TutorialState* state = m_state.get();
        return !state || (state->hasDoneBasicTutorial() && !state->flags.isShowingTutorial);
    }

private:
    LateNeighbour<tutorial::TutorialState> m_state;
};

} // namespace

std::shared_ptr<TopBarTutorialGate> topBarTutorial(const std::unique_ptr<tutorial::TutorialState>& state) {
    return std::make_shared<TutorialHintGate>(LateNeighbour<tutorial::TutorialState>::of(state));
}

} // namespace bingo
