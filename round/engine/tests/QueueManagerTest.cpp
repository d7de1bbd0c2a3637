/*
 * Hands answers to a QueueManager by turn number and checks the order in which their steps run.
 * The next turn runs at once and a later one is held behind the gap; a third held answer or an
 * older turn flushes what is held. The table covers arrival orders, the other tests a flush over
 * several gaps, a step that queues another, and reset.
 */
#include <gtest/gtest.h>

#include "round/engine/QueueManager.h"

using bingo::round::QueueManager;

namespace {
struct Case {
    const char* name;
    int startTurn;
    std::vector<int> arrivals;
    std::vector<int> applied;
    int currentTurn;
};
} // namespace

TEST(QueueManagerTest, AppliesAnswersInTurnOrder) {
    const Case cases[] = {
        {"a gap waits until the missing answer comes", 0, {2, 3, 1}, {1, 2, 3}, 3},
        {"three held flush past a lost answer; a late one runs at once", 0, {2, 3, 4, 1}, {2, 3, 4, 1}, 4},
        {"a repeated current turn is held, then flushed in order", 5, {5, 6, 7}, {5, 6, 7}, 7},
        {"the offline answer runs at once", 0, {-1}, {-1}, 0},
        {"answers in order run one by one", 0, {1, 2, 3}, {1, 2, 3}, 3},
    };
    for (const Case& c : cases) {
        QueueManager q;
        std::vector<int> applied;
        // Reach the starting turn the way the room does: answers in order.
        for (int t = 1; t <= c.startTurn; ++t) q.setQueueFunction(t, [] {});
        // The turn is captured by value because a held step runs in a later pass of the loop, when
        // t has changed.
        for (int t : c.arrivals) q.setQueueFunction(t, [&applied, t] { applied.push_back(t); });
        EXPECT_EQ(applied, c.applied) << c.name;
        EXPECT_EQ(q.currentTurn(), c.currentTurn) << c.name;
        EXPECT_EQ(q.heldCount(), 0u) << c.name;
    }
}

TEST(QueueManagerTest, AnOlderAnswerFlushesWhatIsHeldBehindAGap) {
    QueueManager q;
    std::vector<int> applied;
    auto record = [&applied](int t) { return [&applied, t] { applied.push_back(t); }; };
    q.setQueueFunction(3, record(3));
    q.setQueueFunction(5, record(5));
    EXPECT_TRUE(applied.empty());
    // Turn -1 is older than the current 0, so it runs first and then releases 3 and 5, although 1,
    // 2 and 4 never came.
    q.setQueueFunction(-1, record(-1));
    EXPECT_EQ(applied, (std::vector<int>{-1, 3, 5}));
    // The current turn follows the last flushed answer and is not pulled back to -1.
    EXPECT_EQ(q.currentTurn(), 5);
}

TEST(QueueManagerTest, AStepMaySendTheNextRequestAndResetForgetsEverything) {
    QueueManager q;
    std::vector<int> applied;
    q.setQueueFunction(1, [&] {
        applied.push_back(1);
        q.setQueueFunction(2, [&] { applied.push_back(2); });
    });
    EXPECT_EQ(applied, (std::vector<int>{1, 2}));
    q.idTurn = 9;
    // Turn 7 is held behind the gap after 2; reset must drop it, or it could still run later.
    q.setQueueFunction(7, [&] { applied.push_back(7); });
    q.reset();
    EXPECT_EQ(q.idTurn, 0);
    EXPECT_EQ(q.currentTurn(), 0);
    EXPECT_EQ(q.heldCount(), 0u);
    q.setQueueFunction(1, [&] { applied.push_back(100); });
    EXPECT_EQ(applied.back(), 100);
}
