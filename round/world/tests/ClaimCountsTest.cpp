// What a round's claims and daubs tell the rest of the client: the counters
// of a claimed bingo's patterns and of a daubed instant win (the shell keeps
// them in the player's achievements), and the "daub" analytics event.
#include <gtest/gtest.h>

#include "WorldFixture.h"

using namespace bingo::round;
using namespace bingo::round::test;

namespace {

class ClaimCounts : public WorldFixture {
protected:
    void SetUp() override {
        room.roomId = 2;
        room.type = Room::TYPE_CLASSIC;
        room.allPrices = {2, 4, 6, 8};
        WorldServices s = services();
        s.claims.counters = [this](int roomId) {
            BingoCounters c;
            c.center = [this, roomId] { counted.push_back("center " + std::to_string(roomId)); };
            c.corner = [this, roomId] { counted.push_back("corner " + std::to_string(roomId)); };
            c.horizontal = [this, roomId] { counted.push_back("horizontal " + std::to_string(roomId)); };
            c.column = [this, roomId](int column) {
                counted.push_back("column" + std::to_string(column) + " " + std::to_string(roomId));
            };
            return c;
        };
        s.claims.instantWin = [this](int roomId) { counted.push_back("instantWin " + std::to_string(roomId)); };
        s.track = [this](const std::string& event, const std::vector<std::pair<std::string, std::string>>& fields) {
            if (event == "daub") daubEvents.push_back(fields);
        };
        makeWorld(std::move(s));
    }
    Card& play() {
        world->options().optionBuyClick(1);
        world->preStartGame();
        world->setNumbers(0, cardText());
        loop.advanceMs(2500);
        EXPECT_TRUE(world->gameStarted());
        return *world->fourCards()->cards()[0];
    }
    void daub(Card& card, const std::vector<int>& numbers) {
        for (int n : numbers) {
            world->updateBingoBall(n);
            if (CardNumber* cell = card.getCardNumberByNumber(n); cell && !cell->selected()) cell->onClick();
            world->selectCardNumber(card.cardIndex(), n, true); // the room's answer
        }
    }
    std::vector<std::string> counted;
    std::vector<std::vector<std::pair<std::string, std::string>>> daubEvents;
};

TEST_F(ClaimCounts, ConfirmedAndLocalBingosCountTheirPatternsInTheRoom) {
    Card& card = play();
    // The room confirms a corners bingo listed with a row: corners counts
    // its centre as well; the row counts as a horizontal line.
    daub(card, {1, 5, 61, 65});
    world->confirmBingo(0, true, {"11,21,31,41,51", "11,15,33,51,55", ""});
    EXPECT_EQ(counted, (std::vector<std::string>{"center 2", "corner 2", "horizontal 2"}));
}

TEST_F(ClaimCounts, ALocalLineBingoCountsItsColumn) {
    Card& card = play();
    daub(card, {1, 2, 3, 4, 5});
    ASSERT_TRUE(world->checkBingo(0));
    EXPECT_EQ(counted, std::vector<std::string>{"column1 2"});
}

TEST_F(ClaimCounts, EveryAcceptedDaubIsTrackedAndAnInstantWinCellCounted) {
    Card& card = play();
    CardNumber* win = card.getCardNumberByNumber(16);
    ASSERT_NE(win, nullptr);
    win->setSpecial(CardNumber::SPECIAL_WIN);
    loop.advanceMs(3000); // the falling instant win lands
    daub(card, {1, 16});
    EXPECT_EQ(counted, std::vector<std::string>{"instantWin 2"});
    ASSERT_EQ(daubEvents.size(), 2u) << "one event per accepted daub, none for the free centre";
    const std::vector<std::pair<std::string, std::string>> web = {
        {"st1", "game"}, {"st2", "daub"}, {"st3", "valid"}, {"l", "2"}};
    EXPECT_EQ(daubEvents[0], web);
}

} // namespace
