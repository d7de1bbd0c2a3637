#include <gtest/gtest.h>

#include <filesystem>

#include "content/AssetsCacheManager.h"
#include "content/FileSaver.h"
#include "content/ImageCacheManager.h"
#include "content/XmlCacheManager.h"
#include "runtime/data/Crypto.h"
#include "runtime/http/FakeHttpClient.h"
#include "runtime/store/LocalStores.h"

namespace {

using content::AssetsCacheManager;

// Members stand in dependency order: downloads is built from loop and http, and assets from
// downloads and storage. Destruction runs the other way, so assets goes first and loop outlives
// them all.
struct CacheFixture : ::testing::Test {
    std::filesystem::path root = std::filesystem::path(BINGO_TEST_OUTPUT_DIR) / "content-caches";
    rt::Loop loop{true};
    rt::FakeHttpClient http{loop};
    content::RetryingDownloads downloads{loop, http};
    std::unique_ptr<rt::AppStorage> storage;
    std::unique_ptr<AssetsCacheManager> assets;

    void SetUp() override {
        // The output folder outlives a run and several tests share one address, so it is emptied
        // before the storage opens on it. A leftover file would make an address look cached before
        // its download.
        std::filesystem::remove_all(root);
        storage = std::make_unique<rt::AppStorage>(root / "storage");
        assets = std::make_unique<AssetsCacheManager>(downloads, *storage);
    }
};

TEST_F(CacheFixture, AssetIsServedFromDiskOnceFetched) {
    const std::string url = "https://cdn/bingo/mobile/bg.jpg";
    http.respond(url, 200, "JPEG");
    std::vector<std::string> done;
    // The first call returns the remote address and starts the download. The callback later
    // receives the second argument, the relative path, and not the address.
    EXPECT_EQ(assets->getAssetByURL(url, "mobile/bg.jpg", [&](const std::string& p) { done.push_back(p); }), url);
    loop.advanceMs(100);
    EXPECT_EQ(done, (std::vector<std::string>{"mobile/bg.jpg"}));
    std::string file = assets->getAssetByURL(url, "mobile/bg.jpg");
    // The cached name is the MD5 hex of the whole address, without an extension.
    EXPECT_EQ(file, "file://" + (root / "storage" / "cachedassets" / rt::md5Hex(url)).string());
    EXPECT_EQ(http.requestCount(url), 1u);
    // Another version query is another file.
    EXPECT_FALSE(assets->isCached(url + "?v=2"));
}

TEST_F(CacheFixture, TwoRequestsBeforeEitherEndsCallBackOnce) {
    const std::string url = "https://cdn/a.png";
    http.respond(url, 200, "A", 5);
    int first = 0, second = 0;
    assets->getAssetByURL(url, "a.png", [&](const std::string&) { ++first; });
    // Nothing is on disk yet, so this call starts a second request. Its callback displaces the
    // first one and runs once, although two downloads finish.
    assets->getAssetByURL(url, "a.png", [&](const std::string&) { ++second; });
    loop.advanceMs(100);
    EXPECT_EQ(http.requestCount(url), 2u);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(CacheFixture, ATamperedDownloadIsRefusedAndRetriedWithBackOff) {
    const std::string url = "https://cdn/a.png";
    std::string good = "GOOD";
    http.respond(url, 200, "EVIL");
    bool done = false;
    // The expected hash belongs to GOOD while the server answers EVIL, so the body is refused,
    // nothing is stored and the download is retried like a failed one.
    assets->getAssetByURL(url, "a.png", [&](const std::string&) { done = true; }, rt::sha256Hex(good));
    loop.advanceMs(100);
    EXPECT_FALSE(done);
    EXPECT_FALSE(assets->isCached(url));
    EXPECT_EQ(http.requestCount(url), 1u);
    loop.advanceMs(1000); // first retry after 1 s
    EXPECT_EQ(http.requestCount(url), 2u);
    loop.advanceMs(1500); // the next waits 2 s
    EXPECT_EQ(http.requestCount(url), 2u);
    http.respond(url, 200, good); // queued behind the bad reply, which answers once more
    // The clock stands at 2600 ms here and ends at 7600 ms. That leaves room for the third request
    // near 3000 ms, which is still refused, and for a fourth that stores GOOD.
    loop.advanceMs(5000);
    EXPECT_TRUE(done);
    // checkHash takes either kind of digest, SHA-256 or MD5 in hex, and compares it with the
    // stored bytes.
    EXPECT_TRUE(assets->checkHash(url, rt::sha256Hex(good)));
    EXPECT_TRUE(assets->checkHash(url, rt::md5Hex(good)));
    EXPECT_FALSE(assets->checkHash(url, rt::md5Hex(std::string("other"))));
    EXPECT_TRUE(assets->checkHash("https://cdn/missing", ""));
    EXPECT_FALSE(assets->checkHash("https://cdn/missing", rt::md5Hex(good)));
}

TEST_F(CacheFixture, ADeadAddressIsAbandonedAfterTheCap) {
    const std::string url = "https://cdn/dead.png";
    http.fail(url, "Couldn't connect to server");
    assets->getAssetByURL(url, "dead.png");
    loop.advanceMs(10 * 60 * 1000);
    // maxAttempts counts the first request too. With running() at zero the address is dropped and
    // not left waiting for another try.
    EXPECT_EQ(http.requestCount(url), static_cast<std::size_t>(content::RetryPolicy{}.maxAttempts));
    EXPECT_EQ(downloads.running(), 0u);
}

TEST_F(CacheFixture, ARunningDownloadKeepsItsCallbackWhenTheCallbackIsRemoved) {
    const std::string url = "https://cdn/a.png";
    http.respond(url, 200, "A");
    std::string called;
    assets->getAssetByURL(url, "a.png", [&](const std::string& path) { called = path; });
    // The callback is removed before the loop has delivered the reply, so it can still run only
    // because the started download holds on to it.
    assets->removeCallback();
    loop.advanceMs(100);
    EXPECT_EQ(called, "a.png") << "the download still running when the rooms took over reports its file";
    EXPECT_TRUE(assets->isCached(url));
}

TEST_F(CacheFixture, XmlCacheWipeRuleAndCallbacksPerAddress) {
    rt::LocalStores stores(root / "stores");
    auto& guest = stores.store("guest");
    content::XmlCacheManager xml(downloads, *storage);
    (void)storage->writeText("cachedxml/old", "<x/>");

    xml.init(guest); // first start after installation: kept
    EXPECT_TRUE(storage->exists("cachedxml/old"));
    // The flag in the guest store tells the first start from later ones: init sets it to 1 when it
    // is missing, and finding it set makes the next init empty the folder.
    EXPECT_EQ(guest.get("clearXml"), 1);
    xml.init(guest); // every later start empties the folder
    EXPECT_FALSE(storage->exists("cachedxml/old"));
    EXPECT_EQ(guest.get("clearXml"), 1);

    // The first address answers later than the second, so the replies come in the reverse order of
    // the requests and each document must still reach its own callback.
    http.respond("https://cdn/a.xml", 200, "<a/>", 10);
    http.respond("https://cdn/b.xml", 200, "<b/>", 1);
    std::string gotA, gotB;
    xml.getXmlByURL("https://cdn/a.xml", [&](rt::XmlDocumentPtr d) { gotA = d->root().name(); });
    xml.getXmlByURL("https://cdn/b.xml", [&](rt::XmlDocumentPtr d) { gotB = d->root().name(); });
    loop.advanceMs(100);
    EXPECT_EQ(gotA, "a");
    EXPECT_EQ(gotB, "b");
    EXPECT_EQ(xml.getXmlByURL("https://cdn/a.xml").rfind("file://", 0), 0u);
    // The third argument bypasses the copy on disk: the remote address comes back and a second
    // request goes out.
    EXPECT_EQ(xml.getXmlByURL("https://cdn/a.xml", {}, true), "https://cdn/a.xml");
    loop.advanceMs(100);
    EXPECT_EQ(http.requestCount("https://cdn/a.xml"), 2u);
}

TEST_F(CacheFixture, ImageCacheWipesAfterThirtyDays) {
    content::ImageCacheManager images(downloads, *storage);
    content::MemorySaveAttributes save;
    const std::int64_t day = 86400, wiped = 1'699'920'000;
    save.set("imageChache", {{"saveTime", wiped}});
    // Times are in seconds. An age of exactly 30 days, 30 * 86400 = 2592000, is still kept, while
    // 31 days, 2678400, is wiped.
    struct Case {
        std::int64_t today;
        bool wipes;
    } cases[] = {{wiped + 29 * day, false}, {wiped + 30 * day, false}, {wiped + 31 * day, true}};
    for (const auto& c : cases) {
        (void)storage->writeText("cachedimages/pic", "P");
        // The time is set again for each case, because a wipe replaces it with the day passed to
        // init.
        save.set("imageChache", {{"saveTime", wiped}});
        images.init(save, c.today);
        EXPECT_EQ(!storage->exists("cachedimages/pic"), c.wipes) << c.today - wiped;
        // Without a wipe the stored time stays as it was, so the age keeps counting from the last
        // wipe and not from the last start.
        EXPECT_EQ(save.get("imageChache")["saveTime"], c.wipes ? c.today : wiped);
    }
    content::MemorySaveAttributes fresh;
    images.init(fresh, wiped);
    EXPECT_EQ(fresh.get("imageChache")["saveTime"], wiped);

    // A stored time out of any range reads as never wiped.
    for (const nlohmann::json& damaged : {nlohmann::json(1e300), nlohmann::json(-1e300), nlohmann::json("soon")}) {
        (void)storage->writeText("cachedimages/pic", "P");
        // 1e300 does not fit a 64-bit integer, so it must be range-checked before conversion, and
        // a string is no number at all. In each case the folder is emptied and the time given to
        // init is stored.
        save.set("imageChache", {{"saveTime", damaged}});
        images.init(save, wiped);
        EXPECT_FALSE(storage->exists("cachedimages/pic")) << damaged.dump();
        EXPECT_EQ(save.get("imageChache")["saveTime"], wiped) << damaged.dump();
    }
}

TEST_F(CacheFixture, FriendFilesReadBackInOrder) {
    content::FileSaver saver(*storage);
    std::vector<nlohmann::json> three = {{{"id", "1"}}, {{"id", "2"}, {"n", 5}}, {{"nested", {{"a", true}}}}};
    ASSERT_TRUE(saver.writeFileVector("friends", three));
    EXPECT_EQ(*saver.readFileVector("friends"), three);
    ASSERT_TRUE(saver.writeFileVector("none", {}));
    EXPECT_TRUE(saver.readFileVector("none")->empty());
    // A missing file gives no value, unlike the list written with no records, which reads back as
    // an empty vector.
    EXPECT_FALSE(saver.readFileVector("missing").has_value());
    (void)storage->writeText("cachedfriends/bad.data", std::string("\0\0\0\x09{", 5));
    // The prefix announces 9 bytes and only one follows, so the read gives no value instead of a
    // partial list.
    EXPECT_FALSE(saver.readFileVector("bad").has_value());
    // A record nested 100,000 deep would overflow the stack at its first copy.
    const std::string deep = std::string(100'000, '[') + std::string(100'000, ']');
    std::string framed;
    // Writes the length as four bytes, highest first: 200000 is 0x00030d40, so the prefix is 00 03
    // 0d 40.
    for (int shift = 24; shift >= 0; shift -= 8) framed += static_cast<char>((deep.size() >> shift) & 0xff);
    (void)storage->writeText("cachedfriends/deep.data", framed + deep);
    EXPECT_FALSE(saver.readFileVector("deep").has_value());
}

} // namespace
