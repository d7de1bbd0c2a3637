/*
 * Tells the service which rounds' gift boxes were opened and fetches those left over, both with
 * one "openGiftBoxes" question whose string decides which is meant: a round's key, or empty for
 * all that are left.
 */
#include "app/summary/LeftGiftBoxes.h"

#include "framework/dev/Dev.h"

namespace bingo {

LeftGiftBoxes::LeftGiftBoxes(rt::Loop& loop, Ask ask, Open open)
    : m_loop(loop), m_ask(std::move(ask)), m_open(std::move(open)) {}

// An empty round must not be sent: it would ask for the boxes left, and the answer is ignored
// here.
void LeftGiftBoxes::opened(const std::string& round) {
    if (round.empty()) return;
    // What the answer repeats was opened here already.
    if (!m_ask || !m_ask(gs::Message("openGiftBoxes").addString(round), [](const gs::Message&) {}))
        fw::Dev::log("gift boxes: no session room to say the boxes of " + round + " were opened; they are offered again");
}

void LeftGiftBoxes::askLeft(int triesLeft) {
    const auto told = [this](const gs::Message& answer) {
        std::vector<bonus::GiftPrize> boxes = read(answer);
        if (!boxes.empty() && m_open) m_open(std::move(boxes));
    };
    // Only a question that could not be sent is tried again, not one left unanswered. The guard
    // drops an answer that comes after this object is gone.
    if (m_ask && m_ask(gs::Message("openGiftBoxes").addString(""), m_life.guard(told))) return;
    if (triesLeft <= 0) return fw::Dev::log("gift boxes: no session room to ask for the boxes left unopened");
    m_loop.setTimeout(RETRY_MS, m_life.guard([this, triesLeft] { askLeft(triesLeft - 1); }));
}

std::vector<bonus::GiftPrize> LeftGiftBoxes::read(const gs::Message& answer) {
    std::vector<bonus::GiftPrize> boxes;
    // Item 0 is the round, so 7 items hold boxes at 1 and 4; an incomplete last box is ignored.
    for (std::size_t at = 1; at + 3 <= answer.size(); at += 3) {
        auto kind = answer.stringAt(at);
        auto amount = answer.intAt(at + 1);
        auto key = answer.stringAt(at + 2);
        if (!kind || !amount || !key || !bonus::isGiftKind(*kind) || *amount <= 0 || (*kind == "powerup" && key->empty())) {
            fw::Dev::log("gift boxes: a box left unopened that does not read is skipped");
            continue;
        }
        boxes.push_back({*kind, *amount, *key});
    }
    return boxes;
}

} // namespace bingo
