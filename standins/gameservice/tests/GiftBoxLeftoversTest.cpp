// Gift boxes the room drew that the player's summary never opened (it left
// the summary first, the game closed): the service keeps each box under its
// round and tells it, as drawn, to the one "openGiftBoxes" that asks for it,
// in a later run too; a box told once, or never drawn, is told to nobody and
// pays nothing more.
#include <numeric>

#include "standins/gameservice/tests/LedgerFixture.h"

namespace gs::test {
namespace {

struct Box {
    std::string kind;
    std::int32_t amount = 0;
    std::string key;
    bool operator==(const Box&) const = default;
};

// The boxes of an "openGiftBoxes" answer after its round.
std::vector<Box> boxesOf(const std::optional<Message>& answer) {
    std::vector<Box> out;
    if (!answer) return out;
    EXPECT_EQ((answer->size() - 1) % 3, 0u) << "kind, amount and key for each box";
    for (std::size_t at = 1; at + 3 <= answer->size(); at += 3)
        out.push_back({answer->stringAt(at).value_or("?"), answer->intAt(at + 1).value_or(-1),
                       answer->stringAt(at + 2).value_or("?")});
    return out;
}

struct LeftCase {
    const char* what;
    bool summaryOpened;  // the summary opened the round's boxes before the run ended
};

class GiftBoxLeftovers : public LedgerFlow, public ::testing::WithParamInterface<LeftCase> {};

TEST_P(GiftBoxLeftovers, TheBoxesLeftUnopenedAreToldOnceAsDrawnInALaterRunAndPayOnce) {
    const LeftCase& c = GetParam();
    const std::string user = c.summaryOpened ? "mbgiftopened" : "mbgiftleft";
    BingoClient ann = usesPowerUp(user, "gift_box", "1", 4);
    if (HasFailure()) return;
    daubWhenCalled(ann, markedCells(ann));
    const auto told = ann.of("giftBoxPowerUp");
    ASSERT_EQ(told.size(), 4u) << "one box for each of the four cards' gift cells";
    std::vector<Box> drawn;
    std::string round;
    for (const Message& m : told) {
        ASSERT_EQ(m.size(), 5u);
        const std::string kind = m.stringAt(1).value_or("?");
        drawn.push_back({kind, m.intAt(2).value_or(-1), kind == "powerup" ? m.stringAt(0).value_or("") : m.stringAt(3).value_or("")});
        if (round.empty()) round = m.stringAt(4).value_or("");
        EXPECT_EQ(m.stringAt(4), round) << "the round's boxes are kept under one round";
    }
    ASSERT_FALSE(round.empty());
    const std::int64_t coins = std::accumulate(drawn.begin(), drawn.end(), std::int64_t{0},
                                               [](std::int64_t sum, const Box& b) { return sum + (b.kind == "coins" ? b.amount : 0); });
    const std::string session = "ss_" + user.substr(2);
    if (c.summaryOpened) {
        RoomPtr first = joinSession(*ann.client, session);
        ASSERT_TRUE(first);
        EXPECT_EQ(boxesOf(askSession(*first, Message("openGiftBoxes").addString(round), "openGiftBoxes")), drawn)
            << "the summary's round: its boxes, as drawn";
    }
    // The run ends with its connection; the next one asks for what is left.
    ann.inbox.reset();
    ann.room.reset();
    ann.client.reset();
    run(20);
    ClientPtr next = guest(user);
    ASSERT_TRUE(next && loadMine(*next));
    RoomPtr room = joinSession(*next, session);
    ASSERT_TRUE(room);
    const auto open = [&](const std::string& which) {
        return boxesOf(askSession(*room, Message("openGiftBoxes").addString(which), "openGiftBoxes"));
    };
    EXPECT_TRUE(open(round + "x").empty()) << "a round that drew no box";
    EXPECT_EQ(open(""), c.summaryOpened ? std::vector<Box>{} : drawn) << "every box left, each as drawn";
    EXPECT_TRUE(open("").empty()) << "asked again: each box is told once";
    EXPECT_TRUE(open(round).empty()) << "and not by its round either";

    // What the boxes pay was recorded as they were drawn: their coins once,
    // however many times they are asked for, and nothing beyond them.
    std::int64_t stamp = 7000;
    const auto credit = [&](std::int64_t amount) {
        const std::int64_t before = service.vault().coins(user);
        changeCoins(*room, amount, "gift", ++stamp);
        return service.vault().coins(user) - before;
    };
    EXPECT_EQ(credit(coins + 1), 0) << "more than the boxes drawn";
    if (coins > 0) {
        EXPECT_EQ(credit(coins), coins) << "the boxes drawn";
    }
    EXPECT_EQ(credit(std::max<std::int64_t>(coins, 1)), 0) << "paid once";
}

INSTANTIATE_TEST_SUITE_P(Runs, GiftBoxLeftovers,
                         ::testing::Values(LeftCase{"left_before_the_summary", false}, LeftCase{"opened_by_the_summary", true}),
                         [](const ::testing::TestParamInfo<LeftCase>& param) { return std::string(param.param.what); });

// A player the rooms drew no box for is told none, by any round.
TEST_F(LedgerFlow, APlayerDrawnNoGiftBoxIsToldNone) {
    RoomPtr room = playerInSession("mbnoboxes", "ss_noboxes");
    ASSERT_TRUE(room);
    for (const char* round : {"", "$service-room$/1_1"}) {
        const auto answer = askSession(*room, Message("openGiftBoxes").addString(round), "openGiftBoxes");
        ASSERT_TRUE(answer) << round;
        EXPECT_EQ(answer->size(), 1u) << "the round alone: " << round;
    }
    const auto wrong = [&](Message m) {
        Inbox inbox(*room);
        room->send(m);
        run(50);
        return inbox.of("openGiftBoxes").empty();
    };
    EXPECT_TRUE(wrong(Message("openGiftBoxes"))) << "no round: refused";
    EXPECT_TRUE(wrong(Message("openGiftBoxes").addInt(1))) << "a round that is no text: refused";
}

} // namespace
} // namespace gs::test
