/*
 * Holds the 25 cells of one card and runs its life from the dealt numbers to the end of its claim.
 * The constructor settles the special cells and the current pattern before it creates the cells,
 * because each cell takes both. During play, power-ups and calls change cells through their
 * numbers. callBingo() sends a claim once; realBingo() or badBingo() takes the answer, shows a
 * message and finally asks for the round's end test. Delayed steps go through the card's lifetime
 * guard, and destroy() ends it.
 */
#include "round/cards/Card.h"

#include <algorithm>

#include "round/engine/RoomProtocol.h"
#include "runtime/core/DebugOut.h"
#include "runtime/data/TextSplit.h"

namespace bingo::round {

namespace {
// Returns exactly 25 values. Empty parts are skipped, so later numbers move up: "5,,7" starts 5,
// 7. Unreadable parts become 0, a short list is filled with 0 and a long one is cut.
std::vector<int> readNumbers(const std::string& text) {
    std::vector<int> out;
    for (const std::string& part : rt::splitText(text, ",")) {
        if (part.empty()) continue;
        out.push_back(parseWholeNumber(part).value_or(0));
    }
    out.resize(25, 0);
    return out;
}
} // namespace

Card::Card(CardRoom room, CardHooks hooks, const std::string& numbers, int option, const PatternDescription& patterns,
           std::mt19937_64& random, bool collectible)
    : m_room(std::move(room)), m_hooks(std::move(hooks)), m_option(option), m_collectible(collectible) {
    const bool panda = m_room.cell.type == "pandaJam";
    for (auto& column : m_specials) column.fill(CardNumber::NORMAL);
    // The centre is marked before the thunders are placed, which keeps it out of the random draw
    // and of the told ones, as both take only NORMAL cells.
    if (!panda) m_specials[2][2] = CardNumber::COVER_FRAME;
    if (!m_room.caterpillarOrPandaTutorial) {
        if (m_room.cell.type == "tutorial") {
            // Cells count down the columns: cell 7 is column index 7 / 5 = 1 and row index 7 % 5 =
            // 2, the second column's third row.
            for (const auto& [cell, kind] : m_room.tutorialThunders)
                if (cell >= 0 && cell < 25) m_specials[static_cast<std::size_t>(cell / 5)][static_cast<std::size_t>(cell % 5)] = kind;
        } else if (m_room.toldThunders) {
            // The service's draw: its bingos through them count on its side.
            for (const auto& [cell, kind] : *m_room.toldThunders) {
                if (cell < 0 || cell >= 25) continue;
                std::string& special = m_specials[static_cast<std::size_t>(cell / 5)][static_cast<std::size_t>(cell % 5)];
                // The first kind told for a cell wins; a repeated cell changes nothing.
                if (special == CardNumber::NORMAL) special = kind;
            }
        } else {
            placeThunders(random);
        }
    }
    // Must come before the cells are made, since the loop below looks up each cell's code in the
    // current pattern.
    fillCurrentPatternsData(patterns);

    const std::vector<int> values = readNumbers(numbers);
    for (int c = 1; c <= 5; ++c) {
        for (int r = 1; r <= 5; ++r) {
            // Column by column, the order the rest of the class relies on: column 3, row 3 is 2 *
            // 5 + 2 = 12.
            const std::size_t i = static_cast<std::size_t>((c - 1) * 5 + (r - 1));
            auto cell = std::make_unique<CardNumber>(m_room.cell, m_hooks.cell, option, values[i], c, r,
                                                     m_specials[static_cast<std::size_t>(c - 1)][static_cast<std::size_t>(r - 1)]);
            const std::string code = std::to_string(c) + std::to_string(r);
            if (std::find(m_currentPattern.begin(), m_currentPattern.end(), code) != m_currentPattern.end())
                cell->setPattern();
            cell->previousSpecial();
            m_numbers.push_back(std::move(cell));
        }
    }
    // Only possible once all 25 cells exist, as getCardNumber() indexes the finished list.
    if (!panda) getCardNumber(3, 3).cover(true);
    if (m_room.cell.type == "blackout") m_badBingoFrame = m_room.cell.roomId == 70 ? "pattern" : "blackout";
}

Card::~Card() { destroy(); }

void Card::placeThunders(std::mt19937_64& random) {
    // Drawn from the free normal cells in a shuffled order, so the draw ends
    // however many the room asks for: the counts are capped at what is free.
    std::vector<std::pair<std::size_t, std::size_t>> free;
    for (std::size_t c = 0; c < 5; ++c)
        for (std::size_t r = 0; r < 5; ++r)
            if (m_specials[c][r] == CardNumber::NORMAL) free.emplace_back(c, r);
    std::shuffle(free.begin(), free.end(), random);
    // Both loops share this position, so no cell is given two thunders and the double ones are
    // served first. With 24 free cells, 2 doubles and 4 singles take shuffled places 0 to 1 and 2
    // to 5; with only 3 free, one single is left.
    std::size_t next = 0;
    for (int i = 0; i < m_room.minDoubleThunder && next < free.size(); ++i, ++next)
        m_specials[free[next].first][free[next].second] = CardNumber::DOUBLE_THUNDER;
    for (int i = 0; i < m_room.minThunderTile && next < free.size(); ++i, ++next)
        m_specials[free[next].first][free[next].second] = CardNumber::THUNDER;
}

void Card::fillCurrentPatternsData(const PatternDescription& patterns) {
    const auto& entries = patterns.entries();
    std::size_t index = 0;
    // Other room types use the first entry, and a negative index is raised to 0.
    if (m_room.cell.type == "pattern" && m_room.patternIndex) index = static_cast<std::size_t>(std::max(0, *m_room.patternIndex));
    if (index < entries.size()) {
        m_currentPattern = entries[index].codes;
    } else {
        // A card needs a current pattern; without a description it marks no
        // cell and the room's own check still decides the claims.
        rt::debugOut("Card: no pattern entry " + std::to_string(index) + " in the room's description");
        m_currentPattern.clear();
    }
}

CardNumber& Card::getCardNumber(int column, int row) {
    // A position off the card falls back to the first cell instead of failing, so callers cannot
    // tell a bad position from column 1, row 1.
    if (column < 1 || column > 5 || row < 1 || row > 5) return *m_numbers.front();
    return *m_numbers[static_cast<std::size_t>((column - 1) * 5 + (row - 1))];
}

CardNumber* Card::getCardNumberByNumber(int number) {
    // 0 stands for a cell without a number and is never looked up. If a number occurs twice, the
    // last cell in card order is returned.
    if (number == 0) return nullptr;
    CardNumber* found = nullptr;
    for (auto& cell : m_numbers)
        if (cell->number() == number) found = cell.get();
    return found;
}

void Card::selectNumber(int number, bool selected, bool checkSpecialWin) {
    if (m_destroyed) return;
    // Every cell with the number gets the message, while the special win below looks at just the
    // one cell getCardNumberByNumber() returns.
    for (auto& cell : m_numbers)
        if (cell->number() == number) cell->onMsgSelect(selected);
    if (checkSpecialWin) {
        CardNumber* cell = getCardNumberByNumber(number);
        if (cell && cell->special() == CardNumber::SPECIAL_WIN && m_hooks.lotterySpecialWin)
            m_hooks.lotterySpecialWin(cardIndex());
    }
}

void Card::checkPreviousCover(int number) {
    if (m_destroyed) return;
    // Searching from the back finds the same cell as getCardNumberByNumber() when a number is
    // repeated. That cell alone is considered: it is clicked if it is selected, enabled and not
    // yet daubed.
    for (auto it = m_numbers.rbegin(); it != m_numbers.rend(); ++it) {
        if ((*it)->number() != number) continue;
        if ((*it)->selected() && !(*it)->bingoBall() && (*it)->enabled()) (*it)->fakeOnClick();
        return;
    }
}

void Card::loseInstantWin(CardNumber& cell) {
    // A daubed cell has had its instant win already; claiming it again
    // would pay it twice.
    if (cell.bingoBall()) return;
    if (cell.special() == CardNumber::SPECIAL_WIN && m_hooks.cell.sendSelect)
        m_hooks.cell.sendSelect(cardIndex(), cell.number(), "instant_win");
}

void Card::coverRandomly(int number) {
    if (number == 0 || m_destroyed || ends()) return;
    CardNumber* cell = getCardNumberByNumber(number);
    if (!cell) return;
    // The claim goes out now, not when the daub lands: loseInstantWin() skips a cell that already
    // has its ball.
    loseInstantWin(*cell);
    const int index = (cell->column() - 1) * 5 + (cell->row() - 1);
    // The callback may come after the card is gone or destroyed, so it is guarded twice, and it
    // keeps the index instead of a reference to the cell.
    auto done = m_life.guard([this, index] {
        if (!m_destroyed) m_numbers[static_cast<std::size_t>(index)]->gotoCover();
    });
    // Without an animation hook the cell is covered at once.
    if (m_hooks.fallingDaub) m_hooks.fallingDaub("Single_daub", cardIndex(), index, 0, done);
    else done();
}

void Card::coverColumnRandomly(int column, int number) {
    // The column counts from 0 here, unlike in getCardNumber(): column 2 colours the cells at 10
    // to 14. The number is not checked against the column, and only its cell is covered.
    if (column < 0 || column > 4 || number == 0 || m_destroyed || ends()) return;
    CardNumber* cell = getCardNumberByNumber(number);
    if (!cell) return;
    for (int row = 1; row <= 5; ++row)
        m_numbers[static_cast<std::size_t>(column * 5 + row - 1)]->extraColorAnimation(
            Card::kColumnColours[static_cast<std::size_t>(column)]);
    cell->noSelect();
    loseInstantWin(*cell);
    const int index = (cell->column() - 1) * 5 + (cell->row() - 1);
    auto done = m_life.guard([this, index] {
        if (!m_destroyed) m_numbers[static_cast<std::size_t>(index)]->gotoCover();
    });
    if (m_hooks.fallingDaub) m_hooks.fallingDaub("singleDaub_animation", cardIndex(), index, 2000, done);
    else done();
    // Needs both the timer and the sound hook; with either missing the power-up stays silent.
    if (m_hooks.later && m_hooks.cell.playSound)
        m_hooks.later(2000, m_life.guard([this] { m_hooks.cell.playSound("powerup_single_daub"); }));
}

void Card::randomize(const std::vector<int>& numbers) {
    // The values must come in the card's own cell order, and a list of any other length is ignored
    // whole.
    if (m_destroyed || ends() || numbers.size() != 25) return;
    if (!m_room.cell.mobile) ++m_randomizerPlays;
    for (int i = 24; i >= 0; --i) {
        CardNumber& cell = *m_numbers[static_cast<std::size_t>(i)];
        const int value = numbers[static_cast<std::size_t>(i)];
        // Covered or renumbered, the cell is taken from the player's click
        // either way, so an instant win on it is claimed first.
        loseInstantWin(cell);
        // 0 covers the cell, and any other value becomes its new number.
        if (value == 0) cell.cover(true);
        else cell.changeNumber(value);
    }
}

void Card::activetePowerUp(const std::string& special, int number, bool autoMode) {
    if (m_destroyed || ends()) return;
    if (CardNumber* cell = getCardNumberByNumber(number)) cell->setSpecial(special, autoMode);
}

void Card::setBingoReady(bool value) {
    if (m_bingoReady || m_destroyed) return;
    m_bingoReady = true;
    if (value && onBingoReady) onBingoReady();
}

void Card::disableInteraction() {
    m_interactive = false;
    m_buttonHidden = true;
}

void Card::disableBingo() {
    m_bingoDisabled = true;
    m_bingoHeld = false;
    for (auto& cell : m_numbers) cell->removeSparkleAnim();
}

void Card::sparklePattern(const std::vector<std::string>& codes) {
    if (m_destroyed) return;
    // The argument grows with the cell's index, so the cell at index 7 gets 350 and its neighbours
    // 300 and 400. Codes that name no cell are skipped.
    for (const std::string& code : codes)
        if (auto i = cellIndex(code)) m_numbers[static_cast<std::size_t>(*i)]->initSparkleAnimation(50.0 * *i);
}

void Card::callBingo() {
    if (m_destroyed || m_bingoDisabled) return;
    // Sets the flag tested above, so a second press cannot send the claim again.
    disableBingo();
    m_bingoLabel = "IDS_TAVI_WAIT_BINGO";
    // While the round-over overlay of a pattern room shows, the claim waits.
    if (m_canBingo && m_hooks.sendBingo) m_hooks.sendBingo(cardIndex());
}

int Card::realBingo(const std::vector<std::string>& patterns, bool showMessage, const BingoCounters& counters) {
    // Set even for a destroyed card or a hidden message, so the card counts as done as soon as the
    // answer is in.
    m_done = true;
    if (showMessage && !m_destroyed) {
        if (m_hooks.countBingo) m_hooks.countBingo();
        showBingoMessage();
    }
    ClassifyContext context;
    context.alwaysTwelve = m_room.cell.type == "tutorial" || m_room.caterpillarOrPandaTutorial;
    context.thunderCells = [this](const std::vector<std::string>& codes) {
        int n = 0;
        for (const std::string& code : codes)
            if (auto i = cellIndex(code)) {
                const std::string& s = m_specials[static_cast<std::size_t>(*i / 5)][static_cast<std::size_t>(*i % 5)];
                // A double thunder counts as one cell, the same as a single one.
                n += s == CardNumber::THUNDER || s == CardNumber::DOUBLE_THUNDER ? 1 : 0;
            }
        return n;
    };
    return classifyBingo(patterns, context, counters);
}

void Card::showBingoMessage() {
    if (m_destroyed) return;
    m_bingoShown = true;
    // The claim is answered: the button no longer says it waits.
    m_bingoLabel = BINGO_LABEL;
    if (m_hooks.now) {
        const double now = m_hooks.now();
        // Compares with the previous message before its time is overwritten below. On a tablet, a
        // message that follows within STILL_BINGO_MS is shown still; a clock that has gone
        // backwards gives the animated one.
        m_bingoStill = m_room.tablet && lastBingoMsgTime && now >= *lastBingoMsgTime &&
                       now - *lastBingoMsgTime < STILL_BINGO_MS;
        lastBingoMsgTime = now;
    }
    // The animated message ends the display at its last frame; the
    // time-out ends it when no clip ever gets there, so the round's end
    // test still runs. The still image ends it after a second.
    m_bingoMessagePlays = !m_bingoStill && !m_room.firstPlayTutorial;
    auto end = m_life.guard([this] { bingoMessageEnded(true); });
    // Without a timer the display ends inside this call, so the end test can run before the caller
    // continues.
    if (m_hooks.later) m_hooks.later(m_bingoMessagePlays ? BINGO_MSG_TIMEOUT_MS : BINGO_STILL_MS, end);
    else end();
}

void Card::bingoMessageEnded(bool timedOut) {
    // The clip and the timer can both report the end; the flag lets only the first through, so the
    // end test is not asked for twice.
    if (m_destroyed || !m_bingoShown || m_bingoEnded) return;
    // A clip reporting its end does not count while a still message is shown, which leaves that
    // one to the timer.
    if (!timedOut && !m_bingoMessagePlays) return;
    m_bingoEnded = true;
    // From the clip's own frame the end test runs on the next turn, so it
    // may take the cards and their clips away.
    if (!timedOut && m_hooks.later) m_hooks.later(0, m_life.guard([this] { finishBingo(); }));
    else finishBingo();
}

void Card::finishBingo() {
    m_done = true;
    if (!m_destroyed && m_hooks.checkEndGame) m_hooks.checkEndGame();
}

void Card::badBingo() {
    m_done = true;
    if (m_destroyed) return;
    m_wrongShown = true;
    m_cardWrongShown = true;
    if (m_hooks.cell.playSound) m_hooks.cell.playSound("Vo_bad_bingo");
    // The wrong message ends the bad call at its last frame; the time-out
    // ends it when no clip ever gets there, so the round's end test still runs.
    auto end = m_life.guard([this] { badCallEnded(true); });
    if (m_hooks.later) m_hooks.later(BINGO_MSG_TIMEOUT_MS, end);
    else end();
}

void Card::badCallEnded(bool timedOut) {
    // Here too the first of clip and timer ends the call and the other finds the flag set.
    if (m_destroyed || !m_wrongShown || m_badCallEnded) return;
    m_badCallEnded = true;
    // From the clip's own frame the end test runs on the next turn, so it
    // may take the cards and their clips away.
    if (!timedOut && m_hooks.later) m_hooks.later(0, m_life.guard([this] { finishBadCall(); }));
    else finishBadCall();
}

void Card::finishBadCall() {
    m_done = true;
    if (m_destroyed) return;
    // A missing gameStarted hook counts as started; a hook that says no holds the end test back.
    if ((!m_hooks.gameStarted || m_hooks.gameStarted()) && m_hooks.checkEndGame) m_hooks.checkEndGame();
}

void Card::badBingoLottery() {
    // Marks the card without a sound, a timer or an end test, unlike badBingo().
    m_done = true;
    if (!m_destroyed) m_cardWrongShown = true;
}

DaubVector Card::getDaubs() const {
    DaubVector v{};
    // Fills the vector in cell order, so its indices fit those checkBingo() reads.
    for (std::size_t i = 0; i < 25 && i < m_numbers.size(); ++i) v[i] = m_numbers[i]->bingoBall() ? 1 : 0;
    return v;
}

DaubVector Card::getBadDaubs() const {
    DaubVector v{};
    // Selected but not daubed: no cell can be set both here and in getDaubs().
    for (std::size_t i = 0; i < 25 && i < m_numbers.size(); ++i)
        v[i] = m_numbers[i]->selected() && !m_numbers[i]->bingoBall() ? 1 : 0;
    return v;
}

void Card::unselectAll() {
    for (auto& cell : m_numbers) cell->setSelected(false);
}

#ifdef BINGO_DEV_BUILD
void Card::winCheat() {
    for (auto& cell : m_numbers)
        if (!cell->selected() && (m_room.cell.type == "blackout" || cell->column() == 1)) cell->cover(true);
}

void Card::doNofill(int index) {
    for (std::size_t i = 0; i < m_numbers.size(); ++i)
        if (static_cast<int>(i) != index && !m_numbers[i]->selected()) m_numbers[i]->cover(true);
}
#endif

void Card::destroy() {
    if (m_destroyed) return;
    m_destroyed = true;
    // Pending timers and daub callbacks are cut off before the cells are destroyed. The cells stay
    // in the list, so references to them hold until the card itself goes.
    m_life.reset();
    for (auto& cell : m_numbers) cell->destroy();
}

CardPatterns::CardPatterns(CardRoom room, CardHooks hooks, const std::string& numbers, int option,
                           const PatternDescription& patterns, std::mt19937_64& random)
    : Card(std::move(room), std::move(hooks), numbers, option, patterns, random, false) {
    // Assigned after the base constructor, which sets this frame for blackout rooms only.
    m_badBingoFrame = "pattern";
}

CardFactory::Kind CardFactory::kindFor(const std::string& type) {
    if (type == "pattern") return Kind::Patterns;
    if (type == "puppies") return Kind::Puppies;
    if (type == "pandaJam") return Kind::Panda;
    if (type == "caterpillar" || type == "tictactoe") return Kind::None;
    // Types not named above, unknown ones included, get the plain card.
    return Kind::Plain;
}

std::unique_ptr<Card> CardFactory::createCard(const std::string& numbers, int option, bool collectible, CardRoom room,
                                              CardHooks hooks, const PatternDescription& patterns,
                                              std::mt19937_64& random) {
    // The kind is read before the room is moved into the card. Kinds without a case here give
    // null, which the caller has to expect.
    switch (kindFor(room.cell.type)) {
    case Kind::Plain:
        return std::make_unique<Card>(std::move(room), std::move(hooks), numbers, option, patterns, random, collectible);
    case Kind::Patterns:
        return std::make_unique<CardPatterns>(std::move(room), std::move(hooks), numbers, option, patterns, random);
    default:
        return nullptr;
    }
}

} // namespace bingo::round
