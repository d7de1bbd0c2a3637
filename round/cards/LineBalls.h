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
    // The balls kept on the line: six on the web, four on phones.
    static constexpr int TOTAL_BALLS = 6;
    static constexpr int TOTAL_BALLS_MB = 4;

    explicit LineBalls(bool mobile = false) : m_limit(mobile ? TOTAL_BALLS_MB : TOTAL_BALLS) {}

    // A ball outside 1-75, or one already called, changes nothing.
    bool add(int ball);
    void reset() {
        m_all.clear();
        m_ballsBeforeBingo = 0;
    }
    const std::vector<int>& allBalls() const { return m_all; }
    // The balls on show, newest first.
    std::vector<int> shown() const;
    // The player's bingo is confirmed: the first one of the round keeps the
    // count of balls called until then.
    void saveBallsBeforeBingo() {
        if (m_ballsBeforeBingo == 0) m_ballsBeforeBingo = static_cast<int>(m_all.size());
    }
    int ballsBeforeBingo() const { return m_ballsBeforeBingo; }
    // The voice of a ball: "Vo_" and the number.
    static std::string voice(int ball) { return "Vo_" + std::to_string(ball); }
    // The letter of a ball's column.
    static char letter(int ball);

private:
    int m_limit;
    std::vector<int> m_all;
    int m_ballsBeforeBingo = 0;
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
