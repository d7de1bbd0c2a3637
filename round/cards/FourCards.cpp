/*
 * Builds a round's cards in the constructor and then passes checks, claims and power-ups on to
 * them by zero-based card index. Power-up effects read `powerUpNumbers`, one entry per card, which
 * must be filled before the effect is called. The cover, extra-colour and activation effects
 * finish through announceAnimationEnd. Delayed steps are tied to `m_life`, which destroy() resets
 * before it takes the cards down.
 */
#include "round/cards/FourCards.h"

#include <exception>

#include "round/engine/RoomProtocol.h"
#include "runtime/core/DebugOut.h"
#include "runtime/data/TextSplit.h"

namespace bingo::round {

void RoundCollectibles::emptyCollectibles() {
    m_slots.fill("");
    m_given = 0;
    m_last.clear();
}

void RoundCollectibles::addCollectible(int index, std::string item) {
    // An index outside 0 to 3 is ignored, which also makes clearing such a slot harmless.
    if (index >= 0 && index < 4) m_slots[static_cast<std::size_t>(index)] = std::move(item);
}

const std::string& RoundCollectibles::getCollectible(int index) const {
    // Static, so the reference returned for a bad index stays valid after the call.
    static const std::string none;
    return index >= 0 && index < 4 ? m_slots[static_cast<std::size_t>(index)] : none;
}

void RoundCollectibles::clearCollectible(int index) { addCollectible(index, ""); }

FourCards::FourCards(int count, const std::vector<std::string>& numbers, FourCardsSetup setup,
                     RoundCollectibles& collectibles, std::mt19937_64& random)
    : m_setup(std::move(setup)), m_collectibles(collectibles) {
    // Any count is brought into 1 to 4, so 0 still asks for one card and 7 for four.
    count = std::max(1, std::min(4, count));
    m_count = count;
    const bool phone = m_setup.device == CardDevice::Phone;
    for (int n = 1; n <= 4; ++n) {
        if (n > count) {
            m_removed.push_back((phone ? "bigCard_" : "card_") + std::to_string(n));
            continue;
        }
        // Decided before the card is made, because the factory is told whether the card hides
        // something.
        const bool collectible = decideCollectible(n);
        // A single card off the phone takes the one big slot, and all four small slots go. Phones
        // have a big slot for each card instead.
        if (count == 1 && !phone) {
            for (int s = 1; s <= 4; ++s) m_removed.push_back("card_" + std::to_string(s));
            m_slots.push_back("bigCard");
        } else {
            m_slots.push_back((phone ? "bigCard_" : "card_") + std::to_string(n));
        }
        if (phone) m_tabs.push_back("tab" + std::to_string(n) + "_selected" + std::to_string(count));
        const std::string text = static_cast<std::size_t>(n - 1) < numbers.size() ? numbers[static_cast<std::size_t>(n - 1)] : "";
        // A fresh copy for each card, so the thunders told for one card don't carry over to the
        // next.
        CardRoom room = m_setup.room;
        room.tablet = m_setup.device == CardDevice::Tablet;
        if (m_setup.cardThunders) room.toldThunders = m_setup.cardThunders(n - 1);
        m_cards.push_back(CardFactory::createCard(text, n, collectible, room, m_setup.hooks, m_setup.patterns, random));
        if (!m_cards.back() && m_setup.makeSpecialCard) m_cards.back() = m_setup.makeSpecialCard(text, n, room, m_setup.hooks, m_setup.patterns, random);
        if (!m_cards.back()) {
            // Special rooms build their own cards; without their maker none is built.
            m_cards.pop_back();
        }
    }
    if (count > 1 && !phone) m_removed.push_back("bigCard");
    if (phone && count == 1) m_firstCardX = INIT_ONE_CARD;
    if (phone) {
        m_up = false;
        // The phone starts on the first pair, so switching down is offered only when a third card
        // was asked for.
        m_down = count > 2;
    }
    m_cardY.assign(m_cards.size(), 0);
}

FourCards::~FourCards() { destroy(); }

bool FourCards::decideCollectible(int n) {
    // Demonstration cards and the first tutorial round hide nothing; every
    // other card hides what the service dealt with it.
    const std::string item =
        m_setup.avoidCollectibles || m_setup.firstPlayTutorial || !m_setup.cardItem ? "" : m_setup.cardItem(n - 1);
    // The slots are shared between holders, so a card without an item must clear what an earlier
    // holder may have left there.
    if (item.empty()) {
        m_collectibles.clearCollectible(n - 1);
        return false;
    }
    m_collectibles.m_last = item;
    m_collectibles.addCollectible(n - 1, item);
    ++m_collectibles.m_given;
    m_collectibles.hasCollectible = true;
    return true;
}

std::optional<std::vector<std::string>> FourCards::checkBingo(int card) const {
    if (card < 0 || card >= static_cast<int>(m_cards.size())) return std::nullopt;
    // In a pattern room only the round's pattern counts.
    std::optional<int> index;
    if (m_setup.room.cell.type == "pattern") index = m_setup.room.patternIndex.value_or(0);
    return bingo::round::checkBingo(m_cards[static_cast<std::size_t>(card)]->getDaubs(), checkPatterns(), index);
}

// Returns a reference to the cached description, which a later call overwrites when the text has
// changed. Without a text source the description is "[]". The first call parses in every case,
// since no text is stored yet.
const PatternDescription& FourCards::checkPatterns() const {
    std::string text = m_setup.checkDescription ? m_setup.checkDescription() : std::string("[]");
    if (!m_checkText || *m_checkText != text) {
        m_checkPatterns = PatternDescription::parse(text);
        m_checkText = std::move(text);
    }
    return m_checkPatterns;
}

std::optional<std::vector<std::string>> FourCards::checkBingoBlackout(int card) const {
    if (card < 0 || card >= static_cast<int>(m_cards.size())) return std::nullopt;
    return bingo::round::checkBingoBlackout(m_cards[static_cast<std::size_t>(card)]->getDaubs());
}

int FourCards::realBingo(int card, const std::vector<std::string>& patterns, const BingoCounters& counters) {
    if (card < 0 || card >= static_cast<int>(m_cards.size())) return 0;
    // Set for each claim on an existing card, whatever the card then returns.
    m_doBingo = true;
    return m_cards[static_cast<std::size_t>(card)]->realBingo(patterns, true, counters);
}

void FourCards::badBingo(int card) {
    if (m_destroyed || card < 0 || card >= static_cast<int>(m_cards.size())) return;
    if (m_setup.lottery && m_setup.lottery()) m_cards[static_cast<std::size_t>(card)]->badBingoLottery();
    else m_cards[static_cast<std::size_t>(card)]->badBingo();
}

bool FourCards::allPressed() const {
    for (const auto& c : m_cards)
        if (!c->bingoPressed()) return false;
    return true;
}

// The end latches: each early return gives the stored flag, so once the round has ended, a later
// lottery or puppy animation can't reopen it. The first time, all cards must report their end,
// with no lottery on and no puppy animation running.
bool FourCards::checkEndGame() {
    for (const auto& c : m_cards)
        if (!c->ends()) return m_endGame;
    if (m_setup.lottery && m_setup.lottery()) return m_endGame;
    if (m_setup.puppyAnimation && m_setup.puppyAnimation() > 0) return m_endGame;
    m_endGame = true;
    return m_endGame;
}

void FourCards::checkPreviousCover(int number) {
    for (auto& c : m_cards) c->checkPreviousCover(number);
}

// Gives 0 when the card has no entry in the list; callers use 0 for no number.
int FourCards::leadingNumber(std::size_t card) const {
    if (card >= powerUpNumbers.size()) return 0;
    return singleCoverNumber(powerUpNumbers[card]);
}

void FourCards::announceAnimationEnd() {
    // Guarded because the timer may fire after this holder is destroyed.
    auto done = m_life.guard([this] {
        if (m_setup.onAnimationComplete) m_setup.onAnimationComplete();
    });
    if (m_setup.later) m_setup.later(POWERUP_ANIMATION_COMPLETE_DELAY, done);
    else done();
}

// A double cover runs as two passes. The first covers each card's second number, or passes 0 when
// there is no pair, and the second pass is a single cover with the leading number.
// `powerUpNumbers` must therefore stay in place until the second pass has run. Only that pass
// announces the end, so the announcement comes once: in a panda room 1000 + 2000 = 3000 ms after
// the start, elsewhere 500 + 2000 = 2500 ms.
void FourCards::coverRandomly(const std::string& special) {
    if (m_destroyed || m_cards.empty()) return;
    try {
        if (m_setup.playSound) m_setup.playSound("powerup_single_daub");
        const bool twice = special == powerup::kDoubleCover;
        for (std::size_t c = 0; c < m_cards.size(); ++c) {
            int number = leadingNumber(c);
            if (twice && c < powerUpNumbers.size()) {
                auto pair = doubleCoverNumbers(powerUpNumbers[c]);
                number = pair ? pair->second : 0;
            }
            m_cards[c]->coverRandomly(number);
        }
        if (twice) {
            const double delay = m_setup.room.cell.type == "pandaJam" ? 1000 : 500;
            auto again = m_life.guard([this] { coverRandomly(powerup::kSingleCover); });
            if (m_setup.later) m_setup.later(delay, again);
            else again();
        } else {
            announceAnimationEnd();
        }
    } catch (const std::exception& e) {
        rt::debugOut(std::string("FourCards: cover step dropped: ") + e.what());
    }
}

// Cards whose leading number is 0 are passed over, but the end is announced even when no card was
// covered.
void FourCards::activeteExtraColor(int column) {
    for (std::size_t c = 0; c < m_cards.size(); ++c)
        if (int n = leadingNumber(c); n != 0) m_cards[c]->coverColumnRandomly(column, n);
    announceAnimationEnd();
}

// Cards without an entry or without randomizer values keep their numbers. No end is announced from
// here.
void FourCards::randomize() {
    for (std::size_t c = 0; c < m_cards.size() && c < powerUpNumbers.size(); ++c)
        if (auto values = randomizerValues(powerUpNumbers[c])) m_cards[c]->randomize(*values);
}

void FourCards::activePowerUp(const std::string& special, bool autoMode) {
    for (std::size_t c = 0; c < m_cards.size(); ++c) m_cards[c]->activetePowerUp(special, leadingNumber(c), autoMode);
    // Cleared only after each card has read its leading number. A later effect needs the list
    // filled again.
    powerUpNumbers.clear();
    announceAnimationEnd();
}

// Only the sign of dy counts, and 0 changes nothing. The pairs lie 800 apart: an upward swipe puts
// the first at -862 and the second at -62, a downward one puts them at -62 and 738. Until the
// first switch the offsets stay 0.
void FourCards::touchInputHandler(double, double dy) {
    // Two cards or fewer make one pair: there is no other pair to show.
    if (m_cards.size() <= 2) return;
    if (dy < 0) {
        m_up = true;
        m_down = false;
        for (std::size_t c = 0; c < m_cardY.size(); ++c) m_cardY[c] = c < 2 ? -862 : -62;
    } else if (dy > 0) {
        m_up = false;
        m_down = true;
        for (std::size_t c = 0; c < m_cardY.size(); ++c) m_cardY[c] = c < 2 ? -62 : 738;
    }
}

void FourCards::clickSwitch() {
    if (m_cards.size() <= 2) return;
    if (m_setup.playSound) m_setup.playSound("TaviSfxClick");
    // Must stay an else-if chain, since the first call turns `m_up` on and a separate test would
    // switch straight back.
    if (m_down) touchInputHandler(0, -1);
    else if (m_up) touchInputHandler(0, 1);
}

#ifdef BINGO_DEV_BUILD
void FourCards::winCheat() {
    for (auto& card : m_cards) card->winCheat();
}

void FourCards::doNofill(int cell) {
    for (auto& card : m_cards) card->doNofill(cell);
}
#endif

// Runs once, whether called directly or by the destructor. `m_life` is reset first so that no
// delayed cover or announcement runs during or after the teardown. The cards go in reverse order
// of creation but stay in `m_cards`, so an index test alone doesn't reveal a destroyed holder;
// coverRandomly and badBingo also test `m_destroyed`.
void FourCards::destroy() {
    if (m_destroyed) return;
    m_destroyed = true;
    m_life.reset();
    for (auto it = m_cards.rbegin(); it != m_cards.rend(); ++it) (*it)->destroy();
}

} // namespace bingo::round
