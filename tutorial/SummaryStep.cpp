// The summary step of the server variant: over the tutorial room's round
// summary until its level-up popup closes, then the lobby and the bonus step.
#include "economy/popups/LevelUp.h"
#include "economy/summary/GameResume.h"
#include "framework/screens/UIManager.h"
#include "round/world/BingoWorld.h"
#include "tutorial/BasicTutorial.h"
#include "tutorial/Steps.h"

namespace tutorial {

namespace {

// The newest level-up popup on the list: the one closing while the summary
// calls its level-up hook.
std::shared_ptr<eco::LevelUp> closingLevelUp() {
    const auto& popups = fw::UIManager::i()->popupScreens();
    if (!popups) return nullptr;
    for (auto it = popups->rbegin(); it != popups->rend(); ++it)
        if (auto levelUp = std::dynamic_pointer_cast<eco::LevelUp>(*it)) return levelUp;
    return nullptr;
}

} // namespace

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
    // close is this step's way out. The summary calls this while the popup
    // closes; the popup then runs this step's close after its own, and the
    // step comes above it meanwhile.
    m_summary->closeLevelUpCallBack = lifetime().guard([this] {
        auto levelUp = closingLevelUp();
        if (!levelUp) return finish();
        levelUp->closeCallBack = lifetime().guard([this] { finish(); });
        auto* manager = fw::UIManager::i();
        if (content() && content()->parent() == manager->popupContainer.get())
            manager->popupContainer->setChildIndex(*content(), manager->popupContainer->numChildren() - 1);
    });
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
