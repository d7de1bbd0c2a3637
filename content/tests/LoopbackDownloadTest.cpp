// A room's content comes from the local game service's content store over
// loopback HTTP into the asset cache, and is then served from the cache
// with the content store gone.
#include <gtest/gtest.h>

#include <filesystem>

#include <asio.hpp>

#include "content/MusicManager.h"
#include "content/RoomDLCInfo.h"
#include "runtime/http/CurlHttpClient.h"
#include "runtime/loader/SourceTransport.h"
#include "standins/gameservice/client/RemoteClient.h"
#include "standins/gameservice/service/ContentHttpServer.h"

namespace {

TEST(LoopbackDownloadTest, DownloadsARoomThenServesItFromTheCache) {
    const std::filesystem::path root = std::filesystem::path(BINGO_TEST_OUTPUT_DIR) / "content-loopback";
    // Files cached by an earlier run would leave nothing to download.
    std::filesystem::remove_all(root);

    rt::Loop loop{true};
    asio::io_context io;
    // Port 0 lets the system pick a free port, which port() then reports for the base address.
    auto server = std::make_unique<gs::ContentHttpServer>(io, BINGO_DATA_DIR, 0);
    const std::string base = "http://127.0.0.1:" + std::to_string(server->port());
    // The server is polled on the test's own thread and answers while the loop runs its input
    // phase, so the waits below must go through the loop.
    auto serving = loop.addPhaseHandler(rt::Phase::Input, [&io] { io.poll(); });

    rt::CurlHttpClient http(loop);
    rt::SourceTransport transport(loop, BINGO_DATA_DIR, &http);
    rt::LoadedItems registry;
    content::BatchRunner batches(loop, transport, registry);
    content::RetryingDownloads downloads(loop, http);
    rt::LocalStores stores(root / "stores");
    rt::AppStorage storage(root / "storage");
    transport.allowFolder(storage.root()); // the downloaded files are read from there
    content::AssetsCacheManager assets(downloads, storage);

    content::ContentBuild build;
    build.isMobile = build.isAndroid = true;
    content::FilesManager files(build, {}, batches);
    files.setGameFS(std::make_shared<gs::RemoteGameFS>(base));

    content::RoomRoles roles;
    content::RoomDLC::Hooks roomHooks;
    roomHooks.serverSeconds = [] { return 1'790'000'000; };
    content::RoomDLC rooms(stores, roles, roomHooks);
    int told = 0;
    content::RoomDownloadHooks hooks;
    hooks.lobbyIsCurrent = [] { return true; };
    hooks.teamBoardHasIndicator = [] { return true; };
    hooks.completeIndicator = [&told] { ++told; };
    content::RoomDLCInfo dlc(loop, stores, registry, files, assets, rooms, hooks);
    // RoomDLCInfo takes rooms in its constructor, so the link back is set afterwards, and before
    // init, which brings in the room list.
    rooms.setDownloads(&dlc);

    rooms.init(files);
    ASSERT_TRUE(loop.runUntil([&] { return !rooms.roomsDoor().empty(); }, 5000));
    // Despite its name, isDownloading turns true once a fetched room has been activated, as it has
    // after the continue step further down.
    EXPECT_FALSE(rooms.isDownloading(32));
    ASSERT_GE(dlc.recordCount(), 1u);

    dlc.checkDownload();
    ASSERT_TRUE(loop.runUntil([&] { return told == 1; }, 20000));
    auto puppies = dlc.files(32);
    // An empty list would let the loop below pass without checking a file.
    ASSERT_FALSE(puppies.empty());
    for (const auto& f : puppies) EXPECT_EQ(f.downloaded, 1) << f.path;
    dlc.downloadCompleteContinue();
    // Activation comes half a second after the continue call, so 600 ms is enough.
    loop.advanceMs(600);
    EXPECT_TRUE(rooms.isDownloading(32));

    // The content store stops answering: a request to it would never
    // complete, so whatever loads now comes from the cache.
    loop.removePhaseHandler(serving);
    io.stop();
    const std::string track = content::MusicManager::trackPath("32");
    std::string cached = dlc.getAssetByURL(track);
    // rfind with position 0 tests the prefix alone. A file address means the resolver chose the
    // local copy and not the server.
    ASSERT_EQ(cached.rfind("file://", 0), 0u) << cached;

    int played = 0;
    content::MusicHooks musicHooks;
    // Music asks the same resolver, so it is handed the cached file's address.
    musicHooks.resolve = [&dlc](const std::string& path) { return dlc.getAssetByURL(path); };
    musicHooks.musicEnabled = [] { return true; };
    musicHooks.playTrack = [&played](const rt::Sound&) { ++played; };
    content::MusicManager music(loop, transport, registry, musicHooks);
    music.playRoomMusic(32);
    ASSERT_TRUE(loop.runUntil([&] { return played == 1; }, 2000));
    // The cache names a file after its full address, base included, not after the relative path.
    EXPECT_TRUE(std::filesystem::exists(storage.root() / content::AssetsCacheManager::fileName(base + "/" + track)));
}

} // namespace
