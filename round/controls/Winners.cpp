/*
 * Keeps the winners list and books a prize when the player wins. addWinner filters a received
 * list, puts it in place of the stored one and looks for a win in its last entry, while
 * addWinnerLottery appends an entry and books it directly. Both book through the same method,
 * which also records the position in m_myPos. reset touches only the paging and clearRecords only
 * the lists.
 */
#include "round/controls/Winners.h"

#include "round/engine/RoomProtocol.h"
#include "runtime/data/TextSplit.h"

namespace bingo::round {

namespace {
// The room's entries: four fields, a card index 0-3 and a bot flag 0/1.
bool validEntry(const std::string& entry) {
    auto parts = rt::splitText(entry, "&");
    if (parts.size() != 4) return false;
    if (parts[3] != "0" && parts[3] != "1") return false;
    return readWinner(entry).has_value();
}
bool lotteryEntry(const std::string& entry) { return entry.rfind("lottery&", 0) == 0; }
} // namespace

WinnerPicture Winners::picture(const std::string& entry) {
    WinnerPicture out;
    out.path = PLACEHOLDER_PICTURE;
    const auto winner = readWinner(entry);
    if (!winner) return out;
    // "fb123" gives the social id "123"; a bare "fb" has no id and falls through to the bot check.
    if (winner->playerId.rfind("fb", 0) == 0 && winner->playerId.size() > 2) {
        out.source = WinnerPicture::Source::Social;
        out.path = winner->playerId.substr(2);
        return out;
    }
    if (!winner->bot || winner->name.empty()) return out;
    for (char ch : winner->name) {
        const bool plain = (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') ||
                           ch == '_' || ch == '-';
        if (!plain) return out;
    }
    out.path = "content/botPictures/" + winner->name + ".jpg";
    return out;
}

Winners::Winners(Compensation& compensation, WinnersHooks hooks, bool ipad)
    : m_compensation(compensation), m_hooks(std::move(hooks)), m_ipad(ipad) {
    reset();
}

void Winners::reset() {
    m_rowsPerPage = m_ipad ? 4 : 3;
    m_first = 0;
}

void Winners::clearRecords() {
    m_winners.clear();
    m_myPos.clear();
    m_badBingos.clear();
}

// addWinner looks in m_myPos to see whether a position was booked already, so the push has to stay
// with the reward calls.
void Winners::book(int position) {
    m_compensation.calculateCoinsReward(position);
    m_compensation.calculateXPReward(position);
    m_compensation.calculateTickets(position);
    m_myPos.push_back(position);
}

void Winners::addWinner(const std::vector<std::string>& list) {
    std::vector<std::string> kept;
    kept.reserve(list.size());
    for (const auto& entry : list) {
        if (lotteryEntry(entry) || validEntry(entry)) kept.push_back(entry);
        else if (m_hooks.log) m_hooks.log("winners: skipped entry '" + entry + "'");
    }
    // An empty list, or one with no usable entry, leaves the board as it was.
    if (kept.empty()) return;
    m_winners = std::move(kept);
    const std::string& newest = m_winners.back();
    if (lotteryEntry(newest)) return;
    auto winner = readWinner(newest);
    if (!winner || !m_hooks.isPlayer || !m_hooks.isPlayer(winner->playerId)) return;
    // The position is the size of the filtered list, so skipped entries do not count.
    const int position = totalWinners();
    // A list repeated by the room books the same position once.
    for (int p : m_myPos)
        if (p == position) return;
    m_isWinner = true;
    book(position);
    const bool tutorialRoom = m_hooks.tutorialRoom && m_hooks.tutorialRoom();
    if (m_hooks.playSound)
        m_hooks.playSound(position < 4 && !tutorialRoom ? "place_bingo_" + std::to_string(position)
                                                        : std::string("Vo_bingo"));
}

void Winners::addWinnerLottery(int card) {
    // Three fields with a blank name: validEntry would refuse it, but lotteryEntry lets it through
    // by its prefix.
    m_winners.push_back("lottery& &" + std::to_string(card));
    book(totalWinners());
}

void Winners::moveUp() {
    if (canMoveUp()) --m_first;
}

void Winners::moveDown() {
    // With 5 winners and 3 rows the offset stops at 2, which shows positions 3 to 5.
    if (canMoveDown()) ++m_first;
}

} // namespace bingo::round
