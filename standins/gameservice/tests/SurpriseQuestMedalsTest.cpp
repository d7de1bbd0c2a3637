// The surprise room's quest medals: the service counts the quest from the
// rounds it judges in the quest's room and records each completion's reward
// once; a save raises the medals by what the quest paid and no more.
#include <vector>

#include "standins/gameservice/service/SurpriseQuestMedals.h"
#include "standins/gameservice/tests/LedgerFixture.h"

namespace gs::test {
namespace {

Value medalsHeld(int count) {
    DbObject holder;
    holder.set("bingoMedals", Value(count));
    return Value(holder);
}

class SurpriseQuestMedals : public LedgerFlow {};

TEST_F(SurpriseQuestMedals, EachCompletionOfTodaysKindInItsRoomPaysItsRewardOnceUpToThePlayableCount) {
    SurpriseQuest quest;
    quest.kind = "AmountBingos";
    quest.version = "v1";
    quest.roomId = "1";
    quest.target = 3;
    quest.reward = 7;
    quest.playableCount = 2;
    struct Event {
        std::string version;
        std::string room;
        std::string kind;
        std::int64_t amount;
        std::int64_t medals; // what this event records
    };
    struct Case {
        const char* what;
        std::vector<Event> events;
    };
    const std::vector<Case> cases = {
        {"another room counts nothing", {{"v1", "2", "AmountBingos", 9, 0}, {"v1", "1", "AmountBingos", 2, 0}}},
        {"another kind counts nothing", {{"v1", "1", "PlayCards", 9, 0}, {"v1", "1", "AmountBingos", 2, 0}}},
        {"the target pays once", {{"v1", "1", "AmountBingos", 2, 0}, {"v1", "1", "AmountBingos", 1, 7},
                                  {"v1", "1", "AmountBingos", 1, 0}, {"v1", "1", "AmountBingos", 1, 0}}},
        {"two targets at once pay twice", {{"v1", "1", "AmountBingos", 6, 14}}},
        {"past the playable count nothing", {{"v1", "1", "AmountBingos", 6, 14}, {"v1", "1", "AmountBingos", 30, 0}}},
        {"a new version counts afresh", {{"v1", "1", "AmountBingos", 8, 14}, {"v2", "1", "AmountBingos", 3, 7}}},
        {"nothing counts nothing", {{"v1", "1", "AmountBingos", 0, 0}, {"v1", "1", "AmountBingos", -5, 0}}},
    };
    int n = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const std::string user = "sq" + std::to_string(n++);
        std::int64_t total = 0;
        for (const Event& e : k.events) {
            SurpriseQuest q = quest;
            q.version = e.version;
            EXPECT_EQ(countSurpriseQuest(service.ledger().database(), service.ledger(), q, user, e.room, e.kind, e.amount),
                      e.medals);
            total += e.medals;
        }
        EXPECT_EQ(service.ledger().allowance(user, Ledger::kMedals), total);
    }
}

// A pro copy counts as the quest's room by the client's reading: an id at or
// past an offset is the room that many ids below.
TEST(SurpriseQuestRooms, TheQuestsRoomAndItsProCopiesCount) {
    const struct {
        const char* questRoom;
        std::vector<std::int64_t> offsets;
        const char* room;
        bool counts;
    } cases[] = {
        {"1", {}, "1", true},         {"1", {}, "1001", false},      {"1", {1000}, "1001", true},
        {"1", {1000}, "1", true},     {"1", {1000}, "1002", false},  {"1", {1000}, "2001", false},
        {"2", {1000}, "1002", true},  {"1", {500, 1000}, "501", true}, {"1", {500, 1000}, "1001", true},
        {"1001", {1000}, "1001", false}, {"1", {1000}, "", false},  {"1", {1000}, "1001x", false},
        {"1", {1000}, "-999", false}, {"", {1000}, "1000", false},
    };
    for (const auto& c : cases) {
        SurpriseQuest quest;
        quest.roomId = c.questRoom;
        quest.proRoomOffsets = c.offsets;
        EXPECT_EQ(quest.isQuestRoom(c.room), c.counts) << "room " << c.room << " for quest room " << c.questRoom;
    }
}

// The game data's quest: five bingos in room 1 pay 2 medals, three times a
// version. Each round below is one bingo of the player's single card.
TEST_F(SurpriseQuestMedals, BingosInTheQuestsRoomPayTheMedalsASaveMayThenHoldAndSpend) {
    const std::string user = "mbquest";
    storeTickets(user, 500);
    BingoClient ann = join(user, "Ann");
    ASSERT_TRUE(ann.room);
    EXPECT_TRUE(refusedAsStale(saveData(*ann.client, "bingoMedals", medalsHeld(1)))) << "no quest completed yet";
    const auto playABingo = [&] {
        ann.inbox->messages.clear();
        ann.cards.clear();
        buyAndStart({&ann});
        runBalls(15); // column B is out
        select(ann, 0, ann.numbersAt(0, column(1)));
        ann.send(Message("bingo").addUInt(0));
        run(50);
        ASSERT_EQ(ann.lastBool("bingoConfirm", 1), true);
        run(75 * kBallMs + 10000); // to the next round's countdown
    };
    for (int round = 1; round <= 4; ++round) playABingo();
    EXPECT_EQ(service.ledger().allowance(user, Ledger::kMedals), 0) << "four of five bingos";
    playABingo();
    EXPECT_EQ(service.ledger().allowance(user, Ledger::kMedals), 2);
    for (int round = 6; round <= 10; ++round) playABingo();
    EXPECT_EQ(service.ledger().allowance(user, Ledger::kMedals), 4);
    EXPECT_TRUE(refusedAsStale(saveData(*ann.client, "bingoMedals", medalsHeld(5)))) << "one over the quest's";
    EXPECT_FALSE(saveData(*ann.client, "bingoMedals", medalsHeld(4)));
    EXPECT_EQ(service.ledger().allowance(user, Ledger::kMedals), 0) << "the save used what the quest paid";

    // The kept medals buy a rare item (its price 3) once.
    RoomPtr session = joinSession(*ann.client, "ss_" + user);
    ASSERT_TRUE(session);
    const auto bought = askSession(
        *session, Message("buyCollectionItem").addString("sq-rare").addString("r1_rare").addString("bingoMedals"),
        "collectionItemBought");
    ASSERT_TRUE(bought);
    EXPECT_EQ(bought->stringAt(1).value_or(""), "paid");
    EXPECT_EQ(bought->intAt(4).value_or(-1), 1);
}

} // namespace
} // namespace gs::test
