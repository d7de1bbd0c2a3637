// The bonus step in the lobby: in the tutorial its finish grants the last
// 10 tickets and enters room 1; outside it, help pages that close by
// themselves.
#include "runtime/display/MovieClip.h"
#include "tutorial/BasicTutorial.h"
#include "tutorial/Steps.h"

namespace tutorial {

namespace {
constexpr double kTicketsAnimationMs = 800;

// Any missing part, be it the content, the "tickets" holder or its icon, leaves the popup as it
// is.
void setTicketIcon(TutorialPopup& popup, int frame) {
    auto tickets = popup.content() ? popup.content()->getChildByNameAs<rt::DisplayObjectContainer>("tickets") : nullptr;
    auto icon = tickets ? tickets->getChildByNameAs<rt::MovieClip>("ticketIcon") : nullptr;
    if (icon) icon->gotoAndStop(frame);
}
} // namespace

void TBonus::init() {
    TutorialPopup::init();
    // Pages 3 and 4 share a text and differ in the finish button they show. The new flow lands on
    // page 4 for the server tutorial and on page 3 otherwise, while next() walks 1, 2, 3.
    setPages({{"IDS_TUT_BONUS_1", {"continueBtn"}},
              {"IDS_TUT_BONUS_2", {"continueBtn"}},
              {"IDS_TUT_BONUS_3", {"finishBtn", "tickets"}},
              {"IDS_TUT_BONUS_3", {"finishBtn_old"}}});
    showFrame(1);
    wire("continueBtn", [this] { next(); });
    wire("skipBtn", [this] {
        auto self = std::static_pointer_cast<TBonus>(shared_from_this());
        // The confirmation holds a weak pointer: it does not keep the step alive, and a yes that
        // comes after the step has gone does nothing.
        std::weak_ptr<TBonus> weak = self;
        flow().openSkip("tutorial_finish", 0, [weak] {
            if (auto s = weak.lock()) s->onSkipYes();
        });
    });
    BasicTutorial& f = flow();
    // Outside the new flow init ends here, with page 1 showing and next() doing the paging. In the
    // new flow the step jumps straight to its finish page.
    if (!f.state().newFlowShowing()) return;
    if (f.hooks().hideLoading) f.hooks().hideLoading();
    if (f.state().displayServerTutorial()) {
        showFrame(4);
        wire("finishBtn_old", [this] { finish(); });
    } else {
        showFrame(3);
        setTicketIcon(*this, 1);
        wire("finishBtn", [this] { ticketsAnimation(); });
    }
}

void TBonus::next() {
    showFrame(frame() + 1);
    // The frame is read after the move, so the press on page 2 is the one that goes on below.
    if (frame() != 3) return;
    BasicTutorial& f = flow();
    if (f.state().flags.isShowingTutorial) {
        wire("finishBtn", [this] { ticketsAnimation(); });
        showChild("skipBtn", false);
        return;
    }
    // Closing may drop the last other reference to this step, so it holds itself until the method
    // returns.
    auto keep = shared_from_this();
    close();
    f.lobbyAnimationsIfCurrent();
}

void TBonus::ticketsAnimation() {
    if (m_finished) return;
    setTicketIcon(*this, 2);
    // m_finished is raised in finish() and not here, so a second press within the 800 ms gets this
    // far too. The guard in finish() still lets the grant through once.
    later(kTicketsAnimationMs, [this] { finish(); });
}

void TBonus::finish() {
    if (m_finished) return;
    // Raised before the grant, so the tickets, the tracking and the step report happen once
    // however often finish() is called.
    m_finished = true;
    BasicTutorial& f = flow();
    f.addTickets(10);
    f.track("tutorial_finish");
    if (f.hooks().pixel) f.hooks().pixel("tutorial");
    f.sendStep(f.state().displayServerTutorial() ? 8 : 6);
    // The platform's ad content request calls back at once on devices:
    // the completion never waits on an ad.
    completion();
}

void TBonus::completion() {
    auto keep = shared_from_this();
    BasicTutorial& f = flow();
    const TutorialHooks& h = f.hooks();
    RuntimeFlags& flags = f.state().flags;
    // Read once before anything closes or any flag drops, so both tests below follow the same
    // answer.
    const bool newFlow = f.state().newFlowShowing();
    close();
    if (!newFlow && h.lobbyCurrent && h.lobbyCurrent() && h.lobbyAnimations) h.lobbyAnimations();
    if (h.signup) h.signup("1");
    if (newFlow) {
        // Lowered before playRoom is called, so the room entry starts with the basic tutorial's
        // flags already down.
        flags.isShowingBasicTutorial = flags.isShowingTutorial = flags.newTutorial = false;
        if (h.destroyGameToNull) h.destroyGameToNull();
        if (h.hideSettingsButton) h.hideSettingsButton();
        // The popup is closed by the time the room calls back, so the callbacks capture the flow
        // and not this step.
        BasicTutorial* flowPtr = &f;
        if (f.state().displayServerTutorial()) {
            flags.canDisplaySwipeTutorial = true;
            if (h.playRoom) h.playRoom(BasicTutorial::kFirstRoom, [flowPtr] { flowPtr->state().flags.isShowingTutorial = false; });
        } else {
            flags.avoidUpsellFbPopup = true;
            flags.canDisplaySwipeTutorial = false;
            if (h.playRoom) h.playRoom(BasicTutorial::kFirstRoom, [flowPtr] { flowPtr->firstGameInRoomOne(); });
            flags.isShowingPatternTutorial = flags.isShowingCaterpillarTutorial = false;
            flags.isShowingPuppiesTutorial = flags.isShowingPandaTutorial = false;
            if (h.refreshTickets) h.refreshTickets();
        }
    }
    if (h.firstTimeSpin) h.firstTimeSpin();
}

void TBonus::onSkipYes() {
    // Taken before the popups close, because this step is among those that closeAllPopups may take
    // away.
    BasicTutorial& f = flow();
    if (f.hooks().closeAllPopups) f.hooks().closeAllPopups();
    f.state().flags.isShowingTutorial = false;
    f.lobbyAnimationsIfCurrent();
}

} // namespace tutorial
