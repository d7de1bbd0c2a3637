// The first tutorial's round against the offline server: no service, the
// tutorial's steps call the balls, the double cover completes row 4 of the
// offline card and the bingo is confirmed with the player as the winner.
#include <gtest/gtest.h>

#include "round/engine/FakeServer.h"
#include "TestWorld.h"

using namespace bingo::round;
using namespace bingo::round::test;

namespace {
class OfflineHost : public RoomHost {
public:
    std::string userId() const override { return "mbtutorial"; }
    std::string firstName() const override { return "Ana"; }
    std::optional<RoomRecord> roomRecord(int id) const override {
        if (id != Room::ID_TUTORIAL) return std::nullopt;
        RoomRecord r;
        r.type = "tutorial";
        r.xpPerNumber = 10;
        return r;
    }
    TutorialFlags tutorial() const override {
        TutorialFlags f;
        f.useFakeServer = true;
        return f;
    }
};
} // namespace

TEST(OfflineRound, TheDoubleCoverCompletesRowFourAndThePlayerWins) {
    rt::Loop loop{true};
    OfflineHost host;
    Room room(loop, host);
    TestWorld world(room, loop);
    room.setWorld(&world);

    room.loadData(Room::ID_TUTORIAL);
    room.fakeServer().connectRoom();
    EXPECT_EQ(room.state, Room::STATE_WAITING_ALONE);

    world.boughtCards = 1;
    world.preStartGame(); // the tutorial's step starts the round
    ASSERT_TRUE(world.started);

    for (int ball : {1, 26, 32}) world.updateBingoBall(ball);
    EXPECT_TRUE(world.claimed.empty());
    room.activePowerUp(powerup::kDoubleCover);
    EXPECT_EQ(room.powersUsed, (std::vector<std::string>{"double_cover"}));
    EXPECT_TRUE(world.claimed.empty()) << "52 is covered first, 70 half a second later";
    loop.advanceMs(600);

    EXPECT_EQ(world.claimed, (std::set<int>{0}));
    ASSERT_FALSE(world.confirms.empty());
    EXPECT_TRUE(world.confirms[0].valid);
    ASSERT_EQ(world.winners.size(), 1u);
    auto winner = readWinner(world.winners[0]);
    ASSERT_TRUE(winner);
    EXPECT_EQ(winner->playerId, "fbmbtutorial");
    EXPECT_FALSE(winner->bot);
    EXPECT_EQ(world.compensation.xp, 0) << "the tutorial room books no daub XP";
}
