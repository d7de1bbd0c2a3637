// The room connection's choice of an instance from the app's wiring: with
// the bootstrap's capacity rule ("mode=trueOld") the entry reads the room's
// weekly player statistics of this hour, which the service keeps, before it
// lists the instances, and a second entry in the same hour does not read
// them again.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "StartupWorld.h"
#include "app/room/RoomLink.h"
#include "framework/time/TimeStamp.h"
#include "standins/gameservice/service/Service.h"
#include "round/engine/StatisticsRoom.h"

namespace {

void useCapacityRule(const std::filesystem::path& content) {
    const auto path = content / "config" / "google" / "3.4" / "bootstrap.html";
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    in.close();
    const std::string changed = std::regex_replace(text.str(), std::regex("mode=allRooms"), "mode=trueOld");
    ASSERT_NE(changed, text.str()) << "the bootstrap names the instance rule";
    std::ofstream(path) << changed;
}

TEST(RoomConnectFlow, TheCapacityRuleReadsTheRoomsStatisticsOncePerHour) {
    apptest::StartupWorld w("room-connect-capacity");
    useCapacityRule(w.copyContent());
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    bingo::RoomLink* link = w.shell->roomLink();
    const auto& statistics = link->room().statistics();
    const std::string key = bingo::round::StatisticsRoom::statisticsKey(
        static_cast<std::int64_t>(fw::TimeStamp::utcTime() * 1000.0), 1);
    gs::DbObject kept;
    kept.set("lastWeekPlayers", gs::Value(40));
    kept.set("currentWeekPlayers", gs::Value(30));
    kept.set("average", gs::Value(12.0));
    w.shell->embeddedService()->objects().create(bingo::round::StatisticsRoom::kTable, key, std::move(kept));

    w.enterRoom(1);
    ASSERT_TRUE(w.runUntil([&] { return link->entry().stage() == bingo::RoomEntry::Stage::InRoom; }, 4000));
    EXPECT_EQ(statistics.tableReads(), 1);
    EXPECT_EQ(statistics.lastKey(), key);
    EXPECT_EQ(statistics.average(), 12.0) << "the service's statistics decide the choice";

    link->destroyGame();
    link->room().disconnect(false);
    w.enterRoom(1);
    ASSERT_TRUE(w.runUntil([&] { return link->entry().stage() == bingo::RoomEntry::Stage::InRoom; }, 4000));
    EXPECT_EQ(statistics.tableReads(), 1) << "the same hour's statistics are kept";
}

} // namespace
