#pragma once
// Puts the room's answers to numbered requests back in request order. The
// connection raises `idTurn` before each daub and power-up request; each
// answer comes back with its turn and the step that applies it. An answer
// that follows the current turn (or is older) runs at once, an answer after a
// gap waits, and once three or more are held everything held runs in turn
// order, so a lost answer never blocks the round.
#include <functional>
#include <map>
#include <vector>

namespace bingo::round {

class QueueManager {
public:
    using Step = std::function<void()>;

    // Stores the step under the turn (replacing one stored there) and
    // runs what can run.
    void setQueueFunction(int turn, Step step);
    void reset();

    int idTurn = 0;
    int currentTurn() const { return m_current; }
    std::size_t heldCount() const { return m_held.size(); }

private:
    void runHeld(int turn);

    int m_current = 0;
    std::map<int, Step> m_steps;
    std::vector<int> m_held; // ascending, copies allowed
};

} // namespace bingo::round
