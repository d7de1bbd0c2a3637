/*
 * Shows and closes the hints over the mega card screen, the tournament menu and the slot machine.
 * FeatureHints opens them and keeps weak pointers, so a hint that has gone simply reads as none.
 * The first two listen for their screen leaving the stage and close with it, and each drops that
 * listener before it closes. The slot machine hint has no such listener: it is paged by its button
 * or by nextFrame(), and removeSlotMachine() takes it away.
 */
#include "tutorial/Hints.h"

#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/Event.h"
#include "runtime/display/Stage.h"
#include "tutorial/BasicTutorial.h"

namespace tutorial {

// ---- mega card ----

void TMegaCard::init() {
    TutorialPopup::init();
    setPages({{"IDS_TUT_HINT_MEGACARD", {}}});
    showFrame(1);
    if (auto screen = m_screen.lock())
        screen->addEventListener(rt::Event::REMOVED_FROM_STAGE, m_watch, [this](rt::Event&) { closeHint(); });
    wire("skipBtn", [this] { closeHint(); });
    wire("closeBtn", [this] { closeHint(); });
}

void TMegaCard::closeHint() {
    // m_screen also marks the hint as open. It is reset before close(), so a second call from a
    // button, the listener or removeMegaCard() ends here.
    if (m_screen.expired()) return;
    m_screen.reset();
    m_watch.reset();
    close();
}

void TMegaCard::destroy() {
    m_watch.reset();
    m_screen.reset();
    // Lowered here and not in closeHint(), so the flag also drops when the popup is destroyed
    // without that call.
    flow().state().flags.isShowingTutorial = false;
    TutorialPopup::destroy();
}

// ---- tournament ----

void TTournamentRoom::init() {
    TutorialPopup::init();
    setPages({{"IDS_TUT_HINT_TOURNAMENT", {}}});
    showFrame(1);
    later(kShownMs, [this] { closeHint(); });
    if (auto menu = m_menu.lock())
        menu->addEventListener(rt::Event::REMOVED_FROM_STAGE, m_watch, [this](rt::Event&) { closeHint(); });
}

// Reached from the timer or from the menu's departure, whichever comes first.
void TTournamentRoom::closeHint() {
    m_watch.reset();
    close();
}

void TTournamentRoom::destroy() {
    m_watch.reset();
    TutorialPopup::destroy(); // the ten-second close goes with it
}

// ---- slot machine ----

void TSlotMachine::init() {
    TutorialPopup::init();
    setPages({{"IDS_TUT_HINT_SLOTS_1", {"btnContinue"}},
              {"IDS_TUT_HINT_SLOTS_2", {"btnContinue"}},
              {"IDS_TUT_HINT_SLOTS_3", {}}});
    wire("btnContinue", [this] { nextFrame(); });
    showFrame(1);
}

void TSlotMachine::nextFrame() {
    // With three pages, presses go 1, 2, 3 and then do nothing.
    if (frame() < frames()) showFrame(frame() + 1);
}

void TSlotMachine::standOver(const rt::DisplayObject& front) {
    const auto art = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(content());
    // Both rectangles are measured in the stage's space, so the machine has to be on the stage and
    // the art needs a parent to convert back into.
    if (!art || art->numChildren() == 0 || !art->parent() || !front.stage()) return;
    // The bubble is the art's first part; the rest stands on it.
    const rt::Rect bubble = art->getChildAt(0)->getBounds(front.stage());
    const rt::Rect machine = front.getBounds(front.stage());
    // Four units of the art at its present scale: a bubble 272 high on the stage is twice its 136,
    // which gives an inset of 8.
    const double inset = 4 * bubble.height / kBubbleHeight;
    const rt::Point from = art->parent()->globalToLocal({bubble.x, bubble.y});
    // The bubble is centred on the machine: for a machine at x 100 and 400 wide, a bubble 200 wide
    // goes to 100 + (400 - 200) / 2 = 200.
    const rt::Point to = art->parent()->globalToLocal({machine.x + (machine.width - bubble.width) / 2, machine.y + inset});
    // The art moves by the difference, since the bubble need not sit at the art's own origin.
    art->setX(art->x() + to.x - from.x);
    art->setY(art->y() + to.y - from.y);
}

// ---- openers ----

std::shared_ptr<TMegaCard> FeatureHints::openMegaCard(std::shared_ptr<rt::DisplayObject> screen) {
    auto hint = TutorialPopup::open<TMegaCard>(m_flow, TMegaCard::kSymbol, std::move(screen));
    m_megaCard = hint;
    return hint;
}

void FeatureHints::removeMegaCard() {
    if (auto hint = megaCard()) hint->closeHint();
}

void FeatureHints::openTournament(std::shared_ptr<rt::DisplayObject> menu) {
    TutorialState& state = m_flow.state();
    if (state.hasPlayedTournament()) return;
    // Stored before the skip test, so a player who skipped the tutorials has the visit recorded
    // too.
    state.setFlag("tournament", true);
    if (state.hasSkipTutorial()) return;
    m_tournament = TutorialPopup::open<TTournamentRoom>(m_flow, TTournamentRoom::kSymbol, std::move(menu));
}

void FeatureHints::openSlotMachine() {
    // A closed hint can still be held somewhere and answer through the weak pointer, so closed()
    // is asked as well.
    if (m_flow.state().slotMachineTutorial() || (slotMachine() && !slotMachine()->closed())) return;
    m_slot = TutorialPopup::open<TSlotMachine>(m_flow, TSlotMachine::kSymbol);
}

int FeatureHints::slotMachineFrame() const {
    auto hint = slotMachine();
    return hint && !hint->closed() ? hint->frame() : 0;
}

void FeatureHints::slotMachineNextFrame() {
    if (auto hint = slotMachine()) hint->nextFrame();
}

void FeatureHints::removeSlotMachine() {
    if (auto hint = slotMachine()) hint->close();
    m_slot.reset();
}

} // namespace tutorial
