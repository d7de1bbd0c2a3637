// The summary step of the server variant: over the tutorial room's round
// summary until its level-up popup closes, then the lobby and the bonus step.
#include "economy/summary/GameResume.h"
#include "round/world/BingoWorld.h"
#include "tutorial/BasicTutorial.h"
#include "tutorial/Steps.h"

namespace tutorial {

void TGameResume::init() {
    TutorialPopup::init();
    BasicTutorial& f = flow();
    if (f.state().displayServerTutorial()) f.addTickets(20);
    f.state().setHasDoneBasicTutorial(true);
    setPages({{"IDS_TUT_RESUME_1", {}}, {"IDS_TUT_RESUME_2", {}}});
    showFrame(1);
    wire("skipBtn", [this] {
        std::weak_ptr<TGameResume> weak = std::static_pointer_cast<TGameResume>(shared_from_this());
        flow().openSkip("game_resume", m_step, [weak] {
            if (auto s = weak.lock()) s->onSkipYes();
        });
    });
    if (!m_summary) return f.log("the summary step has no summary");
    m_summary->continueCallback = lifetime().guard([this] { continued(); });
    // The level-up popup of the tutorial room's summary always opens: its
    // close is this step's way out.
    m_summary->closeLevelUpCallBack = lifetime().guard([this] { finish(); });
    m_summary = nullptr;
}

void TGameResume::continued() {
    showFrame(2);
    flow().sendStep(6);
    m_step = 6;
}

void TGameResume::finish() {
    if (m_finished) return;
    m_finished = true;
    auto keep = shared_from_this();
    BasicTutorial& f = flow();
    f.sendStep(7);
    if (f.state().flags.newTutorial && f.hooks().showLoading) f.hooks().showLoading("");
    close();
    // The summary's chain goes on from the level-up popup's close: the room
    // goes once that has run.
    BasicTutorial* flowPtr = &f;
    f.afterTurn([flowPtr] {
        flowPtr->leaveRoom(false, [flowPtr] {
            flowPtr->track("step_done", "game_resume");
            flowPtr->openBonus();
        });
    });
}

void TGameResume::onSkipYes() {
    m_finished = true;
    BasicTutorial& f = flow();
    const TutorialHooks& h = f.hooks();
    const bool newFlow = f.state().flags.newTutorial;
    // Up to the after-tutorial coins (never lower), and the new flow is over.
    f.grantSkip("game_resume");
    if (h.closeAllPopups) h.closeAllPopups();
    if (h.refreshTickets) h.refreshTickets();
    if (newFlow)
        if (bingo::round::BingoWorld* world = h.world ? h.world() : nullptr)
            if (auto panel = world->layer(bingo::round::BingoWorld::BUY_CARDS)) panel->setVisible(true);
    f.leaveRoom(true);
    f.state().flags.isShowingTutorial = false;
    f.state().flags.newTutorial = false;
}

} // namespace tutorial
