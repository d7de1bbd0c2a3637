// The short flow's daily-resume step: a second basic tutorial in one run
// (a replaced player object) starts over the daily tickets popup instead of
// the welcome, and its collect takes the player to the tutorial room's buy
// hint.
#include "bonus/DailyResume.h"
#include "economy/popups/PopupKit.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/TextField.h"
#include "tutorial/BasicTutorial.h"
#include "tutorial/Steps.h"

namespace tutorial {

void TDailyResume::init() {
    TutorialPopup::init();
    const auto& perPlay = flow().hooks().dailyTicketsByPlay;
    if (auto field = content() ? content()->getChildByNameAs<rt::TextField>("text_1") : nullptr)
        field->setText(eco::replaceAll(text(field->text()), "[N]", std::to_string(perPlay ? perPlay() : 0)));
    if (auto daily = m_daily.lock()) {
        takeTicketIcon(*daily);
        daily->closeCallBack() = lifetime().guard([this] { collected(); });
    }
    // The confirmation covers the stage, so the daily popup's close (which
    // takes this step away) cannot be pressed while it is open, and closing
    // every popup closes it too: it never outlives this step.
    wire("skipBtn", [this] { flow().openSkip("daily_resume", 0, [this] { onSkipYes(); }); });
}

void TDailyResume::takeTicketIcon(bonus::DailyResume& daily) {
    auto icon = daily.content() ? daily.content()->getChildByName("ticketIcon") : nullptr;
    rt::DisplayObjectContainer* mine = content().get();
    if (!icon || !mine) return flow().log("the daily tickets popup has no ticket icon to show over the step");
    // Where it stands on screen now, in this popup's space.
    const rt::Point at = mine->globalToLocal(icon->localToGlobal({0, 0}));
    mine->addChild(icon);
    icon->setX(at.x);
    icon->setY(at.y);
}

void TDailyResume::collected() {
    if (m_collected) return;
    m_collected = true;
    BasicTutorial& f = flow();
    f.track("step_done", "daily_resume");
    setContentVisible(false);
    const auto& play = f.hooks().playRoom;
    if (!play) return f.log("no room entry for the daily-resume step");
    BasicTutorial* flowPtr = &f;
    play(BasicTutorial::kTutorialRoom, lifetime().guard([this, flowPtr] {
        auto keep = shared_from_this();
        close();
        auto hint = TutorialPopup::open<TBuyCards>(*flowPtr, "tutorial_3");
        if (!hint) return flowPtr->stepFailed();
        flowPtr->setCurrentStep(hint);
    }));
}

void TDailyResume::onSkipYes() {
    BasicTutorial& f = flow();
    if (f.hooks().closeAllPopups) f.hooks().closeAllPopups();
    f.state().flags.isShowingTutorial = false;
    f.lobbyAnimationsIfCurrent();
}

} // namespace tutorial
