// The room link's side of the tutorials: whether the basic tutorial is
// behind the player, from its record once made (none: it counts as done).
#include "app/LateNeighbour.h"
#include "app/room/RoomLinkProviders.h"
#include "tutorial/TutorialState.h"

namespace bingo {

namespace {

class TutorialReads final : public RoomLinkTutorial {
public:
    explicit TutorialReads(LateNeighbour<tutorial::TutorialState> state) : m_state(state) {}
    bool basicTutorialDone() override {
        tutorial::TutorialState* state = m_state.get();
        return !state || state->hasDoneBasicTutorial();
    }

private:
    LateNeighbour<tutorial::TutorialState> m_state;
};

} // namespace

std::shared_ptr<RoomLinkTutorial> roomLinkTutorial(const std::unique_ptr<tutorial::TutorialState>& state) {
    return std::make_shared<TutorialReads>(LateNeighbour<tutorial::TutorialState>::of(state));
}

} // namespace bingo
