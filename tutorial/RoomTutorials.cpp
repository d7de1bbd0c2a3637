/*
 * Opens a special room's scripted first round by popup name and settles its end when its own last
 * frame does not. open() picks the round's type and symbol and hands over to openRound(), which
 * keeps a weak reference to the round together with its room id. summaryEnded() relies on both: a
 * live round ends itself, and once it is gone the id still lets the exit run.
 */
#include "tutorial/RoomTutorials.h"

#include "tutorial/BasicTutorial.h"

namespace tutorial {

template <class T>
bool RoomTutorials::openRound(const std::string& symbol) {
    auto round = TutorialPopup::open<T>(m_flow, symbol);
    if (!round) {
        const TutorialHooks& h = m_flow.hooks();
        if (h.assetFail) h.assetFail(TutorialPopup::kFailText, TutorialPopup::kFailMs);
        if (h.pauseToLobby) h.pauseToLobby();
        leftRoom();
        // Still true: the name was recognised, and false is kept for unknown popups.
        return true;
    }
    m_current = round;
    m_room = round->roomId();
    return true;
}

bool RoomTutorials::open(const std::string& popup) {
    if (popup == "TPanda") return openRound<TPanda>(TPanda::kSymbol);
    if (popup == "TPuppies") return openRound<TPuppies>(TPuppies::kSymbol);
    if (popup == "PatternsTutorial") {
        const TutorialHooks& h = m_flow.hooks();
        return openRound<PatternsTutorial>(h.tablet && !h.forceRetina ? PatternsTutorial::kTabletSymbol
                                                                      : PatternsTutorial::kSymbol);
    }
    return false;
}

void RoomTutorials::summaryEnded(int roomId) {
    auto round = current();
    if (round && !round->closed() && round->setup().roomId == roomId) return round->endRoutine();
    // The round's popup went with the summary: the same way out without it.
    for (const RoomRoundSetup& s : RoomRound::setups())
        if (s.roomId == roomId) RoomRound::finish(m_flow, s, m_room);
}

void RoomTutorials::leftRoom() {
    RuntimeFlags& f = m_flow.state().flags;
    f.isShowingPandaTutorial = f.isShowingPatternTutorial = f.isShowingPuppiesTutorial = false;
}

} // namespace tutorial
