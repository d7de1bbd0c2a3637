/*
 * Checks how build flags, the page address and the content store turn a relative path into an
 * address, and how batches of load requests run, fail and resume. FilesManager answers with a
 * local path, a store address or a portal CDN address, and an attached XML cache can replace a
 * remote XML address with its file on disk. BatchRunner passes requests to a fake transport whose
 * replies are scripted per source. Time is advanced by hand, so retry delays can be checked from
 * both sides.
 */
#include <gtest/gtest.h>

#include "content/FilesManager.h"
#include "content/LibraryClass.h"
#include "content/XmlCacheManager.h"
#include "runtime/core/EpochClock.h"
#include "runtime/data/XmlDocument.h"
#include "runtime/http/FakeHttpClient.h"
#include "runtime/loader/FakeLoadTransport.h"

namespace {

using content::ContentBuild;
using content::FilesManager;

// A content store that hands out "https://store.test" + path.
struct FakeStore : gs::GameFS {
    std::string getUrl(const std::string& path) const override { return "https://store.test" + path; }
};

ContentBuild android() {
    ContentBuild b;
    b.isMobile = b.isAndroid = true;
    return b;
}

struct FilesFixture : ::testing::Test {
    rt::Loop loop{true};
    rt::FakeLoadTransport transport{loop};
    rt::LoadedItems registry;
    content::BatchRunner batches{loop, transport, registry};

