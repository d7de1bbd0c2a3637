/*
 * Runs the pets' picture cache against a fake transport on a virtual clock and checks what it
 * fetches, in what order, and what it hands out afterwards. A test builds a CacheWorld, registers
 * an answer or a failure for each address, makes a cache from it and starts a load; files arrive
 * only as the loop is advanced. The cache's hooks point back into the world, so the world has to
 * be declared first and outlive the cache. Failed files matter as much as served ones, because the
 * chain must reach its end either way.
 */
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "rooms/pets/PKCache.h"
#include "runtime/core/Loop.h"
#include "runtime/display/Bitmap.h"
#include "runtime/loader/FakeLoadTransport.h"

namespace {

using rooms::pets::PKCache;
using rooms::pets::PKCacheItem;

constexpr const char* kPicture = R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"><rect width="4" height="4"/></svg>)";

// Used both to register answers and as the cache's resolver, so the two agree on each address:
// "a.png" is "cdn/a.png" on both sides.
std::string source(const std::string& path) { return "cdn/" + path; }

struct CacheWorld {
    rt::Loop loop{true};
    rt::FakeLoadTransport transport{loop};
    std::vector<PKCacheItem> items = {{"pet_0_1", "collection/pet_0_1.png"}, {"pet_0_2", "collection/pet_0_2.png"}};
    std::vector<std::string> logged;

