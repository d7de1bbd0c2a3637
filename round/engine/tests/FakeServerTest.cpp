/*
 * Runs the room in tutorial mode with no service behind it, where the fake server answers requests
 * by calling the world directly. The fixture removes the multiplayer, sets the flag and loads a
 * tutorial record; each test then calls the room or its fake server and reads the effects from the
 * room, the host or the recorded world calls.
 */
#include "round/engine/FakeServer.h"
#include "RoomFixture.h"

using namespace bingo::round;
using namespace bingo::round::test;

class FakeServerTest : public RoomFixture {
protected:
    FakeServerTest() {
        host.mp = nullptr;
        host.flags.useFakeServer = true;
        RoomRecord tutorial;
        tutorial.type = "tutorial";
        host.records[200] = tutorial;
        room.loadData(200);
    }
};

TEST_F(FakeServerTest, OfflineJoinLeavesThePlayerAloneWithoutAWatchdog) {
    std::vector<std::string> events;
    room.addEventListener([&](const std::string& e) { events.push_back(e); });
    room.fakeServer().connectRoom();
    EXPECT_EQ(room.state, Room::STATE_WAITING_ALONE);
    EXPECT_EQ(room.roundID, "1");
    EXPECT_EQ(events, (std::vector<std::string>{"user_joined_room"}));
    room.startCheckTimer();
    EXPECT_FALSE(room.watchdogRunning());
}

TEST_F(FakeServerTest, EveryCardRequestYieldsCardZero) {
    room.sendCardNumbers(0);
    // Card 1 is asked for, yet the answer names card 0 again, so the same line is recorded twice.
    room.sendCardNumbers(1);
    const std::string line = std::string("setNumbers 0 ") + FakeServer::kCardNumbers;
    EXPECT_EQ(std::count(world.calls.begin(), world.calls.end(), line), 2);
}

TEST_F(FakeServerTest, DaubsAreAcceptedWithoutAPurchaseOfferAndTheTurnStays) {
    room.sendCardNumberSelect(0, 74, "normal");
    EXPECT_TRUE(world.has("selectCardNumber 0 74"));
    EXPECT_FALSE(world.has("showBuyPowerUp -1"));
    // Without a connection the select returns before it raises idTurn.
    EXPECT_EQ(room.queue().idTurn, 0);
}

TEST_F(FakeServerTest, PowerUpDaubsTheTwoOfflineNumbersOnEveryCard) {
    room.activePowerUp("double_cover");
    // One "70-52" entry stands for each of the four cards.
    EXPECT_TRUE(world.has("setPowerUpNumbers 70-52 70-52 70-52 70-52"));
    EXPECT_TRUE(world.has("animationPowerUp double_cover"));
    room.fakeServer().requestPowerUp("double_cover");
    EXPECT_EQ(host.activePowerUp, "double_cover");
}

TEST_F(FakeServerTest, AFullMeterIsAnsweredOfflineWithTheDoubleCover) {
    // Cleared first, so the value checked below can only come from the answer.
    host.activePowerUp.clear();
    world.holder = true;
    room.requestPowerUp();
    EXPECT_EQ(host.activePowerUp, "double_cover");
    EXPECT_TRUE(world.has("enablePowerUp"));
}

TEST_F(FakeServerTest, BingoListsExactlyThePlayer) {
    room.sendBingo(0);
    EXPECT_TRUE(world.has("addWinner 1"));
    EXPECT_TRUE(world.has("confirmBingo 0 valid 1"));
}
