// A room counts what its round played for the summary's conditions at the
// events it records, and judges them when the round ends: the cards it
// charged, the bingo it confirmed, the power-up it took from the stock, the
// gift box a daub found (not the one only marked), the player's last place
// and the level its recorded experience reaches.
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "runtime/data/TextSplit.h"
#include "standins/gameservice/service/CollectionItems.h"
#include "standins/gameservice/service/bingo/RoundConditions.h"
#include "standins/gameservice/tests/LedgerFixture.h"

namespace gs::test {
namespace {

// Room 1's items: the data folder of the room's patterns and these items.
ServiceSettings withConditionItems(const char* name, const char* items) {
    ServiceSettings s = ledgerSettings();
    const auto folder = caseFolder(name);
    std::filesystem::create_directories(folder / "content");
    std::filesystem::copy(std::string(BINGO_DATA_DIR) + "/content/patterns", folder / "content" / "patterns",
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    std::ofstream(folder / "content" / "collections.xml") << "<data><collections>" << items << "</collections></data>";
    s.bingo.dataDir = folder.string();
    return s;
}

// Each a condition on one counter, one met and one just beyond this round.
constexpr const char* kPlayedItems = R"(
  <item key="cards2" roomId="1" condition="PlayCards,2"/>
  <item key="cards3" roomId="1" condition="PlayCards,3"/>
  <item key="bingo1" roomId="1" condition="AmountBingos,1"/>
  <item key="bingo2" roomId="1" condition="AmountBingos,2"/>
  <item key="kinds1" roomId="1" condition="UseXDifferentPowerUps,1"/>
  <item key="kinds2" roomId="1" condition="UseXDifferentPowerUps,2"/>
  <item key="boxes1" roomId="1" condition="OpenGiftBoxes,1"/>
  <item key="boxes2" roomId="1" condition="OpenGiftBoxes,2"/>
  <item key="last" roomId="1" condition="BingoInLastPlace,0"/>
  <item key="streak" roomId="1" condition="JoinedCUseXPowerUps,1&amp;JoinedCInXConsecutiveGames,1"/>
  <item key="level2" roomId="1" condition="LevelUp,2"/>
  <item key="level50" roomId="1" condition="LevelUp,50"/>
  <item key="weekend" roomId="1" condition="WinXBingosWeekend,1"/>)";

class PlayCountersRoom : public LedgerFlow {
protected:
    PlayCountersRoom() : LedgerFlow(withConditionItems("PlayCountersRoom", kPlayedItems)) {}
};

TEST_F(PlayCountersRoom, TheRoundsCardsBingoPowerUpAndFoundBoxGiveTheirItemsOnce) {
    const std::string user = "mbplaycounted";
    // 30 experience before the round, level 2 from 90: the round's bingo
    // (60) takes the player there.
    service.ledger().record(user, "experience of an earlier round", Ledger::kXp, 30);
    // Two cards, a gift box used on them: each card's box cell marked.
    BingoClient ann = usesPowerUp(user, "gift_box", "1", 2);
    if (HasFailure()) return;
    const std::vector<std::string> marked = rt::splitText(ann.lastText("activePowerUp", 1), ",");
    ASSERT_EQ(marked.size(), 2u);
    const int box = std::stoi(marked[0]);
    ASSERT_GT(box, 0) << "the first card's box cell";
    // The balls come 1, 2, 3, ...: the first card's box is found, the
    // second card's is left unfound, and column B wins the first card.
    runBalls(std::max(box, 15));
    ASSERT_GE(static_cast<int>(ann.of("bingoBall").size()), box) << "the box's ball is called";
    select(ann, 0, {box});
    select(ann, 0, ann.numbersAt(0, column(1)));
    ann.send(Message("bingo").addUInt(0));
    run(kBallMs + 100);
    ASSERT_EQ(ann.lastBool("bingoConfirm", 1), true);
    ASSERT_FALSE(ann.of("gameOver").empty()) << "the one bingo ends the round";

    ASSERT_EQ(ann.of("roundItems").size(), 1u);
    EXPECT_EQ(ann.lastText("roundItems", 0), "cards2,bingo1,kinds1,boxes1,last,streak,level2")
        << "a Tuesday of the service's clock: no weekend bingo";
    EXPECT_EQ(rt::splitText(ann.lastText("roundItems", 1), ",").size(), 13u) << "every item judged";
    Database& db = service.ledger().database();
    const struct {
        const char* key;
        std::int64_t value;
    } counted[] = {{"playCards_1", 2}, {"bingos_1", 1}, {"bingosSaturdays_1", 0}, {"bingosSundays_1", 0},
                   {"lastGamePowerupsAmount_1", 1}, {"consecutiveGamesWithPowerups_1", 1}};
    for (const auto& c : counted) EXPECT_EQ(roundCounter(db, user, c.key), c.value) << c.key;
    const auto record = collectionItemsOf(db, user);
    for (const char* key : {"cards2", "bingo1", "kinds1", "boxes1", "last", "streak", "level2"})
        EXPECT_EQ(record.count(key) ? record.at(key) : 0, 1) << key;
    for (const char* key : {"cards3", "bingo2", "kinds2", "boxes2", "level50", "weekend"})
        EXPECT_EQ(record.count(key), 0u) << key;
}

// The service's clock reads Tuesday 14 November 2023, 22:13 UTC: a day of
// the first three of the week, not a Monday, not of the month's last days.
constexpr const char* kDayItems = R"(
  <item key="instant1" roomId="1" condition="InstantWin,1"/>
  <item key="instant2" roomId="1" condition="InstantWin,2"/>
  <item key="before20" roomId="1" condition="BingoBeforeBall,20"/>
  <item key="before10" roomId="1" condition="BingoBeforeBall,10"/>
  <item key="days1" roomId="1" condition="PlayRoomDays,1"/>
  <item key="days2" roomId="1" condition="PlayRoomDays,2"/>
  <item key="saturdays" roomId="1" condition="PlayRoomSaturdays,1"/>
  <item key="first3" roomId="1" condition="WinXBingosFirst3DaysW,1"/>
  <item key="first3up1" roomId="1" condition="UseXPowerUpsFirst3DaysW,1"/>
  <item key="first3up2" roomId="1" condition="UseXPowerUpsFirst3DaysW,2"/>
  <item key="monday" roomId="1" condition="WinXBingosMondays,1"/>
  <item key="mondayup" roomId="1" condition="UseXPowerUpsMonday,0&amp;UseXPowerUpsLast5DaysM,1"/>
  <item key="monthend" roomId="1" condition="WinXBingosLast5DaysM,1"/>)";

class PlayCountersRoomDays : public LedgerFlow {
protected:
    PlayCountersRoomDays() : LedgerFlow(withConditionItems("PlayCountersRoomDays", kDayItems)) {}
};

TEST_F(PlayCountersRoomDays, TheInstantWinsDaubTheFirstBingosBallsAndTheDaysPlayedGiveTheirItems) {
    const std::string user = "mbplaydays";
    BingoClient ann = usesPowerUp(user, "instant_win", "1", 1);
    if (HasFailure()) return;
    const int win = std::stoi(ann.lastText("activePowerUp", 1));
    ASSERT_GT(win, 0) << "the instant win's cell";
    // Its cell is daubed before its ball, as the client may; a second
    // daub of it counts nothing more.
    select(ann, 0, {win});
    select(ann, 0, {win});
    // The balls come 1, 2, 3, ...: column B wins at the 15th or so.
    runBalls(15);
    select(ann, 0, ann.numbersAt(0, column(1)));
    ann.send(Message("bingo").addUInt(0));
    run(kBallMs + 100);
    ASSERT_EQ(ann.lastBool("bingoConfirm", 1), true);
    ASSERT_FALSE(ann.of("gameOver").empty()) << "the one bingo ends the round";

    ASSERT_EQ(ann.of("roundItems").size(), 1u);
    EXPECT_EQ(ann.lastText("roundItems", 0), "instant1,before20,days1,first3,first3up1");
    EXPECT_EQ(rt::splitText(ann.lastText("roundItems", 1), ",").size(), 13u) << "every item judged";
    Database& db = service.ledger().database();
    const struct {
        const char* key;
        std::int64_t value;
    } counted[] = {{"instantWin_1", 1},         {"playRoomDays1", 1},        {"playRoomSaturdays1", 0},
                   {"playedLastDay_1", 1'699'920'000}, {"bingosFirst3DaysW_1", 1}, {"powerUpsFirst3DaysW_1", 1},
                   {"bingosMondays_1", 0},      {"powerUpsMondays_1", 0},    {"bingosLast5DaysM_1", 0}};
    for (const auto& c : counted) EXPECT_EQ(roundCounter(db, user, c.key), c.value) << c.key;
    const auto record = collectionItemsOf(db, user);
    for (const char* key : {"instant1", "before20", "days1", "first3", "first3up1"})
        EXPECT_EQ(record.count(key) ? record.at(key) : 0, 1) << key;
    for (const char* key : {"instant2", "before10", "days2", "saturdays", "first3up2", "monday", "mondayup", "monthend"})
        EXPECT_EQ(record.count(key), 0u) << key;
}

// A player whose first cards join the running round has played the day as
// much as one dealt at the round's start.
TEST_F(PlayCountersRoomDays, APlayerJoiningTheRunningRoundCountsItsDayPlayed) {
    storeTickets("mbdaysstart", 10);
    storeTickets("mbdayslate", 10);
    BingoClient ann = join("mbdaysstart", "Ann", "1");
    BingoClient bo = join("mbdayslate", "Bo", "1");
    buyAndStart({&ann});
    ASSERT_FALSE(ann.cards.empty()) << "the round started with her card";
    bo.send(Message("buy").addInt(1));
    run(50);
    ASSERT_EQ(bo.lastBool("cardsBought", 0), true) << "a card into the running round";
    Database& db = service.ledger().database();
    for (const char* user : {"mbdaysstart", "mbdayslate"}) EXPECT_EQ(roundCounter(db, user, "playRoomDays1"), 1) << user;
}

} // namespace
} // namespace gs::test
