// Every build flavour names its content under its own root ("/bingo/",
// "/bingodev/", "/bingoqa/"); the embedded game service answers all of them
// from its one content store. A device reaches that store through the
// service connector before it has a connection, and a connected client
// names the same files: the bootstrap document, the minimal room list, the
// room descriptors and the room files all come down over loopback HTTP.
#include <gtest/gtest.h>

#include <filesystem>

#include <asio.hpp>

#include "content/ConnectorGameFS.h"
#include "content/ContentHash.h"
#include "content/RoomDLCInfo.h"
#include "runtime/core/EpochClock.h"
#include "runtime/data/XmlDocument.h"
#include "runtime/http/CurlHttpClient.h"
#include "runtime/loader/SourceTransport.h"
#include "service/LoginSettings.h"
#include "standins/gameservice/service/ContentHttpServer.h"
#include "standins/gameservice/service/EmbeddedConnector.h"
#include "standins/gameservice/service/Service.h"

namespace {

// Pairs the build flags of one flavour with the login ids that its FilesManager must agree with.
struct Flavour {
    const char* what;
    bool isDev;
    bool isQA;
    svc::BuildIds login;
};

// Turns the callback request into a waiting call by running the loop until the reply arrives or
// 5000 ms pass. A reply that is not ok gives an empty text.
std::string fetchText(rt::Loop& loop, rt::HttpClient& http, const std::string& url) {
    std::string text;
    bool done = false;
    http.request(rt::HttpRequest::get(url), [&](const rt::HttpResponse& r) {
        text = r.ok() ? r.text() : "";
        done = true;
    });
    loop.runUntil([&] { return done; }, 5000);
    return text;
}

TEST(EmbeddedServiceDownloadTest, EveryFlavourDownloadsARoomThroughTheEmbeddedService) {
    rt::Loop loop{true};
    asio::io_context io;
    // Port 0 asks the system for any free port; the one chosen is read back through server.port()
    // when contentBase is built.
    gs::ContentHttpServer server(io, BINGO_DATA_DIR, 0);
    // The server's io context has no thread here and is polled in the loop's Input phase, so the
    // loopback requests below are answered only while the loop runs.
    auto serving = loop.addPhaseHandler(rt::Phase::Input, [&io] { io.poll(); });

    const svc::LoginSettings login;
    const content::ContentSettings contentSettings;
    const Flavour flavours[] = {
        {"production", false, false, login.production},
        {"developer", true, false, login.dev},
        {"QA", false, true, login.qa},
    };
    rt::CurlHttpClient http(loop);
    rt::SourceTransport transport(loop, BINGO_DATA_DIR, &http);

    for (const Flavour& f : flavours) {
        SCOPED_TRACE(f.what);
        const std::filesystem::path root = std::filesystem::path(BINGO_TEST_OUTPUT_DIR) / "content-embedded" / f.what;
        // Each flavour has its own folder, emptied first so that files from an earlier run cannot
        // stand in for downloads.
        std::filesystem::remove_all(root);

        content::ContentBuild build;
        build.isMobile = build.isAndroid = true;
        build.isDev = f.isDev;
        build.isQA = f.isQA;
        rt::LoadedItems registry;
        content::BatchRunner batches(loop, transport, registry);
        content::FilesManager files(build, contentSettings, batches);
        // The login and the content name one game and one content root.
        EXPECT_EQ(files.gameId(), f.login.gameId);
        EXPECT_EQ(files.appPath(), f.login.appPath);

        gs::ServiceSettings settings;
        settings.gameId = f.login.gameId;
        settings.contentBase = "http://127.0.0.1:" + std::to_string(server.port());
        settings.roomsDocumentPath = std::string(BINGO_DATA_DIR) + "/content/rooms.xml";
        settings.nowMs = rt::EpochClock::source();
        gs::Service service(loop, settings);
        gs::EmbeddedConnector connector(service, loop);
        // Remote addresses are built by this store, so it must be set before the first one is
        // asked for. At this point it works through the connector, with no client connected.
        files.setGameFS(std::make_shared<content::ConnectorGameFS>(connector, files.gameId()));

        // The bootstrap document where the login asks for it.
        const std::string bootstrap =
            fetchText(loop, http, connector.contentUrl(files.gameId(), files.appPath() + "config/google/3.4/bootstrap.html"));
        EXPECT_TRUE(rt::XmlDocument::parse(bootstrap, "bootstrap").ok()) << "bootstrap of " << f.what;

        // A connected client names the same files as the connector did.
        gs::ClientPtr client;
        rt::Lifetime life;
        connector.connect(life, files.gameId(), "public", std::string("mbembedded") + f.what, "",
                          [&client](gs::ClientPtr c) { client = std::move(c); }, {});
        ASSERT_TRUE(loop.runUntil([&] { return client != nullptr; }, 2000));
        // The client's file system expects the content root in the path, while getURL adds the
        // root itself. Both must end at the same address, or files fetched before and after
        // connecting would be cached under different names.
        EXPECT_EQ(client->gameFS().getUrl(files.appPath() + "mobile/music/music_32.ogg"),
                  files.getURL("mobile/music/music_32.ogg", true));

        rt::LocalStores stores(root / "stores");
        rt::AppStorage storage(root / "storage");
        content::RetryingDownloads downloads(loop, http);
        content::AssetsCacheManager assets(downloads, storage);
        content::RoomRoles roles;
        content::RoomDLC::Hooks roomHooks;
        // The epoch clock counts milliseconds and this hook gives seconds.
        roomHooks.serverSeconds = [] { return rt::EpochClock::nowMs() / 1000; };
        content::RoomDLC rooms(stores, roles, roomHooks);
        int told = 0;
        content::RoomDownloadHooks hooks;
        hooks.lobbyIsCurrent = [] { return true; };
        hooks.teamBoardHasIndicator = [] { return true; };
        // Counts the end-of-download signal. The wait below looks for exactly one call, so it
        // proves both that the signal came and that it had not been repeated by then.
        hooks.completeIndicator = [&told] { ++told; };
        content::RoomDLCInfo dlc(loop, stores, registry, files, assets, rooms, hooks);
        // The two objects need each other: dlc takes rooms in its constructor, so the link back
        // can be set only now, and it is in place before init starts loading the room list.
        rooms.setDownloads(&dlc);

        rooms.init(files);
        // init only starts the loading. The list has arrived once roomsDoor is filled, and
        // checkDownload needs the records that come with it.
        ASSERT_TRUE(loop.runUntil([&] { return !rooms.roomsDoor().empty(); }, 5000)) << "minimal room list";
        ASSERT_GE(dlc.recordCount(), 1u);
        dlc.checkDownload();
        ASSERT_TRUE(loop.runUntil([&] { return told == 1; }, 20000)) << "room files";
        for (std::int32_t id : {5, 32}) {
            const auto list = dlc.files(id);
            ASSERT_FALSE(list.empty()) << "room " << id;
            for (const auto& file : list) {
                EXPECT_EQ(file.downloaded, 1) << file.path;
                // The asset cache names a file after its remote address, so the same address is
                // rebuilt here to find the bytes on disk. They are then checked against the hash
                // in the room's own list, which the downloaded mark alone would not prove.
                auto bytes = storage.read(content::AssetsCacheManager::fileName(files.getURL(file.path, true)));
                ASSERT_TRUE(bytes.ok()) << file.path;
                EXPECT_TRUE(content::hashMatches(*bytes.value, file.hash)) << file.path;
            }
        }
    }
    // The handler refers to io, which is destroyed before loop because it was declared later, so
    // the handler is taken off while both still exist.
    loop.removePhaseHandler(serving);
}

} // namespace
