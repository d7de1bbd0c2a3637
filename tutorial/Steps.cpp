// The skip confirmation, the welcome step, the buy hint and the power-up
// offer; the play steps are in PlaySteps.cpp, the bonus step in BonusStep.cpp.
#include "tutorial/Steps.h"

#include "round/world/BingoWorld.h"
#include "tutorial/BasicTutorial.h"
#include "tutorial/TutorialTracking.h"

namespace tutorial {

namespace {
template <class T>
std::weak_ptr<T> weakOf(T* self) {
    return std::static_pointer_cast<T>(self->shared_from_this());
}
} // namespace

// ---- skip confirmation ----

void SkipTutorial::init() {
    TutorialPopup::init();
    wire("yesBtn", [this] { yes(); });
    wire("noBtn", [this] { close(); });
}

void SkipTutorial::yes() {
    auto keep = shared_from_this(); // the step's own work may close every popup
    BasicTutorial& f = flow();
    RuntimeFlags& flags = f.state().flags;
    const TutorialHooks& h = f.hooks();
    if (flags.isShowingBasicTutorial && h.firstTimeSpin) h.firstTimeSpin();
    f.track("tutorial_skip", m_placement);
    if (h.signup) h.signup("0");
    f.state().setHasSkipTutorial(true);
    if (auto yes = std::move(m_yes)) yes();
    if (h.track) {
        const TrackedEvent e = skipEvent(m_step);
        h.track(e.event, e.fields);
    }
    close();
    flags.canDisplaySwipeTutorial = true;
    flags.isShowingBasicTutorial = false;
}

// ---- welcome ----

void TWelcome::init() {
    TutorialPopup::init();
    flow().state().flags.isShowingTutorial = true;
    wire("skipBtn", [this] {
        auto self = weakOf(this);
        flow().openSkip("tutorial_start", 0, [self] {
            if (auto s = self.lock()) s->onSkipYes();
        });
    });
    wire("continueBtn", [this] { onContinue(); });
    if (flow().hooks().pixel) flow().hooks().pixel("app_install");
    showChild("firstStepArrow", false);
    later(kArrowMs, [this] { showChild("firstStepArrow", true); });
}

void TWelcome::onContinue() {
    if (closed() || !content() || !content()->visible()) return;
    flow().track("tutorial_start");
    flow().sendStep(0);
    // Left listed and invisible: the play world's teardown closes it.
    setContentVisible(false);
    cancelLater();
    flow().continueRoomConnection();
}

void TWelcome::onSkipYes() {
    BasicTutorial& f = flow();
    f.grantSkip("tutorial_start");
    close();
    if (f.hooks().refreshTickets) f.hooks().refreshTickets();
    f.state().flags.isShowingTutorial = false;
    f.lobbyAnimationsIfCurrent();
}

// ---- buy hint ----

void TBuyCards::init() {
    TutorialPopup::init();
    // Drawn below the phone's card options; the web's purchase panel keeps
    // its auto mode and power-ups there, so on the web the hint lies over
    // the chat's lines on the left, clear of the panel.
    if (content() && !flow().hooks().mobile) {
        content()->setX(kWebBuyDx);
        content()->setY(kWebBuyDy);
    }
    bingo::round::BingoWorld* world = flow().hooks().world ? flow().hooks().world() : nullptr;
    if (!world) return flow().log("the buy hint has no play world");
    world->options().buyCallBack = lifetime().guard([this] { purchased(); });
}

void TBuyCards::purchased() {
    auto keep = shared_from_this();
    BasicTutorial& f = flow();
    f.track("step_done", "buy_cards");
    f.sendStep(7);
    // The short flow ends here; the new flow's room 1 has cleared them already.
    f.state().flags.isShowingTutorial = f.state().flags.isShowingBasicTutorial = false;
    close();
    if (f.hooks().hideLoading) f.hooks().hideLoading();
    if (bingo::round::BingoWorld* world = f.hooks().world ? f.hooks().world() : nullptr)
        world->options().resetOptionCard1();
}

void TBuyCards::destroy() {
    if (bingo::round::BingoWorld* world = flow().hooks().world ? flow().hooks().world() : nullptr) {
        world->options().buyCallBack = nullptr;
        world->startCallBack = nullptr;
    }
    TutorialPopup::destroy();
}

// ---- hints over the buy panel ----

void BuyPanelHint::watch() {
    m_watching = true;
    later(kWatchMs, [this] { watchPanel(); });
}

void BuyPanelHint::watchPanel() {
    bingo::round::BingoWorld* world = flow().hooks().world ? flow().hooks().world() : nullptr;
    if (!world || !world->shown(bingo::round::BingoWorld::BUY_CARDS)) return finish();
    later(kWatchMs, [this] { watchPanel(); });
}

void BuyPanelHint::finish() {
    if (!m_watching) return;
    m_watching = false;
    cancelLater();
    close();
}

// ---- power-up offer ----

void TOfferPowerUps::init() {
    BuyPanelHint::init();
    if (flow().hooks().mobile) {
        showChild("text2", false);
        showChild("bubble2", false);
    }
    watch();
    later(kCloseMs, [this] { finish(); });
}

void TOfferPowerUps::destroy() {
    flow().state().flags.isShowingTutorial = false;
    BuyPanelHint::destroy();
}

} // namespace tutorial
