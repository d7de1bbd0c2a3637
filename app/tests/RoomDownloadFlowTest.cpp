// The rooms that do not come with the application, from the app's wiring:
// a first start on a device downloads their files into the asset cache
// while the player is in the lobby, the download-complete popup lets them
// into the lobby, and the next start has them from the beginning. The
// room's pictures and its track go through the same cache.
#include <gtest/gtest.h>

#include <filesystem>

#include "StartupWorld.h"
#include "app/room/RoomContent.h"
#include "app/room/RoomLink.h"
#include "content/AssetsCacheManager.h"
#include "content/DownloadPopups.h"
#include "content/RoomDLC.h"
#include "content/XmlCacheManager.h"
#include "framework/time/TimeStamp.h"
#include "lobby/MainMenu.h"
#include "service/Guest.h"
#include "social/screens/TeamBoard.h"
#include "standins/hostfacts/HostProfile.h"

namespace {

namespace fs = std::filesystem;

constexpr int kSecond = 24; // frames

bool hasDoor(const content::RoomDLC& rooms, int id) {
    for (const auto& r : rooms.roomsDoor())
        if (r->roomId == id) return true;
    return false;
}

bool hasSpecial(const content::RoomDLC& rooms, int id) {
    for (const auto& r : rooms.roomsSpecial())
        if (r->roomId == id) return true;
    return false;
}

bingo::ShellOptions phone() {
    bingo::ShellOptions o;
    o.profile = *standin::findHostProfile("android-phone");
    return o;
}

bool cached(apptest::StartupWorld& w, const std::string& path) {
    return w.shell->roomContent().assets().isCached(w.shell->files().getURL(path, true));
}

TEST(RoomDownloadFlow, ADevicePlayerGetsTheDownloadedRoomsInTheLobbyAndKeepsThemAtTheNextStart) {
    const std::string home = "room-download";
    {
        apptest::StartupWorld w(home, phone());
        ASSERT_TRUE(w.start()) << w.error;
        ASSERT_TRUE(w.reachLobby());
        const content::RoomDLC& rooms = w.shell->rooms();
        EXPECT_FALSE(hasDoor(rooms, 5)) << "room 5 is not installed";
        EXPECT_FALSE(hasSpecial(rooms, 32));
        // The late services started the XML cache's count of starts, and the
        // managers the image cache's wipe day.
        EXPECT_EQ(svc::Guest::clearXml(), 1);
        const nlohmann::json wiped = w.shell->save()->commonProperties().value("imageChache", nlohmann::json());
        EXPECT_EQ(wiped.value("saveTime", std::int64_t{0}), static_cast<std::int64_t>(fw::TimeStamp::todayTime()))
            << wiped.dump();
        ASSERT_TRUE(w.runUntil([] { return apptest::popupOf<content::DownloadComplete>() != nullptr; }, 60 * kSecond))
            << "the download-complete popup";
        for (const char* path : {"mobile/rooms/5/amber_room.jpg", "mobile/music/music_5.ogg"})
            EXPECT_TRUE(cached(w, path)) << path;
        EXPECT_TRUE(svc::Guest::isDownloading());
        EXPECT_FALSE(hasDoor(rooms, 5)) << "nothing joins before the player confirms";
        auto board = social::TeamBoard::current();
        ASSERT_NE(board, nullptr);
        auto* indicator = board->downloading();
        ASSERT_NE(indicator, nullptr);
        ASSERT_NE(indicator->content(), nullptr);
        EXPECT_TRUE(indicator->complete()) << "the board's indicator says the download is complete";

        rt::TestDriver driver(w.shell->stage());
        ASSERT_TRUE(driver.click("continueBtn")) << driver.lastError();
        ASSERT_TRUE(w.runUntil([&] { return hasDoor(rooms, 5); }, 2 * kSecond)) << "room 5 joins the lobby";
        EXPECT_TRUE(hasSpecial(rooms, 32));
        EXPECT_TRUE(w.runUntil([] { return apptest::popupOf<content::DownloadComplete>() == nullptr; }, kSecond));
        EXPECT_FALSE(svc::Guest::isDownloading());
        EXPECT_TRUE(svc::Guest::roomLoad());
        EXPECT_EQ(apptest::screenName(), "MainMenu");
        EXPECT_EQ(board->downloading()->content(), nullptr) << "the indicator goes once the rooms are in";
    }
    apptest::StartupWorld again(home + "-2", phone());
    again.shellOptions.dataHome = apptest::casePath(home) / "home";
    again.passGate = false;
    ASSERT_TRUE(again.start()) << again.error;
    ASSERT_TRUE(again.reachLobby());
    EXPECT_TRUE(hasDoor(again.shell->rooms(), 5)) << "the downloaded room is there from the start";
    EXPECT_EQ(svc::Guest::clearXml(), 1) << "the second start empties the XML cache and counts again";
    // Nothing new came down: no popup this time.
    again.runUntil([] { return false; }, 20 * kSecond);
    EXPECT_EQ(apptest::popupOf<content::DownloadComplete>(), nullptr);
}

TEST(RoomDownloadFlow, ARoomsPicturesAndTrackComeFromTheAssetCacheOnTheSecondVisit) {
    apptest::StartupWorld w("room-asset-cache", phone());
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    bingo::RoomLink* link = w.shell->roomLink();
    w.shell->enterRoom(1);
    ASSERT_TRUE(w.runUntil([&] { return link->entry().stage() == bingo::RoomEntry::Stage::InRoom; }, 4000));
    const std::string track = "mobile/music/music_1.ogg";
    ASSERT_TRUE(w.runUntil([&] { return cached(w, track); }, 10 * kSecond)) << "the track is kept";
    // The second ask is answered from the storage folder.
    const std::string source = w.shell->roomContent().resolve(track);
    EXPECT_EQ(source.rfind("file://" + (w.shell->roomContent().storage().root() / "cachedassets").string(), 0), 0u)
        << source;
}

} // namespace
