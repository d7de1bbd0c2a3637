/*
 * Plays one panda card: an accepted number removes its block with the joined blocks of the same
 * colour, the rest fall, and the two pandas follow the tops of their columns down. Numbers enter
 * through selectNumber, directly or from a power-up's cover, and are processed at once or wait in
 * a queue that keeps their order. Each processed number runs in a fixed order: reward, removal,
 * gravity, pandas, markers. Once both pandas are free the card claims its bingo when the room has
 * confirmed them, and until then it asks again every second. Cells are indexed by column, then
 * row: index 7 is column 1, row 2, counted from zero.
 */
#include "rooms/panda/CardPanda.h"

#include <algorithm>
#include <array>

#include "rooms/panda/PandaManager.h"
#include "runtime/core/DebugOut.h"

namespace rooms::panda {

using bingo::round::CardNumber;

// The marker generator is seeded with one draw from the shared generator, taken after the base has
// built its numbers; later marker passes and shuffles leave the shared one untouched.
CardPanda::CardPanda(bingo::round::CardRoom room, bingo::round::CardHooks hooks, const std::string& numbers, int option,
                     const bingo::round::PatternDescription& patterns, std::mt19937_64& random, PandaCardHooks panda)
    : Card(std::move(room), std::move(hooks), numbers, option, patterns, random, false), m_panda(std::move(panda)),
      m_markerRandom(random()) {
    for (std::size_t i = 0; i < m_numbers.size(); ++i) m_numbers[i]->pandaAnimY = static_cast<double>(i % 5);
}

// Inside a destructor the call reaches this class's own destroy, while the queue it clears still
// exists.
CardPanda::~CardPanda() { destroy(); }

// Both texts are read before anything changes, so a refused board leaves the card as it was. An
// accepted one resets markers, colours, rows and both pandas.
void CardPanda::setPandaBoard(const std::string& colours, const std::string& pandas, eco::CollectionItemPtr special) {
    if (destroyed()) return;
    const auto board = PandaBoard::readColours(colours);
    const auto columns = PandaBoard::readPandaColumns(pandas);
    if (!board || !columns) {
        rt::debugOut("panda card " + std::to_string(m_option) + ": board \"" + colours + "\" with pandas \"" + pandas +
                     "\" refused; the card only marks its numbers");
        return;
    }
    m_board.setUp(*board);
    for (int i = PandaBoard::CELLS - 1; i >= 0; --i) {
        CardNumber& view = *m_numbers[static_cast<std::size_t>(i)];
        view.markSpecial(CardNumber::NORMAL);
        view.setColorBoard(std::to_string((*board)[static_cast<std::size_t>(i)]));
        view.pandaAnimY = static_cast<double>(i % PandaBoard::SIZE);
        view.setBlockShown(true);
    }
    m_pandas[0] = Panda{columns->first};
    m_pandas[1] = Panda{columns->second};
    m_specialPanda = std::move(special);
    if (m_specialPanda) {
        // A draw above 0.5 picks the second panda; exactly 0.5, or no random hook, picks the
        // first.
        const bool second = (m_panda.random ? m_panda.random() : 0.0) > 0.5;
        m_specialPandaNum = second ? 2 : 1;
        m_pandas[second ? 1 : 0].special = true;
    }
    markerPass();
}

// Without a clock, in the tutorial or before the first daub nothing is held back. The spacing is
// 1500 * 0.2 = 300 ms: after a daub at 1000, one at 1200 waits and one at 1300 goes through.
bool CardPanda::tooSoon() const {
    if (tutorial() || !m_lastDaubMs || !m_hooks.now) return false;
    return m_hooks.now() - *m_lastDaubMs < SPACING_MS;
}

void CardPanda::selectNumber(int number, bool selected, bool) {
    if (destroyed() || !selected) return;
    // A daub that comes too soon waits; later ones wait behind it, so the
    // blocks go in the order the room confirmed them, as the room counts.
    if (!m_waiting.empty() || tooSoon()) {
        m_waiting.push_back(number);
        // Only the number that starts the queue sets a timer; later ones rely on the retry that is
        // already pending, so one chain of timers serves the whole queue.
        if (m_waiting.size() == 1 && m_hooks.later) m_hooks.later(RETRY_MS, m_life.guard([this] { retryWaiting(); }));
        return;
    }
    processDaub(number);
}

// Takes one number per run. Three numbers arriving together are processed at about 0, 300 and 600
// ms.
void CardPanda::retryWaiting() {
    if (destroyed() || m_waiting.empty()) return;
    if (tooSoon()) {
        if (m_hooks.later) m_hooks.later(RETRY_MS, m_life.guard([this] { retryWaiting(); }));
        return;
    }
    const int number = m_waiting.front();
    m_waiting.pop_front();
    processDaub(number);
    if (!m_waiting.empty() && m_hooks.later) m_hooks.later(RETRY_MS, m_life.guard([this] { retryWaiting(); }));
}

// The time and the count are noted before the block is looked up, so a number without a standing
// block still holds back the next one.
void CardPanda::processDaub(int number) {
    if (m_hooks.now) m_lastDaubMs = m_hooks.now();
    ++m_daubsProcessed;
    int index = -1;
    for (int i = PandaBoard::CELLS - 1; i >= 0 && index < 0; --i) {
        const CardNumber& view = *m_numbers[static_cast<std::size_t>(i)];
        // Hidden blocks do not match, so a number whose block went with a neighbour's group
        // removes nothing more.
        if (view.blockShown() && view.number() == number) index = i;
    }
    if (index < 0) return;
    CardNumber& view = *m_numbers[static_cast<std::size_t>(index)];
    // A gift box or a coin block pays its reward with the daub's points in
    // one pop-up; a thunder marker on the daubed block pays nothing itself.
    const std::string special = view.special();
    if (special != CardNumber::GIFT_BOX && special != CardNumber::COINS_REWARD) view.markSpecial(CardNumber::NORMAL);
    view.onMsgSelect(true);
    view.markSpecial(CardNumber::NORMAL);
    // Without a board the number has been marked by now, and that is all the card does.
    const auto cell = m_board.isSetUp() ? m_board.cellOf(index) : std::nullopt;
    if (!cell) return;
    const std::vector<int> removed = m_board.removeGroup(cell->first, cell->second);
    for (int v : removed) m_numbers[static_cast<std::size_t>(v)]->setBlockShown(false);
    // Gravity runs after the whole group is gone, and the new row of each moved view is what the
    // view class later animates to.
    m_fallList = m_board.applyGravity();
    for (int v : m_fallList)
        if (const auto at = m_board.cellOf(v)) m_numbers[static_cast<std::size_t>(v)]->pandaAnimY = at->first;
    updatePandas();
    // A block that goes alone does not count as a release; it takes a group of two or more.
    if (removed.size() >= 2 && m_hooks.release) m_hooks.release();
    markerPass();
}

// A top row of 0 means a full column, where the panda keeps its start row of -0.4. A top row of 2
// puts it on row 2 with one more drop; a top row of 5 means the column is empty and the panda is
// free.
void CardPanda::updatePandas() {
    if (destroyed() || !m_board.isSetUp()) return;
    for (Panda& panda : m_pandas) {
        // A free panda is passed over, which keeps it from being counted twice with the manager,
        // since this method also runs from the one-second check.
        if (panda.free) continue;
        const int top = m_board.topRow(panda.column);
        if (top == 0) continue;
        const double target = top;
        if (target != panda.row) {
            panda.row = target;
            ++panda.drops;
        }
        if (top == PandaBoard::SIZE) {
            panda.free = true;
            if (!panda.special && m_panda.manager) m_panda.manager->saveRegularPanda(1);
        }
    }
    if (arePandasFree()) bothFree();
}

// Reached each time the pandas are updated with both free, so it must bear repeated calls.
void CardPanda::bothFree() {
    if (m_panda.lottery && m_panda.lottery()) {
        // The extra balls' own check decides the bingo; the special panda
        // is won here, once.
        if (m_specialPanda && m_panda.manager && m_panda.manager->creditSpecialPanda() && m_panda.addRoundItem)
            m_panda.addRoundItem(m_specialPanda->key);
        return;
    }
    if (m_pandaReady) return autoClickOnBingo();
    // The room's confirmation can come after the last daub; the recheck goes through updatePandas,
    // which leaves free pandas alone and returns here.
    if (m_hooks.later) m_hooks.later(READY_CHECK_MS, m_life.guard([this] { updatePandas(); }));
}

void CardPanda::autoClickOnBingo() {
    // The check keeps a later daub or a pending recheck from claiming for a card that is done.
    if (!isDone()) callBingo();
}

// The board sees the markers as a plain array in view order; only the views it reports back are
// marked again.
void CardPanda::markerPass() {
    if (!m_board.isSetUp()) return;
    std::array<std::string, PandaBoard::CELLS> specials;
    for (std::size_t i = 0; i < specials.size(); ++i) specials[i] = m_numbers[i]->special();
    for (int v : m_board.markerPass(specials, m_markerRandom))
        m_numbers[static_cast<std::size_t>(v)]->markSpecial(specials[static_cast<std::size_t>(v)]);
}

std::string CardPanda::getPandasPatternStr() const {
    return std::to_string(m_pandas[0].column) + "," + std::to_string(m_pandas[1].column);
}

CardNumber* CardPanda::getBlockAt(int row, int column) {
    const int view = m_board.viewAt(row, column);
    return view < 0 ? nullptr : m_numbers[static_cast<std::size_t>(view)].get();
}

int CardPanda::realBingo(const std::vector<std::string>& patterns, bool showMessage,
                         const bingo::round::BingoCounters& counters) {
    if (showMessage && !destroyed() && m_hooks.later)
        m_hooks.later(BINGO_MESSAGE_MS, m_life.guard([this] { showBingoMessage(); }));
    if (m_hooks.countBingo) m_hooks.countBingo();
    if (m_specialPanda && m_panda.manager) m_panda.manager->wonFlag = true;
    // The base is told to show no message, because this card shows it itself, 1.5 seconds later.
    return Card::realBingo(patterns, false, counters);
}

// Without the animation hook the daub lands at once. Callers pass a guarded callback, so a cover
// landing after the card has ended does nothing.
void CardPanda::fallOnto(int view, const std::function<void()>& land, const char* clip, double delayMs) {
    if (m_hooks.fallingDaub) m_hooks.fallingDaub(clip, cardIndex(), view, delayMs, land);
    else land();
}

void CardPanda::coverDaub(int number) {
    if (destroyed()) return;
    if (m_hooks.cell.sendCover) m_hooks.cell.sendCover(cardIndex(), number);
    selectNumber(number, true);
}

// In the tutorial the target's own number replaces the one passed in, so that the block hit is the
// one daubed. Nothing happens if the card lacks the number.
void CardPanda::coverRandomly(int number) {
    if (destroyed() || ends() || number == 0) return;
    CardNumber* target = tutorial() ? getBlockAt(4, 4) : getCardNumberByNumber(number);
    if (!target) return;
    // Column and row count from 1 here: column 3, row 2 gives 2 * 5 + 1 = 11.
    const int view = (target->column() - 1) * 5 + (target->row() - 1);
    const int daubed = target->number();
    fallOnto(view, m_life.guard([this, daubed] { coverDaub(daubed); }), "singleDaub_animation", 0);
}

// The column counts from 0. All five cells flash in shuffled order, and the daub and its sound are
// both set for two seconds later; a number the card lacks skips the daub but not the flash or the
// sound.
void CardPanda::coverColumnRandomly(int column, int number) {
    if (destroyed() || ends() || column < 0 || column > 4 || number == 0) return;
    std::array<int, 5> order{0, 1, 2, 3, 4};
    std::shuffle(order.begin(), order.end(), m_markerRandom);
    for (int row : order)
        m_numbers[static_cast<std::size_t>(column * 5 + row)]->extraColorAnimation(
            kColumnColours[static_cast<std::size_t>(column)]);
    if (CardNumber* target = getCardNumberByNumber(number)) {
        const int view = (target->column() - 1) * 5 + (target->row() - 1);
        fallOnto(view, m_life.guard([this, number] { coverDaub(number); }), "singleDaub_animation", 2000);
    }
    if (m_hooks.later && m_hooks.cell.playSound)
        m_hooks.later(2000, m_life.guard([this] { m_hooks.cell.playSound("powerup_single_daub"); }));
}

void CardPanda::destroy() {
    // Only this card's own delayed steps end with it (the base's lifetime).
    m_waiting.clear();
    Card::destroy();
}

} // namespace rooms::panda