    // With store set to false the manager has no GameFS, for cases that do not need one or that
    // expect its absence to fail. The clock is fixed at 1234, which is the number that shows up as
    // ?v=1234 in portal addresses.
    std::unique_ptr<FilesManager> make(ContentBuild build, bool store = true) {
        auto f = std::make_unique<FilesManager>(std::move(build), content::ContentSettings{}, batches,
                                                [] { return 1234.0; });
        if (store) f->setGameFS(std::make_shared<FakeStore>());
        return f;
    }
};

TEST_F(FilesFixture, FlavourAndPlatformFolders) {
    struct Case {
        const char* what;
        ContentBuild build;
        const char* root;
        const char* folder;
    };
    ContentBuild canvas, standalone, amazon = android(), ios = android(), qaDev, qaPortal;
    standalone.isStandaloneWeb = true;
    // isAndroid is set here as well, so the amazon folder has to win over the google one.
    amazon.isAmazon = true;
    ios.isIOS = true; // every device host also answers isAndroid
    qaDev.isQA = qaDev.isDev = true;
    qaPortal.isQA = qaPortal.useAkamai = true;
    ContentBuild dev;
    dev.isDev = true;
    Case cases[] = {
        {"canvas", canvas, "/bingo/", "facebook"},      {"standalone web", standalone, "/bingo/", "vavud"},
        {"android", android(), "/bingo/", "google"},    {"ios", ios, "/bingo/", "google"},
        {"amazon", amazon, "/bingo/", "amazon"},        {"developer", dev, "/bingodev/", "facebook"},
        {"QA over developer", qaDev, "/bingoqa/", "facebook"}, {"QA on the portal", qaPortal, "/bingoqa/", "facebook"},
    };
    for (auto& c : cases) {
        auto f = make(c.build, false);
        EXPECT_EQ(f->appPath(), c.root) << c.what;
        EXPECT_EQ(f->platformFolder(), c.folder) << c.what;
    }
}

TEST_F(FilesFixture, AddressFormsPerHost) {
    auto device = make(android());
    // Without the second argument a device gets the path back unchanged; with it, the content root
    // is added and the store makes the address.
    EXPECT_EQ(device->getURL("content/rooms.xml"), "content/rooms.xml");
    EXPECT_EQ(device->getURL("mobile/x.png", true), "https://store.test/bingo/mobile/x.png");
    EXPECT_EQ(device->getURLVersioned("content/rooms.xml", true),
              "https://store.test/bingo/config/google/3.4/content/rooms.xml");
    // The local form puts the version folder under content/ and then appends the whole path, so
    // content/ appears twice.
    EXPECT_EQ(device->getURLVersioned("content/rooms.xml"), "content/config/google/3.4/content/rooms.xml");

    ContentBuild web;
    web.pageUrl = "https://apps.example/bingo";
    auto page = make(web);
    EXPECT_EQ(page->getURL("mobile/x.png"), "https://store.test/bingo/mobile/x.png");
    // The third argument swaps the store's https for http.
    EXPECT_EQ(page->getURL("mobile/x.png", false, true), "http://store.test/bingo/mobile/x.png"); // page is http

    ContentBuild localPage;
    // A page opened from a file reads its content by relative path, as a device does, and does not
    // ask the store.
    localPage.pageUrl = "file:///home/game/index.html";
    EXPECT_EQ(make(localPage)->getURL("content/a.xml"), "content/a.xml");

    ContentBuild early;
    // With no store there is nothing to build the address from, so the call throws and does not
    // hand back a relative path.
    EXPECT_THROW(make(early, false)->getURL("content/a.xml"), std::logic_error);
}

TEST_F(FilesFixture, PortalCdnAddresses) {
    ContentBuild portal;
    portal.useAkamai = true;
    std::string version = "12";
    // The lambda refers to the local variable and is asked again for each address, so changing
    // version below changes the next result.
    portal.filesVersion = [&version] { return version; };
    auto f = make(portal, false);
    EXPECT_EQ(f->getURL("content/game.xml"), "http://cdn.portal.invalid/flash/bingo/3.4/content/game.xml?v=12");
    // A version of 0 counts as no version, and the clock value 1234 takes its place.
    version = "0";
    EXPECT_EQ(f->getURL("content/game.xml"), "http://cdn.portal.invalid/flash/bingo/3.4/content/game.xml?v=1234");
    EXPECT_EQ(f->getOGURL("a.png"), "http://cdn.portal.invalid/flash/bingo/3.4/a.png?v=1234");

    // Bases that arrive after the CDN was made replace the whole base; a
    // second element changes nothing.
    auto doc = rt::XmlDocument::parseOrThrow("<filesManagerUrls><sslUrl></sslUrl><url>http://p2/</url></filesManagerUrls>");
    f->setCdnPaths(doc->root());
    EXPECT_EQ(f->getURL("a.png"), "http://p2/3.4/a.png?v=1234");
    auto second = rt::XmlDocument::parseOrThrow("<filesManagerUrls><url>http://p3/</url></filesManagerUrls>");
    f->setCdnPaths(second->root());
    EXPECT_EQ(f->getURL("a.png"), "http://p2/3.4/a.png?v=1234");
}

TEST_F(FilesFixture, AFreshPortalUrlFollowsTheEpochClockOfTheLoop) {
    ContentBuild portal;
    portal.useAkamai = true;
    // Built directly and not through make, which would pass the fixed clock; this manager uses its
    // default time source.
    FilesManager f(portal, content::ContentSettings{}, batches);
    const std::string before = f.getURL("a.png");
    // The loop does not advance between the two clock reads, so both give the same millisecond.
    EXPECT_EQ(before, "http://cdn.portal.invalid/flash/bingo/3.4/a.png?v=" + std::to_string(rt::EpochClock::nowMs()));
    loop.advanceMs(5);
    EXPECT_NE(f.getURL("a.png"), before);
}

TEST_F(FilesFixture, PortalBasesGivenBeforeTheFirstUrlGetTheFlavourFolder) {
    ContentBuild portal;
    portal.useAkamai = true;
    auto f = make(portal, false);
    auto doc = rt::XmlDocument::parseOrThrow("<filesManagerUrls><url>http://early</url></filesManagerUrls>");
    f->setCdnPaths(doc->root());
    EXPECT_EQ(f->getURL("a.png"), "http://early/flash/bingo/3.4/a.png?v=1234");
}

TEST_F(FilesFixture, XmlAddressesGoThroughTheXmlCache) {
    rt::FakeHttpClient http(loop);
    content::RetryingDownloads downloads(loop, http);
    rt::AppStorage storage(std::string(BINGO_TEST_OUTPUT_DIR) + "/content-files-xml");
    content::XmlCacheManager cache(downloads, storage);
    cache.deleteXmls();
    auto device = make(android());
    device->setXmlCache(&cache);
    const std::string url = "https://store.test/bingo/content/news.xml";
    http.respond(url, 200, "<news/>");
    // The first call returns the remote address and starts the fetch into the cache; once the loop
    // has run, the same call gives the file on disk.
    EXPECT_EQ(device->getURL("content/news.xml", true), url);
    loop.advanceMs(100);
    EXPECT_EQ(device->getURL("content/news.xml", true).rfind("file://", 0), 0u);
    // A local path stays local, although the cache now holds the remote file of the same name.
    EXPECT_EQ(device->getURL("content/news.xml"), "content/news.xml");
    // Versioned paths never consult the cache.
    EXPECT_EQ(device->getURLVersioned("content/news.xml", true).rfind("https://", 0), 0u);
}

TEST_F(FilesFixture, LibraryRequestsPerDevice) {
    struct Case {
        const char* what;
        bool ipad, retina, iphone5;
        // Tells which device-specific copies of the library exist. A device whose copy is missing
        // falls back to swf/ui: the retina tablet with only the first flag set does so, and a
        // plain phone takes swf/ui even with all three set.
        FilesManager::LibraryVariants variants;
        const char* source;
    } cases[] = {
        {"retina tablet", true, true, false, {true, false, true}, "swf/ui_Ipad/library.xml"},
        {"retina tablet without its variant", true, true, false, {true, false, false}, "swf/ui/library.xml"},
        {"tablet", true, false, false, {true, false, true}, "swf/ui_Ipad_Sd/library.xml"},
        {"tall phone", false, false, true, {false, true, false}, "swf/ui_Iphone5/library.xml"},
        {"phone", false, false, false, {true, true, true}, "swf/ui/library.xml"},
    };
    for (const auto& c : cases) {
        ContentBuild b = android();
        b.isIpad = c.ipad;
        b.forceRetina = c.retina;
        b.isIphone5 = c.iphone5;
        EXPECT_EQ(make(b)->getLibraryLoader("content", "ui", c.variants).source, c.source) << c.what;
    }
    ContentBuild web;
    EXPECT_EQ(make(web)->getLibraryLoader("content", "ui", {}).source, "https://store.test/bingo/content/ui/library.xml");

    auto device = make(android());
    // With true the address is kept as given; with false, as in the table below, a library address
    // is turned into its copy under swf/.
    EXPECT_EQ(device->librarySource("https://cdn/x/rooms/room_7/library.xml", true), "https://cdn/x/rooms/room_7/library.xml");
    // Only a path that ends in library.xml is rewritten, whatever its letter case. The folder
    // before it keeps its spelling and the query is carried over, so .../Room_7/LIBRARY.XML?v=3
    // becomes swf/Room_7/library.xml?v=3. In the last row library.xml is a folder, so the address
    // is left alone.
    const struct {
        const char* url;
        const char* source;
    } rewrites[] = {
        {"https://cdn/x/rooms/room_7/library.xml", "swf/room_7/library.xml"},
        {"https://cdn/x/rooms/room_7/library.xml?v=1767225600", "swf/room_7/library.xml?v=1767225600"},
        {"https://cdn/x/rooms/Room_7/LIBRARY.XML?v=3", "swf/Room_7/library.xml?v=3"},
        {"https://cdn/x/pic.png", "https://cdn/x/pic.png"},
        {"https://cdn/x/library.xml/pic.png", "https://cdn/x/library.xml/pic.png"},
    };
    for (const auto& r : rewrites) EXPECT_EQ(device->librarySource(r.url, false), r.source) << r.url;
}

TEST_F(FilesFixture, LibraryClassesAreFoundUnderTheirPrefixedNames) {
    transport.serve("lib/library.xml", R"(<library name="lib">
        <shape name="Plain"><fill color="#000000"/><rect x="0" y="0" width="2" height="2"/><endFill/></shape>
        <shape name="bingoAsset.Door"><fill color="#000000"/><rect x="0" y="0" width="2" height="2"/><endFill/></shape>
      </library>)");
    rt::LoadRequest request;
    request.name = "lib";
    request.source = "lib/library.xml";
    request.kind = rt::LoadKind::Library;
    auto& queue = batches.makeLoader({}, {}, {request});
    auto item = queue.item("lib");
    loop.advanceMs(100);
    ASSERT_TRUE(item->loaded()) << item->error();
    EXPECT_EQ(content::libraryClassName(*item, "Plain"), "Plain");
    // The result is the name under which the library really holds the class, so a caller can ask
    // with the short name and use what comes back. If neither form exists the result is empty.
    EXPECT_EQ(content::libraryClassName(*item, "Door"), "bingoAsset.Door");
    EXPECT_EQ(content::libraryClassName(*item, "Missing"), "");
}

// --- batches -------------------------------------------------------------

rt::LoadRequest text(const std::string& name) {
    rt::LoadRequest r;
    r.name = name;
    // The source follows from the name, so tests script the transport with src/ plus the item's
    // name.
    r.source = "src/" + name;
    r.kind = rt::LoadKind::Text;
    return r;
}

TEST_F(FilesFixture, FailedItemMovesToTheEndAndTheBatchResumesEvery16Seconds) {
    transport.serve("src/a", "A");
    // Replies for one source are used in turn: the first fetch of src/b fails and the second gives
    // B.
    transport.fail("src/b", "down");
    transport.serve("src/b", "B");
    transport.serve("src/c", "C");
    int completes = 0;
    std::vector<std::string> errors;
    auto& queue = batches.makeLoader({"", 1, false},
                                     {[&] { ++completes; }, {}, [&](const rt::LoadItem& i) { errors.push_back(i.name()); }},
                                     {text("a"), text("b"), text("c")});
    loop.advanceMs(50);
    EXPECT_EQ(errors, (std::vector<std::string>{"b"}));
    EXPECT_TRUE(queue.paused());
    // b now stands behind c, so its failure does not hold up c; the fetch order at the end, a, b,
    // c, b, shows this.
    EXPECT_EQ(queue.items().back()->name(), "b");
    EXPECT_EQ(completes, 0);
    // This brings the clock to 15950 ms, just short of the 16 s resume. The next step brings it to
    // 16150 ms, just past it.
    loop.advanceMs(15900);
    EXPECT_EQ(completes, 0);
    loop.advanceMs(200);
    EXPECT_EQ(completes, 1);
    // Once no failed item is left to retry, the timer stops.
    EXPECT_FALSE(batches.resumeTimerRunning());
    EXPECT_EQ(transport.fetched(), (std::vector<std::string>{"src/a", "src/b", "src/c", "src/b"}));
}

TEST_F(FilesFixture, ALoneItemIsRetriedWithoutReordering) {
    transport.fail("src/only", "down");
    transport.serve("src/only", "X");
    bool done = false;
    batches.makeLoader({}, {[&] { done = true; }, {}, {}}, {text("only")});
    // 16100 ms spans a single resume, which is enough to reach the second scripted reply.
    loop.advanceMs(16100);
    EXPECT_TRUE(done);
    EXPECT_EQ(transport.fetchCount("src/only"), 2u);
}

TEST_F(FilesFixture, AnOlderBatchWithAFailureIsResumedToo) {
    transport.fail("src/old", "down");
    transport.serve("src/old", "O");
    transport.stall("src/new");
    bool oldDone = false;
    batches.makeLoader({}, {[&] { oldDone = true; }, {}, {}}, {text("old")});
    // The newer batch never finishes, because its source stalls. The older one can complete only
    // if the timer looks beyond the latest batch.
    batches.makeLoader({}, {}, {text("new")});
    loop.advanceMs(16100);
    EXPECT_TRUE(oldDone);
}

TEST_F(FilesFixture, ARerunNamedBatchReplacesTheOldOne) {
    transport.stall("src/a");
    transport.serve("src/b", "B");
    int first = 0, second = 0;
    batches.makeLoader({"named", 6, false}, {[&] { ++first; }, {}, {}}, {text("a")});
    // Reusing the name discards the running batch, so the reply for src/a, released afterwards, no
    // longer reaches the first callback.
    batches.makeLoader({"named", 6, false}, {[&] { ++second; }, {}, {}}, {text("b")});
    transport.release("src/a", "A");
    loop.advanceMs(100);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(FilesFixture, CompleteCallbackFailureIsContained) {
    transport.serve("src/a", "A");
    double lastProgress = 0;
    batches.makeLoader({}, {[] { throw std::runtime_error("caller bug"); }, [&](double p) { lastProgress = p; }, {}},
                       {text("a")});
    // An exception from the caller's complete callback must not escape into the loop, where it
    // would stop the work of others. The batch still reports full progress and is no longer the
    // current one.
    EXPECT_NO_THROW(loop.advanceMs(100));
    EXPECT_DOUBLE_EQ(lastProgress, 1.0);
    EXPECT_EQ(batches.current(), nullptr);
}

} // namespace
