#pragma once
// The called-ball displays of a round: the line of the last balls called
// (`LineBalls`, whose `allBalls` is the round's called numbers in call
// order) and the board of the 75 numbers (`Resume`), which tells the cells
// whether a number has been called.
#include <array>
#include <string>
#include <vector>

namespace bingo::round {

class LineBalls {
public:
    static constexpr int SHOWN = 5;

    // A ball outside 1-75, or one already called, changes nothing.
    bool add(int ball);
    void reset() {
        m_all.clear();
        m_ballsBeforeBingo = 0;
        m_bingoSaved = false;
    }
    const std::vector<int>& allBalls() const { return m_all; }
    // Others add to the round's numbers (the extra balls) and replace them.
    void setAllBalls(std::vector<int> balls) { m_all = std::move(balls); }
    // At the player's first confirmed bingo of the round: the numbers called
    // so far. Later bingos of the round keep the first count.
    void saveBallsBeforeBingo() {
        if (m_bingoSaved) return;
        m_bingoSaved = true;
        m_ballsBeforeBingo = static_cast<int>(m_all.size());
    }
    // 0 until the first bingo of the round.
    int ballsBeforeBingo() const { return m_ballsBeforeBingo; }
    // The balls on show, newest first.
    std::vector<int> shown() const;
    // The voice of a ball: "Vo_" and the number.
    static std::string voice(int ball) { return "Vo_" + std::to_string(ball); }
    // The letter of a ball's column.
    static char letter(int ball);

private:
    std::vector<int> m_all;
    int m_ballsBeforeBingo = 0;
    bool m_bingoSaved = false;
};

class Resume {
public:
    bool mark(int ball);
    bool called(int ball) const { return ball >= 1 && ball <= 75 && m_marked[static_cast<std::size_t>(ball - 1)]; }
    int count() const;
    void reset() { m_marked.fill(false); }

private:
    std::array<bool, 75> m_marked{};
};

} // namespace bingo::round
