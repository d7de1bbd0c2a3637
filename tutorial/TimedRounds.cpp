// The timed scripted rounds of the pattern and puppies rooms: each step
// daubs the cell the step before pointed at, points at the next one, and
// calls its ball a moment later; the last step runs the bingo check.
#include <iterator>

#include "framework/screens/UIManager.h"
#include "framework/util/Utils.h"
#include "round/cards/Card.h"
#include "round/controls/PanelHostess.h"
#include "round/world/BingoWorld.h"
#include "tutorial/BasicTutorial.h"
#include "tutorial/RoomRound.h"

namespace tutorial {

using bingo::round::BingoWorld;
using bingo::round::Card;
using bingo::round::CardNumber;

namespace {
constexpr const char* kContinue = "btnContinue";
} // namespace

// ---- the timed loop ----

TimedRoomRound::TimedRoomRound(fw::PropertySet props, BasicTutorial& flow, RoomRoundSetup setup, Timings timings)
    : RoomRound(std::move(props), flow, setup), m_timings(timings) {}

// Starts the chain timedStep() -> ballStep() -> timedStep(). Each scheduled call carries the value
// m_steps had when it was planned; raising m_steps makes calls planned earlier return at once.
void TimedRoomRound::startSteps() {
    if (BingoWorld* w = world()) w->preStartGame();
    showChild(kContinue, false);
    hideArrow();
    const std::uint64_t generation = ++m_steps;
    later(mobile() ? m_timings.buyMobileMs : m_timings.buyWebMs, [this, generation] { timedStep(generation); });
}

// Daubs the previous cell, points at the next and decides whether the script is over. With three
// cells, steps 1 to 3 point at cells 0 to 2; step 4 daubs cell 2, finds no further cell and so
// plans no ball.
void TimedRoomRound::timedStep(std::uint64_t generation) {
    if (generation != m_steps || !content()) return;
    // The retry keeps the same generation, so it too is void if the round moves on or is destroyed
    // meanwhile.
    if (!cardsReady([this, generation] { timedStep(generation); })) return;
    Card& card = *card0();
    if (m_cell) m_cell->onMsgSelect(true);
    const std::uint64_t mine = ++m_steps; // any other pending step is void now
    hideArrow();
    m_cell = cellAt(card, m_advance);
    if (m_cell) {
        pointArrowAt(*m_cell);
        later(m_timings.arrowMs, [this, mine] { ballStep(mine); });
    }
    // Raised before afterStep(), which therefore sees the number of steps taken, this one
    // included.
    ++m_advance;
    if (afterStep(card)) checkBingo([this] { bingo(); });
}

// Calls the ball for the cell already pointed at and plans the step that will daub it. The new
// generation leaves that step as the one valid pending call.
void TimedRoomRound::ballStep(std::uint64_t generation) {
    if (generation != m_steps || !m_cell) return;
    const std::uint64_t next = ++m_steps;
    later(m_timings.nextMs, [this, next] { timedStep(next); });
    if (BingoWorld* w = world()) w->updateBingoBall(m_cell->number());
    showArrow();
}

void TimedRoomRound::destroy() {
    // Voids steps still waiting on a timer; the cell pointer is dropped as well, since the card
    // owns the cell.
    ++m_steps;
    m_cell = nullptr;
    auto* manager = fw::UIManager::i();
    // Content that was moved out of the popup container is taken off its present parent here,
    // before the base teardown.
    if (manager && content() && content()->parent() && content()->parent() != manager->popupContainer.get())
        fw::Utils::remove(content().get());
    RoomRound::destroy();
}

// ---- the pattern room ----

PatternsTutorial::PatternsTutorial(fw::PropertySet props, BasicTutorial& flow)
    : TimedRoomRound(std::move(props), flow, kPatterns, {5000, 1000, 1200, 700, 1000}) {}

void PatternsTutorial::init() {
    TimedRoomRound::init();
    BingoWorld* w = world();
    if (flow().state().displayHostess("hidePatternsHostess") && w && w->hostess()) w->hostess()->hostessVisibility(false);
    setPages({{"IDS_TUT_PATTERNROOM_1", {kContinue, "skipBtn"}},
              {"IDS_TUT_PATTERNROOM_2", {}},
              {"", {}},
              {"IDS_TUT_PATTERNROOM_3", {"arrow"}},
              {"IDS_TUT_PATTERNROOM_4", {kContinue}}});
    // Frames count from 1. The round goes 1, 2, 4, 5; the third page, with its empty text, is not
    // shown from here.
    showFrame(1);
    wireContinue(kContinue);
    wireSkip("skipBtn");
    onContinue([this] {
        showFrame(2);
        armBuy([this] {
            showFrame(4);
            startSteps();
        });
    });
}

// Must skip the same cells as cellAt(), or the check would run too early or too late. Four pattern
// cells around a pattern centre give 4, so afterStep() is true from the fifth step.
int PatternsTutorial::scriptLength(const Card& card) {
    int cells = 0;
    for (const auto& cell : card.cells())
        if (cell->isPattern() && !cell->isCentre()) ++cells;
    return cells;
}

// Finds the pattern cell with that rank in card order, leaving out the centre. With pattern cells
// at 0, 6, 12 (the centre), 18 and 24, advance 2 gives cell 18 and advance 4 gives null.
CardNumber* PatternsTutorial::cellAt(Card& card, int advance) {
    int count = 0;
    for (const auto& cell : card.cells()) {
        if (!cell->isPattern() || cell->isCentre()) continue;
        if (count >= advance) return cell.get();
        ++count;
    }
    return nullptr;
}

// One step per pattern cell, then the step that daubs the last of them:
// counting the cells rather than the listed codes, a pattern that does not
// list the centre cannot run its check a step early and never complete.
bool PatternsTutorial::afterStep(Card& card) { return advance() >= scriptLength(card) + 1; }

// Continue is live at once, while the round's end waits for the timer; TPuppies::bingo() instead
// holds back its last page until the round has ended.
void PatternsTutorial::bingo() {
    showFrame(5);
    onContinue([this] { endRoutine(); });
    later(m_timings.bingoMs, [this] {
        endRound();
        keepOverSummary();
    });
}

// Shows the hostess again whether or not init() hid her.
void PatternsTutorial::destroy() {
    BingoWorld* w = world();
    if (w && w->hostess()) w->hostess()->hostessVisibility(true);
    TimedRoomRound::destroy();
}

// ---- the puppies room ----

TPuppies::TPuppies(fw::PropertySet props, BasicTutorial& flow)
    : TimedRoomRound(std::move(props), flow, kPuppies, {5000, 1000, 1000, 1000, 5000}) {}

void TPuppies::init() {
    TimedRoomRound::init();
    setPages({{"IDS_TUT_PUPPIES_1", {kContinue, "skipBtn"}},
              {"IDS_TUT_PUPPIES_2", {}},
              {"IDS_TUT_PUPPIES_3", {"arrow"}},
              {"IDS_TUT_PUPPIES_4", {"arrow"}},
              {"IDS_TUT_PUPPIES_5", {kContinue}}});
    showFrame(1);
    wireContinue(kContinue);
    wireSkip("skipBtn");
    onContinue([this] {
        showFrame(2);
        armBuy([this] {
            showFrame(3);
            startSteps();
        });
    });
}

// The script holds indices into the card's cells. Both the step and the index are range-checked,
// and null means there is nothing to point at.
CardNumber* TPuppies::cellAt(Card& card, int advance) {
    if (advance < 0 || advance >= static_cast<int>(std::size(kScript))) return nullptr;
    const auto index = static_cast<std::size_t>(kScript[advance]);
    return index < card.cells().size() ? card.cells()[index].get() : nullptr;
}

// For a script of N cells, step N has just pointed at the last one: the page turns and the card
// opens to the player. Step N + 1 daubs that cell and returns true, which runs the bingo check.
bool TPuppies::afterStep(Card& card) {
    if (advance() >= static_cast<int>(std::size(kScript))) {
        showFrame(4);
        card.canBingo();
        card.enableInteraction();
    }
    return advance() > static_cast<int>(std::size(kScript));
}

void TPuppies::bingo() {
    later(m_timings.bingoMs, [this] {
        // The round ends before the popup is kept over the summary, and only then does the last
        // page offer the way out.
        endRound();
        keepOverSummary();
        showFrame(5);
        onContinue([this] { endRoutine(); });
    });
}

} // namespace tutorial
