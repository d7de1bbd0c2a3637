// What one player may take of the bingo rooms: one seat and one chat limit
// however many memberships it holds, a bounded number of memberships and of
// rooms no one joined, one pattern change per card and round, and chat lines
// of well-formed text only.
#include "standins/gameservice/tests/BingoFixture.h"

namespace gs::test {
namespace {

class PlayerLimits : public BingoFixture {
protected:
    static ServiceSettings twoSeats() {
        ServiceSettings s = bingoSettings();
        s.bingo.capacity = 2;
        return s;
    }
    PlayerLimits() : BingoFixture(twoSeats()) {}

    std::size_t rejected(const std::string& why) {
        std::size_t n = 0;
        for (const ErrorLogEntry& e : service.errorLog().entries())
            n += e.error == "BingoMessageRejected" && e.details.find(why) != std::string::npos;
        return n;
    }
};

TEST_F(PlayerLimits, APlayersMembershipsShareOneSeatAndOneChatLimit) {
    // Joined again, the player holds one seat: the later membership takes
    // the place of the earlier one.
    BingoClient earlier = join("mbann", "Ann", "1", "Bingo_R1_5");
    BingoClient first = join("mbann", "Ann", "1", "Bingo_R1_5");
    ASSERT_TRUE(earlier.room && first.room);
    BingoClient bob = join("mbbob", "Bob", "1", "Bingo_R1_5"); // the second seat is still free
    ASSERT_TRUE(bob.room);
    // Its memberships of other instances share one chat limit with it.
    BingoClient second = join("mbann", "Ann", "1", "Bingo_R1_6");
    BingoClient third = join("mbann", "Ann", "2", "Bingo_R2_5");
    ASSERT_TRUE(second.room && third.room);

    first.send(Message("chat").addString("one"));
    second.send(Message("chat").addString("two"));
    third.send(Message("chat").addString("three"));
    run(50);
    ASSERT_EQ(bob.of("chat").size(), 1u);
    EXPECT_EQ(*bob.of("chat")[0].stringAt(2), "one");
    EXPECT_EQ(rejected("more than one line a second"), 2u);
}

TEST_F(PlayerLimits, AChatLineThatIsNotUtf8IsRefused) {
    BingoClient ann = join("mbann", "Ann");
    const std::string lines[] = {"\xff hi", "caf\xc3", "\xc0\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80"};
    for (const std::string& line : lines) {
        ann.send(Message("chat").addString(line));
        run(1100);
    }
    EXPECT_TRUE(ann.of("chat").empty());
    EXPECT_EQ(rejected("not UTF-8"), std::size(lines));
    ann.send(Message("chat").addString("caf\xc3\xa9 \xf0\x9f\x98\x80"));
    run(50);
    EXPECT_EQ(ann.of("chat").size(), 1u);
}

TEST_F(PlayerLimits, ACardChangesItsPatternOncePerRound) {
    BingoClient ann = join("mbann", "Ann", "13");
    buyAndStart({&ann});
    ann.send(Message("changePattern").addUInt(0));
    run(50);
    const int changed = ann.lastInt("changePattern", 1);
    for (int i = 0; i < 5; ++i) ann.send(Message("changePattern").addUInt(0));
    run(50);
    EXPECT_EQ(ann.of("changePattern").size(), 6u);
    EXPECT_EQ(ann.lastInt("changePattern", 1), changed);
    EXPECT_EQ(rejected("changed this round"), 5u);
}

TEST_F(PlayerLimits, APlayerHoldsABoundedNumberOfMembershipsAndOfRoomsNoOneJoined) {
    std::vector<BingoClient> held;
    for (int n = 0; n < Rooms::kMostMembershipsPerPlayer; ++n) {
        held.push_back(join("mbann", "Ann", "1", "Bingo_R1_" + std::to_string(n)));
        ASSERT_TRUE(held.back().room);
    }
    ClientPtr c = guest("mbann");
    Result<RoomPtr> refused;
    c->multiplayer().createJoinRoom(life, "Bingo_R1_x", "Bingo_R1_v4", true, {}, {{"firstName", "Ann"}}, refused.ok(),
                                    refused.failed());
    await(refused);
    ASSERT_TRUE(refused.error);
    EXPECT_EQ(refused.error->code, ErrorCode::RoomJoinRefused);
    EXPECT_FALSE(service.rooms().exists("Bingo_R1_x"));
    // Leaving one makes room for another.
    held.back().room->disconnect();
    run(50);
    EXPECT_TRUE(join("mbann", "Ann", "1", "Bingo_R1_y").room);

    ClientPtr maker = guest("mbmaker");
    for (int n = 0; n <= Rooms::kMostUnjoinedRoomsPerPlayer; ++n) {
        Result<std::string> made;
        maker->multiplayer().createRoom(life, "Bingo_R1_m" + std::to_string(n), "Bingo_R1_v4", true, {}, made.ok(),
                                        made.failed());
        await(made);
        EXPECT_EQ(made.error.has_value(), n == Rooms::kMostUnjoinedRoomsPerPlayer) << n;
    }
    EXPECT_TRUE(service.rooms().exists("Bingo_R1_m0"));
    // The rooms no one joined end with their maker's connection.
    maker.reset();
    run(50);
    for (int n = 0; n < Rooms::kMostUnjoinedRoomsPerPlayer; ++n)
        EXPECT_FALSE(service.rooms().exists("Bingo_R1_m" + std::to_string(n))) << n;
}

} // namespace
} // namespace gs::test
