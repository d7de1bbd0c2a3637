// The phone's swipe steps: the pre-swipe hint over the buy panel and the
// swipe step over demonstration cards.
#include "round/cards/FourCards.h"
#include "round/controls/PanelHostess.h"
#include "round/world/BingoWorld.h"
#include "tutorial/BasicTutorial.h"
#include "tutorial/Steps.h"

namespace tutorial {

namespace {
bingo::round::BingoWorld* worldOf(BasicTutorial& flow) { return flow.hooks().world ? flow.hooks().world() : nullptr; }

void showHostess(BasicTutorial& flow, bool on) {
    bingo::round::BingoWorld* world = worldOf(flow);
    if (world && world->hostess()) world->hostess()->hostessVisibility(on);
}
} // namespace

// ---- pre-swipe hint ----

void TSwipePre::init() {
    BuyPanelHint::init();
    showHostess(flow(), false);
    // A purchase attempt and the panel watch both end in finish(), which acts once, so it does not
    // matter which comes first.
    if (bingo::round::BingoWorld* world = worldOf(flow()))
        world->options().buyCallBack = lifetime().guard([this] { finish(); });
    for (const char* child : {"arrow", "text", "bubble1"}) showChild(child, false);
    setText("text2", text("IDS_TAVI_SWIPE_PRE"));
    // Needed for closing at all: finish() returns early until watch() has marked the hint as
    // watching.
    watch();
}

// Undoes init()'s hiding of the hostess here rather than in finish(), so a close that bypasses
// finish() restores her too.
void TSwipePre::destroy() {
    showHostess(flow(), true);
    flow().state().flags.isShowingTutorial = false;
    BuyPanelHint::destroy();
}

// ---- swipe step ----

void TSwipe::init() {
    TutorialPopup::init();
    setPages({{"IDS_TUT_SWIPE_1", {}}, {"IDS_TUT_SWIPE_2", {}}});
    showFrame(1);
    if (bingo::round::BingoWorld* world = worldOf(flow())) world->addFourCardsSwipe(m_cards);
    // The question holds the step weakly: a "yes" that comes after the step is gone does nothing.
    wire("skipBtn", [this] {
        std::weak_ptr<TSwipe> weak = std::static_pointer_cast<TSwipe>(shared_from_this());
        flow().openSkip("swipe", 0, [weak] {
            if (auto s = weak.lock()) s->onSkipYes();
        });
    });
}

void TSwipe::swipeButtoms() {
    // Later presses must not restart the timer or register a second swipe listener.
    if (m_turned || closed()) return;
    m_turned = true;
    showFrame(2);
    later(kTryMs, [this] {
        const auto& listen = flow().hooks().listenSwipe;
        // Keeps the function that ends the listening; destroy() calls it. Without the hook or
        // content nothing is registered, yet the step still counts as taking swipes.
        if (listen && content())
            m_stopSwipes = listen(content(), lifetime().guard([this](int dx, int dy) { swiped(dx, dy); }));
        m_takesSwipes = true;
        setText("text", text("IDS_TAVI_YOU_TRY"));
    });
}

// Moves the demonstration cards on each accepted swipe, but only a vertical one starts the ending.
// For example (1, 0) just moves them, while (0, 1) also shows the praise and runs end() 3000 ms
// later. Further swipes in that time still move the cards without starting a second timer.
void TSwipe::swiped(int dx, int dy) {
    if (!m_takesSwipes || m_ended) return;
    bingo::round::BingoWorld* world = worldOf(flow());
    if (world && world->fourCards()) {
        world->fourCards()->touchInputHandler(dx, dy);
        world->redrawCards();
    }
    if (dy == 0 || m_ending) return;
    m_ending = true;
    setText("text", text("IDS_TAVI_EXCELLENT"));
    later(kEndMs, [this] { end(); });
}

void TSwipe::end() {
    if (m_ended) return;
    // Set before the demonstration is removed, because that can close this step from the panel's
    // side; `keep` holds the object alive until the last line.
    m_ended = true;
    auto keep = shared_from_this();
    flow().state().setSwipeTutorial(true);
    flow().state().flags.isShowingSwipeTutorial = false;
    // The demonstration goes, and the buy panel closes this step with it.
    if (bingo::round::BingoWorld* world = worldOf(flow())) world->removeFourCardsSwipe();
    close();
}

void TSwipe::onSkipYes() {
    // Marks the step as ended, so an end() still pending from a vertical swipe returns without
    // recording the tutorial as done through this path.
    m_ended = true;
    auto keep = shared_from_this();
    BasicTutorial& f = flow();
    f.grantSkip("swipe");
    f.state().flags.isShowingSwipeTutorial = false;
    f.state().flags.isShowingTutorial = false;
    if (bingo::round::BingoWorld* world = worldOf(f)) world->removeFourCardsSwipe();
    close();
}

void TSwipe::destroy() {
    if (auto stop = std::move(m_stopSwipes)) stop();
    // A moved-from std::function has an unspecified state, so it is emptied explicitly.
    m_stopSwipes = nullptr;
    TutorialPopup::destroy();
}

// ---- the buy panel's handle on the swipe step ----

namespace {
// Gives the buy panel a handle it can own without owning the popup: once the step is gone, both
// calls do nothing.
class SwipeStepGuide : public bingo::round::SwipeGuide {
public:
    explicit SwipeStepGuide(std::weak_ptr<TSwipe> step) : m_step(std::move(step)) {}
    void swipeButtoms() override {
        if (auto s = m_step.lock()) s->swipeButtoms();
    }
    void close() override {
        if (auto s = m_step.lock()) s->close();
    }

private:
    std::weak_ptr<TSwipe> m_step;
};
} // namespace

// Returns the handle for the panel, or null when no step runs: not a phone, or the popup could not
// open. The showing flag is raised before the popup is built and taken back on failure.
std::unique_ptr<bingo::round::SwipeGuide> BasicTutorial::openSwipe(int cards) {
    if (!m_hooks.phone) return nullptr;
    RuntimeFlags& f = m_state.flags;
    f.newTutorial = true;
    f.isShowingSwipeTutorial = true;
    auto step = TutorialPopup::open<TSwipe>(*this, TSwipe::kSymbol, cards);
    if (!step) {
        // No fallback: the purchase goes ahead without the step.
        f.isShowingSwipeTutorial = false;
        return nullptr;
    }
    return std::make_unique<SwipeStepGuide>(step);
}

void BasicTutorial::openSwipePre() {
    if (!m_hooks.phone || m_state.swipeTutorial()) return;
    // The play world may ask while it is still being built: the hint opens
    // over it once it stands.
    afterTurn([this] {
        // Checked again because the world may be gone by the time the deferred call runs.
        if (!m_hooks.world || !m_hooks.world()) return;
        // No fallback: without its symbol the hint does not open.
        if (!TutorialPopup::open<TSwipePre>(*this, TSwipePre::kSymbol)) log("the pre-swipe hint cannot open");
    });
}

} // namespace tutorial
