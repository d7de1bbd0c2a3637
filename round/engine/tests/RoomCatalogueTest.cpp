// What the room takes from its catalogue record for the rest of the round:
// the art, collection and music it borrows, and its prize table, the disco
// room's own on its show days.
#include "RoomFixture.h"

using namespace bingo::round;
using namespace bingo::round::test;

namespace {

RankRewardRow row(int pos, int coins) { return {pos, 1, coins, 10}; }

class RoomCatalogue : public RoomFixture {
protected:
    RoomCatalogue() {
        RoomRecord pro;
        pro.artId = 2;
        pro.collectionsId = 3;
        pro.musicId = 4;
        pro.rankRewards = {row(1, 500), row(2, 300)};
        host.records[1002] = pro;
        RoomRecord disco;
        disco.type = "disco";
        disco.rankRewards = {row(1, 100)};
        disco.rankRewardsDisco = std::vector<RankRewardRow>{row(1, 900), row(3, 200)};
        host.records[30] = disco;
        room.discoRoomId = 30;
    }
    std::vector<int> coins() const {
        std::vector<int> out;
        for (const auto& r : room.rankRewards()) out.push_back(r.coins);
        return out;
    }
};

TEST_F(RoomCatalogue, ARoomBorrowsWhatItsRecordNamesAndOtherwiseUsesItsOwnId) {
    room.loadData(1002);
    EXPECT_EQ(room.getArtId(), 2);
    EXPECT_EQ(room.getCollectionsId(), 3);
    EXPECT_EQ(room.getMusicId(), 4);
    // Another room's music is looked up in its own record.
    EXPECT_EQ(room.getMusicId(2), 2) << "a record without musicId plays its own";
    EXPECT_EQ(room.getMusicId(77), 77) << "a room the catalogue lacks plays its own";

    // The next room names nothing: nothing of the pro room stays.
    room.loadData(2);
    EXPECT_EQ(room.getArtId(), 2);
    EXPECT_EQ(room.getCollectionsId(), 2);
    EXPECT_EQ(room.getMusicId(), 2);
    EXPECT_EQ(room.getMusicId(1002), 4);
    EXPECT_TRUE(room.rankRewards().empty());
    room.loadData(99); // no record at all
    EXPECT_EQ(room.getCollectionsId(), 99);
    EXPECT_EQ(room.getMusicId(), 99);
}

TEST_F(RoomCatalogue, ThePrizeTableIsTheDiscoRoomsOwnOnlyOnItsShowDays) {
    const struct {
        const char* name;
        int roomId;
        bool discoDay;
        std::vector<int> coins;
    } cases[] = {
        {"disco room on a show day", 30, true, {900, 200}},
        {"disco room on another day", 30, false, {100}},
        {"another room on a show day", 1002, true, {500, 300}},
    };
    for (const auto& c : cases) {
        host.discoDay = c.discoDay;
        room.loadData(c.roomId);
        EXPECT_EQ(coins(), c.coins) << c.name;
    }
    // A disco record without disco rows keeps its own prizes.
    host.records[30].rankRewardsDisco = std::vector<RankRewardRow>{};
    host.discoDay = true;
    room.loadData(30);
    EXPECT_EQ(coins(), std::vector<int>{100});
}

TEST_F(RoomCatalogue, LeavingDropsThePrizesAndTheBorrowedIds) {
    joinRoom(1002);
    ASSERT_FALSE(room.rankRewards().empty());
    room.disconnect(false);
    EXPECT_TRUE(room.rankRewards().empty());
    EXPECT_EQ(room.roomId, 0);
    EXPECT_EQ(room.roomIdTrack, 1002);
    EXPECT_EQ(room.getCollectionsId(), 0) << "no room, no collection";
}

} // namespace
