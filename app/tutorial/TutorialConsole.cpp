// The console's reset of the basic tutorial's own store.
#include "app/LateNeighbour.h"
#include "app/console/ConsoleProviders.h"
#include "tutorial/TutorialState.h"

namespace bingo {

namespace {

class TutorialCheats final : public ConsoleTutorial {
public:
    explicit TutorialCheats(LateNeighbour<tutorial::TutorialState> state) : m_state(state) {}
    void clearTutorialStore() override {
        // The state is looked up at the moment of the call; before TutorialModule::create() has
        // made it there is nothing to clear and the call passes silently.
        if (tutorial::TutorialState* state = m_state.get()) state->clearData();
    }

private:
    LateNeighbour<tutorial::TutorialState> m_state;
};

} // namespace

// The slot may still be empty here, since it is read when the store is cleared.
std::shared_ptr<ConsoleTutorial> consoleTutorial(const std::unique_ptr<tutorial::TutorialState>& state) {
    return std::make_shared<TutorialCheats>(LateNeighbour<tutorial::TutorialState>::of(state));
}

} // namespace bingo