    PKCache make(bool mobile) {
        rooms::pets::PKCacheServices s;
        s.transport = &transport;
        s.mobile = mobile;
        s.resolve = source;
        // Reads the list when the cache asks for it, so a test can empty `items` beforehand and
        // the cache sees none.
        s.items = [this] { return items; };
        s.log = [this](const std::string& line) { logged.push_back(line); };
        return PKCache(std::move(s));
    }
    // Every file served, but those given, which fail.
    void serveAll(const std::set<std::string>& failing = {}) {
        for (const auto& key : PKCache::petKeys()) {
            if (failing.count(key)) {
                transport.fail(source(key), "gone");
            } else if (key.ends_with("_walk")) {
                // A walk is a clip library rather than a picture, so it is served from
                // walkLibraryPath(key) and not from the key itself. The key without its folder
                // names both the library and the clip in it.
                const std::string name = key.substr(std::string(PKCache::PET_FOLDER).size());
                transport.serve(source(PKCache::walkLibraryPath(key)),
                                "<library name=\"" + name + "\"><clip name=\"" + name + "\"><frame/></clip></library>");
            } else {
                transport.serve(source(key), kPicture);
            }
        }
        for (const auto& item : items)
            if (failing.count(item.path)) transport.fail(source(item.path), "gone");
            else transport.serve(source(item.path), kPicture);
    }
    void run() {
        // Virtual time, enough for the longest chain here, 38 files one after another.
        loop.advanceMs(4000);
    }
};

TEST(PKCache, DevicesLoadTheTwelvePetsThenTheItemPicturesOneFileAtATime) {
    CacheWorld w;
    w.serveAll();
    PKCache cache = w.make(true);
    cache.cacheStuff();
    EXPECT_FALSE(cache.isFinished());
    w.run();
    ASSERT_TRUE(cache.isFinished());
    const std::vector<std::string> keys = PKCache::petKeys();
    // Twelve pets with three files each: idle picture, sad picture and walk. The two items then
    // make 38 requests, the first of them at index 36.
    ASSERT_EQ(keys.size(), 36u);
    EXPECT_EQ(keys.front(), "mobile/pets/kitten1_ingame.png");
    EXPECT_EQ(keys[1], "mobile/pets/kitten1_sad.png");
    EXPECT_EQ(keys[2], "mobile/pets/kitten1_walk");
    EXPECT_EQ(keys.back(), "mobile/pets/puppie6_walk");
    ASSERT_EQ(cache.requested().size(), 38u);
    EXPECT_EQ(cache.requested()[36], "pet_0_1") << "the item pictures follow the pets";
    ASSERT_FALSE(w.transport.fetched().empty());
    EXPECT_EQ(w.transport.fetched().front(), source("mobile/pets/kitten1_ingame.png"));
    EXPECT_EQ(w.transport.peakActiveCount(), 1u) << "strictly one after another";
    auto idle = cache.getAsset("mobile/pets/kitten1_ingame.png");
    // getAsset returns the cached object itself, so callers share it; makeAsset is the one that
    // gives each caller its own.
    ASSERT_NE(idle, nullptr);
    EXPECT_EQ(cache.getAsset("mobile/pets/kitten1_ingame.png"), idle) << "the very same object each time";
    EXPECT_NE(cache.getAsset("mobile/pets/puppie6_walk"), nullptr);
    EXPECT_NE(cache.getAsset("pet_0_2"), nullptr);
    EXPECT_EQ(cache.getAsset("pet_9_9"), nullptr);

    // A later visit loads nothing and keeps what is there.
    const std::size_t fetched = w.transport.fetched().size();
    cache.cacheStuff();
    w.run();
    EXPECT_TRUE(cache.isFinished());
    EXPECT_EQ(w.transport.fetched().size(), fetched);
    EXPECT_EQ(cache.getAsset("mobile/pets/kitten1_ingame.png"), idle);
}

TEST(PKCache, TheWebLoadsOnlyTheItemPictures) {
    CacheWorld w;
    // The pet files are served here as well, so their absence from the fetched list shows that the
    // web never asked for them, not that they failed.
    w.serveAll();
    PKCache cache = w.make(false);
    cache.cacheStuff();
    w.run();
    ASSERT_TRUE(cache.isFinished());
    EXPECT_EQ(cache.requested(), (std::vector<std::string>{"pet_0_1", "pet_0_2"}));
    for (const auto& fetched : w.transport.fetched()) EXPECT_EQ(fetched.find("mobile/pets/"), std::string::npos) << fetched;
}

TEST(PKCache, AFileThatFailsIsSkippedAndTheChainStillFinishes) {
    CacheWorld w;
    // One failure in each part of the chain, a pet picture and the first item, each followed by
    // files that must still load.
    w.serveAll({"mobile/pets/kitten2_sad.png", "collection/pet_0_1.png"});
    PKCache cache = w.make(true);
    cache.cacheStuff();
    w.run();
    ASSERT_TRUE(cache.isFinished()) << "the room opens all the same";
    EXPECT_EQ(cache.getAsset("mobile/pets/kitten2_sad.png"), nullptr);
    EXPECT_EQ(cache.getAsset("pet_0_1"), nullptr);
    EXPECT_NE(cache.getAsset("mobile/pets/kitten3_ingame.png"), nullptr) << "the next file came all the same";
    EXPECT_NE(cache.getAsset("pet_0_2"), nullptr);
    // At least one line for each failed file; more are allowed.
    EXPECT_GE(w.logged.size(), 2u);
}

TEST(PKCache, WithNoItemsTheCacheIsDoneRightAfterThePets) {
    CacheWorld w;
    w.items.clear();
    w.serveAll();
    PKCache cache = w.make(true);
    cache.cacheStuff();
    w.run();
    EXPECT_TRUE(cache.isFinished());
    EXPECT_EQ(cache.requested().size(), 36u);

    CacheWorld web;
    web.items.clear();
    // No answers are registered because nothing may be fetched. An empty chain must still report
    // that it is finished, or whoever waits for it would wait for ever.
    PKCache empty = web.make(false);
    empty.cacheStuff();
    web.run();
    EXPECT_TRUE(empty.isFinished()) << "nothing to load on the web";
}

TEST(PKCache, EachPetGetsItsOwnPictureOfTheSharedFile) {
    CacheWorld w;
    w.serveAll();
    PKCache cache = w.make(true);
    cache.cacheStuff();
    w.run();
    auto a = std::dynamic_pointer_cast<rt::Bitmap>(cache.makeAsset("mobile/pets/puppie3_ingame.png"));
    auto b = std::dynamic_pointer_cast<rt::Bitmap>(cache.makeAsset("mobile/pets/puppie3_ingame.png"));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // A display object has one parent, so a shared bitmap could stand on only one card. Each call
    // therefore makes a new bitmap over the same pixels.
    EXPECT_NE(a, b) << "two cards with the same pet each show theirs";
    EXPECT_EQ(a->bitmapData(), b->bitmapData()) << "the pixels are loaded once";
    // Walks follow the same rule, so two pets do not share one clip and its current frame.
    EXPECT_NE(cache.makeAsset("mobile/pets/puppie3_walk"), cache.makeAsset("mobile/pets/puppie3_walk"));
    EXPECT_EQ(cache.makeAsset("mobile/pets/unknown.png"), nullptr);
}

TEST(PKCache, TheVictoryLoadsOnceAndEveryHouseGetsItsOwn) {
    CacheWorld w;
    w.transport.serve(source(PKCache::walkLibraryPath(PKCache::VICTORY_KEY)),
                      "<library name=\"victory\"><sprite name=\"victory\"><child name=\"burst\"><clip><frame/></clip></child></sprite></library>");
    PKCache cache = w.make(true);
    std::vector<std::shared_ptr<rt::DisplayObject>> got;
    auto keep = [&got](std::shared_ptr<rt::DisplayObject> v) { got.push_back(std::move(v)); };
    cache.victory(keep);
    // Asked again while the first load is still to come: both callers wait for the same file,
    // which is why the fetch count below stays at one.
    cache.victory(keep);
    EXPECT_TRUE(got.empty()) << "not loaded yet";
    w.run();
    ASSERT_EQ(got.size(), 2u);
    cache.victory(keep);
    // No run in between: the third answer comes inside the call itself, so a caller must be ready
    // for its callback before victory() returns.
    ASSERT_EQ(got.size(), 3u) << "once loaded, at once";
    EXPECT_NE(got[0], got[1]);
    EXPECT_EQ(w.transport.fetched().size(), 1u);

    CacheWorld broken;
    broken.transport.fail(source(PKCache::walkLibraryPath(PKCache::VICTORY_KEY)), "gone");
    PKCache none = broken.make(true);
    int answers = 0;
    none.victory([&answers](std::shared_ptr<rt::DisplayObject>) { ++answers; });
    broken.run();
    none.victory([&answers](std::shared_ptr<rt::DisplayObject>) { ++answers; });
    broken.run();
    // On failure the callback is not called, not even with null, so nothing that has to happen may
    // depend on it. Asking again after the failure adds no second log line.
    EXPECT_EQ(answers, 0) << "no victory, the arrival goes on without it";
    EXPECT_EQ(broken.logged.size(), 1u);
}

} // namespace
