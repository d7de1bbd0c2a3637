// The tutorial room's scripted first round.
#include "standins/gameservice/service/bingo/BingoRoom.h"

namespace gs {

namespace {
// Cells by column then row, both from 0: (1, 5), (2, 4) and (4, 2) are
// called; the cover takes (5, 1); with the free centre they are the
// rising diagonal.
constexpr int kCalledCells[] = {4, 8, 16};
constexpr int kCoveredCell = 20;
} // namespace

bool BingoRoom::scriptedRoundDue() const {
    if (m_config.kind != "tutorial" || !m_config.scriptedTutorialPlayers) return false;
    for (const auto& [id, p] : m_humans)
        if (!m_config.scriptedTutorialPlayers->count(p.userId)) return true;
    return false;
}

void BingoRoom::startScriptedRound() {
    // Only the script's numbers count as called: no other daub is taken.
    for (const auto& [id, p] : m_humans) {
        if (p.cards.empty()) continue;
        for (int cell : kCalledCells) m_isCalled.set(static_cast<std::size_t>(p.cards.front().numbers[static_cast<std::size_t>(cell)]));
    }
}

std::string BingoRoom::scriptedCover(Player& player) {
    std::string out;
    for (std::size_t i = 0; i < player.cards.size(); ++i) {
        if (i) out += ",";
        BingoCard& card = player.cards[i];
        const int number = card.numbers[kCoveredCell];
        if (card.won || card.daubed.test(kCoveredCell)) {
            out += "0";
            continue;
        }
        card.coverable.insert(number);
        out += std::to_string(number);
    }
    return out;
}

void BingoRoom::scriptedBingo(const Player& player) {
    m_config.scriptedTutorialPlayers->insert(player.userId);
    if (m_bingosLeft > 0 || m_timer) return;
    // The round ends a ball's time after the bingo, as a called round would.
    m_stepDueMs = nowMs();
    nextStep(m_settings.ballIntervalMs, [this] { endRound(); });
}

} // namespace gs
