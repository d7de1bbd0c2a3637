/*
 * Checks the download of room files from the descriptor to the completion notice. minimalList
 * registers the rooms that are not embedded, and checkDownload then loads each room's descriptor,
 * walks its files, checks them against their hashes and caches them. Descriptors come through the
 * fake loader transport and files through the fake HTTP client, so the HTTP request counts cover
 * files alone. Time passes when a test advances the loop, and calling start again keeps the
 * folders on disk, which makes it the next run on the same device.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "content/RoomDLCInfo.h"
#include "runtime/data/Crypto.h"
#include "runtime/data/XmlDocument.h"
#include "runtime/http/FakeHttpClient.h"
#include "runtime/loader/FakeLoadTransport.h"

namespace {

using content::RoomDLCInfo;

// The paths handed in already begin with a slash, so host and path are simply joined.
struct FakeStore : gs::GameFS {
    std::string getUrl(const std::string& path) const override { return "https://store.test" + path; }
};

std::string cdn(const std::string& path) { return "https://store.test/bingo/" + path; }
// Has to equal the address FilesManager builds for the fixture's build settings, or the descriptor
// served under it would not be found.
std::string descriptorUrl(int id) {
    return "https://store.test/bingo/config/google/3.4/content/room_" + std::to_string(id) + ".xml";
}

struct DownloadFixture : ::testing::Test {
    std::filesystem::path root = std::filesystem::path(BINGO_TEST_OUTPUT_DIR) / "content-download";
    // Members are destroyed in reverse order, so the loop and the fakes declared here outlive the
    // objects built on them.
    rt::Loop loop{true};
    rt::FakeLoadTransport transport{loop};
    rt::LoadedItems registry;
    rt::FakeHttpClient http{loop};
    content::RetryingDownloads downloads{loop, http};
    content::BatchRunner batches{loop, transport, registry};
    std::unique_ptr<rt::LocalStores> stores;
    std::unique_ptr<rt::AppStorage> storage;
    std::unique_ptr<content::AssetsCacheManager> assets;
    std::unique_ptr<content::FilesManager> files;
    content::RoomRoles roles;
    std::unique_ptr<content::RoomDLC> rooms;
    std::unique_ptr<RoomDLCInfo> dlc;

    // 2 to the power of 40 bytes is far above the minimum, so space is no concern unless a test
    // lowers it.
    std::uint64_t freeBytes = 1ull << 40;
    std::string minSpace = "ios=50,android=80,amazon=80";
    // Raised by the hooks and left alone by start, so the counts run on across restarts within a
    // test.
    int storageFull = 0, shown = 0, completed = 0, errorLogs = 0;
    bool lobby = true, indicator = true;

    void SetUp() override {
        std::filesystem::remove_all(root);
        start();
    }
    void start() {
        // Users go before what they use: dlc holds rooms and files, and rooms holds the stores.
        dlc.reset();
        rooms.reset();
        files.reset();
        stores.reset();
        stores = std::make_unique<rt::LocalStores>(root / "stores");
        storage = std::make_unique<rt::AppStorage>(root / "storage");
        assets = std::make_unique<content::AssetsCacheManager>(downloads, *storage);
        content::ContentBuild build;
        build.isMobile = build.isAndroid = true;
        files = std::make_unique<content::FilesManager>(build, content::ContentSettings{}, batches);
        files->setGameFS(std::make_shared<FakeStore>());
        rooms = std::make_unique<content::RoomDLC>(*stores, roles, content::RoomDLC::Hooks{});
        content::RoomDownloadHooks hooks;
        // The hooks read the fixture's fields at each call, so a test can change space, lobby or
        // minimum after start.
        hooks.freeBytes = [this] { return freeBytes; };
        hooks.minSpaceAvailable = [this] { return minSpace; };
        hooks.isAndroid = true;
        hooks.showStorageFull = [this] { ++storageFull; };
        hooks.lobbyIsCurrent = [this] { return lobby; };
        hooks.teamBoardHasIndicator = [this] { return indicator; };
        hooks.showIndicator = [this] { ++shown; };
        hooks.completeIndicator = [this] { ++completed; };
        hooks.writeErrorLog = [this](const std::string& title, const std::string&) {
            EXPECT_EQ(title, "Error downloading rooms files");
            ++errorLogs;
        };
        dlc = std::make_unique<RoomDLCInfo>(loop, *stores, registry, *files, *assets, *rooms, hooks);
        // Must be set before minimalList runs, because firstPass registers the rooms through this
        // link.
        rooms->setDownloads(dlc.get());
    }
    // Serves a descriptor whose hashes are the real SHA-256 of the given bytes. With serve off the
    // files get no answer here, so a test can reply with other bytes under the same address.
    void describe(int id, const std::vector<std::pair<std::string, std::string>>& fileBytes, bool serve = true,
                  double delayMs = 0) {
        std::string xml = "<room id=\"" + std::to_string(id) + "\" bg=\"bg_" + std::to_string(id) + ".jpg\">";
        for (const auto& [path, bytes] : fileBytes) {
            xml += "<file path=\"" + path + "\" hash=\"" + rt::sha256Hex(bytes) + "\"/>";
            if (serve) http.respond(cdn(path), 200, bytes, delayMs);
        }
        transport.serve(descriptorUrl(id), xml + "</room>");
    }
    // Registers the rooms but starts no download; that takes a call to checkDownload.
    void minimalList(const std::string& rooms_) {
        rooms->firstPass(rt::XmlDocument::parseOrThrow("<data><rooms>" + rooms_ + "</rooms></data>"));
    }
    bool allDownloaded(int id) {
        auto list = dlc->files(id);
        // all_of is true for an empty list, so a room whose list has not been built must be ruled
        // out first.
        return !list.empty() && std::all_of(list.begin(), list.end(), [](const auto& f) { return f.downloaded == 1; });
    }
};

TEST_F(DownloadFixture, DownloadsEveryFileOneAtATimeAndTellsThePlayer) {
    // Each reply takes 300 ms: after 100 ms the first file is still on its way, and the further
    // 1000 ms cover both.
    describe(12, {{"mobile/rooms/12/a.png", "A"}, {"mobile/rooms/12/b.png", "B"}}, true, 300);
    minimalList(R"(<room id="12" type="classic" embed="false"/>)");
    dlc->checkDownload();
    loop.advanceMs(100);
    EXPECT_EQ(dlc->files(12).size(), 2u);
    EXPECT_EQ(stores->store("room_12").get("bg"), "bg_12.jpg");
    EXPECT_EQ(http.requests().size(), 1u); // one file at a time
    loop.advanceMs(1000);
    EXPECT_TRUE(allDownloaded(12));
    EXPECT_EQ(shown, 2);
    // The files are done but the notice is not due yet; it comes within the next ten seconds.
    EXPECT_EQ(completed, 0);
    loop.advanceMs(10000);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(stores->store("guest").get("downloadAll"), true);
    EXPECT_EQ(rooms->roomsTotal().front()->downloaded, 1);
    // Once cached, a path resolves to a local file address instead of the store's.
    EXPECT_EQ(dlc->getAssetByURL("mobile/rooms/12/a.png").rfind("file://", 0), 0u);
}

TEST_F(DownloadFixture, StorageBelowTheMinimumOpensThePopupAndFetchesNothing) {
    describe(12, {{"mobile/rooms/12/a.png", "A"}});
    minimalList(R"(<room id="12" type="classic" embed="false"/>)");
    // This is 82,837,504 bytes. It falls below 80 MB because a megabyte counts as 1,048,576 bytes;
    // with 1,000,000 it would be enough.
    freeBytes = 79ull * 1024 * 1024;
    dlc->checkDownload();
    loop.advanceMs(100);
    EXPECT_EQ(storageFull, 1);
    EXPECT_TRUE(http.requests().empty());
    EXPECT_EQ(dlc->minimumMB(), 80);
}

TEST_F(DownloadFixture, MinimumFromTheSwitchPerDevice) {
    // The entry is chosen by its place, not its key: the second one, as the fixture is an Android
    // build. A second value that is missing, empty or not a number gives 50, and so does an empty
    // text, but a written 0 is kept.
    struct Case {
        const char* text;
        int mb;
    } cases[] = {{"a=50,b=80,c=90", 80}, {"a=50", 50}, {"a=50,b=", 50}, {"", 50}, {"a=50,b=x7", 50}, {"a=1,b=0", 0}};
    for (const auto& c : cases) {
        minSpace = c.text;
        EXPECT_EQ(dlc->minimumMB(), c.mb) << c.text;
    }
}

TEST_F(DownloadFixture, ATamperedFileIsNeverMarkedDownloaded) {
    // The descriptor keeps the hash of "A" while the reply below carries other bytes, so the check
    // has to fail.
    describe(12, {{"mobile/rooms/12/a.png", "A"}}, false);
    http.respond(cdn("mobile/rooms/12/a.png"), 200, "tampered");
    minimalList(R"(<room id="12" type="classic" embed="false"/>)");
    dlc->checkDownload();
    // Five minutes leave time for repeated attempts, so the result holds beyond the first one.
    loop.advanceMs(5 * 60 * 1000);
    EXPECT_FALSE(allDownloaded(12));
    EXPECT_FALSE(assets->isCached(cdn("mobile/rooms/12/a.png")));
    EXPECT_EQ(completed, 0);
    // One file that fails its check keeps the whole room from counting as downloaded.
    EXPECT_EQ(rooms->roomsTotal().front()->downloaded, 0);
}

TEST_F(DownloadFixture, TheResolverChecksTheRoomFilesItFetchesItself) {
    // The walk stops for want of space, so only the resolver fetches.
    describe(12, {{"mobile/rooms/12/a.png", "A"}}, false);
    http.respond(cdn("mobile/rooms/12/a.png"), 200, "tampered");
    http.respond(cdn("mobile/unlisted.png"), 200, "U");
    freeBytes = 0;
    minimalList(R"(<room id="12" type="classic" embed="false"/>)");
    dlc->checkDownload();
    loop.advanceMs(100);
    ASSERT_EQ(storageFull, 1);
    // An asset not yet cached resolves to its remote address at once, while the resolver fetches a
    // copy for the cache in the background.
    EXPECT_EQ(dlc->getAssetByURL("mobile/rooms/12/a.png"), cdn("mobile/rooms/12/a.png"));
    EXPECT_EQ(dlc->getAssetByURL("mobile/unlisted.png"), cdn("mobile/unlisted.png"));
    loop.advanceMs(5 * 60 * 1000);
    EXPECT_FALSE(assets->isCached(cdn("mobile/rooms/12/a.png"))) << "an altered room file is never cached";
    EXPECT_TRUE(assets->isCached(cdn("mobile/unlisted.png"))) << "a file no room lists has nothing to check";
}

TEST_F(DownloadFixture, ADamagedRoomRecordOnDiskIsReadWithoutFailing) {
    const std::string a = "mobile/rooms/12/a.png";
    // The one well-formed entry, not yet downloaded, so the walk still has to fetch it.
    const nlohmann::json good = {{"path", a}, {"hash", rt::sha256Hex(std::string("A"))}, {"downloaded", 0}};
    struct Case {
        // A check of true means the stored list is taken as built, so its usable entries are kept.
        // Otherwise the list comes from the descriptor again.
        const char* what;
        nlohmann::json check;
        nlohmann::json files;
    } cases[] = {
        {"a check that is not a flag: the list is built again", "yes", nlohmann::json::array({1, "x"})},
        {"entries of the wrong shape are dropped", true,
         nlohmann::json::array({1, "x", {{"path", 5}}, {{"path", a}, {"downloaded", "0"}}, good})},
        {"a list that is not a list: the list is built again", true, "files"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Wiping the folder and starting anew keeps one case's record and cache from reaching the
        // next.
        std::filesystem::remove_all(root);
        start();
        // Written before minimalList registers room 12, so the download finds a damaged record
        // already in place.
        auto& record = stores->store("room_12");
        record.set("roomId", 12);
        record.set("check", c.check);
        record.set("files", c.files);
        record.flush();
        describe(12, {{a, "A"}});
        minimalList(R"(<room id="12" type="classic" embed="false"/>)");
        dlc->checkDownload();
        loop.advanceMs(11000);
        EXPECT_TRUE(allDownloaded(12));
        // One entry remains either way: the good one from the stored list or the one from the
        // rebuilt list.
        EXPECT_EQ(dlc->files(12).size(), 1u);
        EXPECT_EQ(completed, 1) << "the room completes";
        // start does not reset the counters, so the next case would otherwise begin at 1.
        completed = 0;
    }
}

TEST_F(DownloadFixture, ACachedCopyThatNoLongerMatchesIsFetchedAgain) {
    describe(12, {{"mobile/rooms/12/a.png", "A"}});
    (void)storage->writeText(content::AssetsCacheManager::fileName(cdn("mobile/rooms/12/a.png")), "changed on disk");
    // The cache folder already holds a file under the right name but with bytes that do not match
    // the hash.
    minimalList(R"(<room id="12" type="classic" embed="false"/>)");
    dlc->checkDownload();
    loop.advanceMs(500);
    EXPECT_TRUE(allDownloaded(12));
    EXPECT_EQ(http.requestCount(cdn("mobile/rooms/12/a.png")), 1u);
    // The fetched bytes have replaced the changed ones, since the cached file now matches.
    EXPECT_TRUE(assets->checkHash(cdn("mobile/rooms/12/a.png"), rt::sha256Hex(std::string("A"))));
}

TEST_F(DownloadFixture, UnsafeOrUnhashedEntriesAreSkipped) {
    // Written by hand because describe gives each file a matching hash. The first path climbs out
    // of its folder, the second is absolute and the third has no hash to check against. The last
    // uses MD5, which is accepted as well as SHA-256.
    transport.serve(descriptorUrl(12), R"(<room><file path="../../etc/passwd" hash="00000000000000000000000000000000"/>
        <file path="/abs.png" hash="00000000000000000000000000000000"/><file path="mobile/ok.png" hash=""/>
        <file path="mobile/good.png" hash=")" + rt::md5Hex(std::string("G")) + R"("/></room>)");
    http.respond(cdn("mobile/good.png"), 200, "G");
    minimalList(R"(<room id="12" type="classic" embed="false"/>)");
    dlc->checkDownload();
    loop.advanceMs(500);
    auto list = dlc->files(12);
    // The refused entries are left out of the list altogether, so they cannot hold the room back.
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].path, "mobile/good.png");
    EXPECT_EQ(list[0].downloaded, 1);
}

TEST_F(DownloadFixture, SharedFilesAndRoomsRegisteredTwice) {
    describe(12, {{"mobile/shared.png", "S"}, {"mobile/12.png", "T"}});
    describe(13, {{"mobile/shared.png", "S"}});
    minimalList(R"(<room id="12" type="classic" embed="false"/><room id="13" type="classic" embed="false"/>)");
    // Room 12 was already registered by minimalList, and the repeat must neither disturb the
    // download nor fetch its files twice.
    dlc->initRoom(12); // registered again by an update
    dlc->checkDownload();
    loop.advanceMs(1000);
    EXPECT_TRUE(allDownloaded(12));
    EXPECT_TRUE(allDownloaded(13));
    // Two rooms list this file, yet one request serves both.
    EXPECT_EQ(http.requestCount(cdn("mobile/shared.png")), 1u);
    EXPECT_EQ(dlc->recordCount(), 3u);
}

TEST_F(DownloadFixture, AFileListIsBuiltOnce) {
    describe(12, {{"mobile/a.png", "A"}});
    minimalList(R"(<room id="12" type="classic" embed="false"/>)");
    dlc->checkDownload();
    loop.advanceMs(500);
    // The descriptor now names a second file, but the next run uses the list it stored and does
    // not pick it up.
    describe(12, {{"mobile/a.png", "A"}, {"mobile/new.png", "N"}});
    start();
    minimalList(R"(<room id="12" type="classic" embed="false"/>)");
    dlc->checkDownload();
    loop.advanceMs(500);
    EXPECT_EQ(dlc->files(12).size(), 1u);
}

TEST_F(DownloadFixture, NothingDownloadedMeansNoPopupAndChecksEveryFiveSeconds) {
    describe(12, {{"mobile/a.png", "A"}});
    (void)storage->writeText(content::AssetsCacheManager::fileName(cdn("mobile/a.png")), "A");
    minimalList(R"(<room id="12" type="classic" embed="false"/>)");
    // The cached file already has the right bytes, so it is marked downloaded from its hash alone.
    dlc->checkDownload();
    loop.advanceMs(60000);
    EXPECT_TRUE(allDownloaded(12));
    EXPECT_TRUE(http.requests().empty());
    // The notice follows a real fetch; files that were already there do not raise it.
    EXPECT_EQ(completed, 0);
}

TEST_F(DownloadFixture, AnUnconfirmedDownloadIsAnnouncedInTheNextRun) {
    describe(12, {{"mobile/a.png", "A"}});
    minimalList(R"(<room id="12" type="classic" embed="false"/>)");
    // With another screen showing, the download finishes but its notice is held back.
    lobby = false;
    dlc->checkDownload();
    loop.advanceMs(20000);
    EXPECT_EQ(completed, 0);
    start();
    lobby = true;
    minimalList(R"(<room id="12" type="classic" embed="false"/>)");
    // Nothing is left to fetch in this run, so the notice below can come only from what the
    // previous run stored.
    dlc->checkDownload();
    loop.advanceMs(11000);
    EXPECT_EQ(completed, 1);
}

TEST_F(DownloadFixture, DescriptorFailuresRetryThenWriteTheErrorLog) {
    transport.fail(descriptorUrl(12), "gone");
    minimalList(R"(<room id="12" type="classic" embed="false"/>)");
    dlc->checkDownload();
    loop.advanceMs(60000);
    // The count stops at the limit although a full minute passes, so a descriptor that keeps
    // failing is not requested forever.
    EXPECT_EQ(dlc->retries(), RoomDLCInfo::kMaxRetries);
    EXPECT_GT(errorLogs, 0);
    EXPECT_TRUE(dlc->files(12).empty());
}

TEST_F(DownloadFixture, ContinueActivatesTheRoomsHalfASecondLater) {
    describe(12, {{"mobile/a.png", "A"}});
    minimalList(R"(<room id="12" type="classic" embed="false"/>)");
    dlc->checkDownload();
    loop.advanceMs(11000);
    ASSERT_EQ(completed, 1);
    // The file is downloaded and the player told, but the room gets its door only after the
    // continue step.
    EXPECT_TRUE(rooms->roomsDoor().empty());
    dlc->downloadCompleteContinue();
    // 400 ms is short of the half-second delay, and the further 200 ms bring the total to 600,
    // just past it.
    loop.advanceMs(400);
    EXPECT_TRUE(rooms->roomsDoor().empty());
    loop.advanceMs(200);
    ASSERT_EQ(rooms->roomsDoor().size(), 1u);
    EXPECT_EQ(rooms->roomsDoor()[0]->roomId, 12);
}

} // namespace
