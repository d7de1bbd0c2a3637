// The room link's side of the tutorials: whether the basic tutorial is
// behind the player, from its record once made (none: it counts as done),
// and the special rooms' scripted first rounds, whose flags the play world,
// the special cards and the summary read while one runs (none: no script).
#include "app/LateNeighbour.h"
#include "app/room/RoomLinkProviders.h"
#include "round/world/SpecialRoomHooks.h"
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

class RoomTutorialsPart final : public RoomLinkSpecialRoom {
public:
    explicit RoomTutorialsPart(LateNeighbour<tutorial::TutorialState> state) : m_state(state) {}
    void wire(round::SpecialRoomHooks& special, round::Room&, std::function<round::BingoWorld*()>) override {
        special.pandaTutorial = flag(&tutorial::RuntimeFlags::isShowingPandaTutorial);
        special.patternTutorial = flag(&tutorial::RuntimeFlags::isShowingPatternTutorial);
        special.puppiesTutorial = flag(&tutorial::RuntimeFlags::isShowingPuppiesTutorial);
        special.caterpillarTutorial = flag(&tutorial::RuntimeFlags::isShowingCaterpillarTutorial);
    }

private:
    std::function<bool()> flag(bool tutorial::RuntimeFlags::*showing) const {
        return [state = m_state, showing] {
            const tutorial::TutorialState* record = state.get();
            return record && record->flags.*showing;
        };
    }

    LateNeighbour<tutorial::TutorialState> m_state;
};

} // namespace

std::shared_ptr<RoomLinkTutorial> roomLinkTutorial(const std::unique_ptr<tutorial::TutorialState>& state) {
    return std::make_shared<TutorialReads>(LateNeighbour<tutorial::TutorialState>::of(state));
}

std::shared_ptr<RoomLinkSpecialRoom> roomLinkRoomTutorials(const std::unique_ptr<tutorial::TutorialState>& state) {
    return std::make_shared<RoomTutorialsPart>(LateNeighbour<tutorial::TutorialState>::of(state));
}

} // namespace bingo
