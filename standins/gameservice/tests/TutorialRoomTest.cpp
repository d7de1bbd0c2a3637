// The tutorial room's scripted first round: it starts a moment after the
// card is bought, calls no balls, takes the daubs of the rising diagonal's
// three cells, grants the single cover that completes the diagonal, and
// ends after the bingo; a later round of the same player is an ordinary one.
#include "standins/gameservice/tests/BingoFixture.h"

namespace gs::test {
namespace {

class TutorialRoom : public BingoFixture {
protected:
    // Buys the card and lets the short start pass.
    void start(BingoClient& p) {
        p.send(Message("buy").addInt(1));
        run(2100);
        fetchCards(p, 1);
    }
    std::vector<bool> selections(const BingoClient& p) const {
        std::vector<bool> out;
        for (const Message& m : p.of("selectedCard")) out.push_back(*m.boolAt(2));
        return out;
    }
};

TEST_F(TutorialRoom, TheFirstRoundIsTheScriptedDiagonal) {
    BingoClient ann = join("mbann", "Ann", "200", "mbann");
    ASSERT_TRUE(ann.room);
    start(ann);
    ASSERT_EQ(ann.of("gameStart").size(), 1u) << "no 30 s wait";
    ASSERT_EQ(ann.cards.count(0), 1u);
    run(20000);
    EXPECT_TRUE(ann.of("bingoBall").empty()) << "the tutorial calls its own balls";

    // Another number is refused; the script's three are taken.
    select(ann, 0, ann.numbersAt(0, {"11"}));
    select(ann, 0, ann.numbersAt(0, {"15", "24", "42"}));
    EXPECT_EQ(selections(ann), (std::vector<bool>{false, true, true, true}));

    // The single cover, owned or not, takes (5, 1).
    ann.send(Message("requestPowerUp").addInt(0));
    run(50);
    EXPECT_EQ(ann.lastText("requestPowerUp", 0), "single_cover");
    ann.send(Message("activePowerUp").addString("single_cover").addInt(-1).addInt(0));
    run(50);
    const int corner = ann.numbersAt(0, {"51"}).front();
    EXPECT_EQ(ann.lastText("activePowerUp", 1), std::to_string(corner));
    ann.send(Message("cardNumberCover").addUInt(0).addUInt(static_cast<std::uint32_t>(corner)));
    ann.send(Message("bingo").addUInt(0));
    run(50);
    EXPECT_EQ(ann.lastBool("bingoConfirm", 1), true);
    EXPECT_NE(ann.lastText("bingoConfirm", 2).find("15,24,33,42,51"), std::string::npos) << ann.lastText("bingoConfirm", 2);
    EXPECT_TRUE(ann.of("gameOver").empty());
    run(kBallMs + 100);
    EXPECT_EQ(ann.of("gameOver").size(), 1u) << "the round ends a ball's time after the bingo";

    // Back in the room later: an ordinary round, whose balls come from the service.
    ann.room->disconnect();
    run(100);
    BingoClient again = join("mbann", "Ann", "200", "mbann");
    ASSERT_TRUE(again.room);
    again.send(Message("buy").addInt(1));
    run(2100);
    EXPECT_TRUE(again.of("gameStart").empty()) << "the usual countdown";
    run(kCountdownMs);
    fetchCards(again, 1);
    ASSERT_EQ(again.of("gameStart").size(), 1u);
    select(again, 0, again.numbersAt(0, {"15"}));
    EXPECT_EQ(selections(again), std::vector<bool>{false}) << "no ball of it was called";
    runBalls(2);
    EXPECT_FALSE(again.of("bingoBall").empty());
}

} // namespace
} // namespace gs::test
