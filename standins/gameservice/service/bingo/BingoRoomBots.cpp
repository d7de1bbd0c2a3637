// The bots of a bingo room: they buy for rounds that a player bought into,
// daub and claim after human-like delays, through the same checks.
#include "standins/gameservice/service/bingo/BingoRoom.h"

#include <algorithm>

namespace gs {

namespace {

const char* const kBotNames[] = {"Maria", "John",  "Lucy", "Peter", "Anna",   "Carlos", "Sofia", "Mike",
                                 "Emma",  "Liam",  "Olivia", "Noah", "Ava",   "Lena",   "Tom",   "Rosa",
                                 "Ivan",  "Nina",  "Omar", "Zoe"};

} // namespace

// --- Bots ----------------------------------------------------------------

void BingoRoom::makeBots() {
    // The names repeat once the index passes the list: bot 0 and bot 20 are both "Maria". The
    // index in the user id keeps ids distinct even when two bots draw the same suffix, as in
    // "bot1_42" and "bot21_42".
    constexpr std::size_t names = sizeof(kBotNames) / sizeof(kBotNames[0]);
    for (int i = 0; i < m_settings.botsPerInstance; ++i) {
        Player bot;
        bot.bot = true;
        std::string suffix = std::to_string(drawBetween(m_rng, 10, 99));
        bot.name = std::string(kBotNames[static_cast<std::size_t>(i) % names]) + "_" + suffix;
        bot.userId = "bot" + std::to_string(i + 1) + "_" + suffix;
        m_bots.push_back(std::move(bot));
    }
}

void BingoRoom::botsBuy() {
    for (Player& bot : m_bots) bot.cardsNext = drawBetween(m_rng, 1, 4);
}

// Each bot holding the ball on a card not yet won gets one timer, however many of its cards have
// it; botDaub then goes through them all.
void BingoRoom::botsHear(int ball) {
    for (std::size_t b = 0; b < m_bots.size(); ++b) {
        bool has = std::any_of(m_bots[b].cards.begin(), m_bots[b].cards.end(),
                               [ball](const BingoCard& c) { return !c.won && c.cellOf(ball) >= 0; });
        if (!has) continue;
        double delay = std::uniform_real_distribution<double>(m_settings.botDaubMinMs, m_settings.botDaubMaxMs)(m_rng);
        int round = m_rounds;
        // The delay may outlast the round, so the round number is captured and compared: a late
        // timer must not daub an old ball on the next round's cards.
        after(delay, [this, b, ball, round] {
            if (m_rounds == round && m_phase == Phase::Playing) botDaub(b, ball);
        });
    }
}

void BingoRoom::botDaub(std::size_t b, int ball) {
    Player& bot = m_bots[b];
    for (std::size_t i = 0; i < bot.cards.size(); ++i) {
        BingoCard& card = bot.cards[i];
        int cell = card.cellOf(ball);
        // Checked again because a card may have been won during the delay.
        if (cell < 0 || card.won) continue;
        daub(bot, card, cell);
        // The daub comes first, since it may complete the card. A pending claim still lets later
        // balls be daubed but starts no second timer.
        if (card.claimPending || completeList(card).empty()) continue;
        card.claimPending = true;
        double delay =
            std::uniform_real_distribution<double>(m_settings.botClaimMinMs, m_settings.botClaimMaxMs)(m_rng);
        int round = m_rounds;
        // Captures indexes, not the local references, so the bot is looked up afresh when the
        // claim is due.
        after(delay, [this, b, i, round] {
            if (m_rounds == round && m_phase == Phase::Playing) claim(m_bots[b], i);
        });
    }
}

} // namespace gs
