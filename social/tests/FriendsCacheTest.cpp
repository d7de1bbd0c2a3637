/*
 * Covers two ways of keeping friend lists between runs: FriendsCache, which merges into a local
 * store per player, and the cache files, which FriendLists writes after a team announcement and
 * reads at the next start. Each test works in a folder emptied beforehand, and a second object
 * over the same folder or stores plays the part of the later run. Bad or absent data has to read
 * as an empty list, so that a start never fails on it.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "runtime/store/LocalStores.h"
#include "service/SaveValues.h"
#include "social/FriendCacheFiles.h"
#include "social/FriendsCache.h"

namespace social {
namespace {

// Removes what an earlier test run left behind, since a leftover cache would change the merge
// results and the counts. The name must be unique per test, because the folder is wiped on each
// call.
std::filesystem::path folder(const char* name) {
    auto f = std::filesystem::path(BINGO_TEST_OUTPUT_DIR) / "friends-cache" / name;
    std::filesystem::remove_all(f);
    return f;
}

svc::Friend record(const std::string& uid, std::int64_t xp) {
    return svc::Friend("fb" + uid, svc::toDbObject({{"data", {{"xp", xp}}}}));
}

TEST(FriendsCache, MergesAddNewEntriesAndReplaceCachedRecords) {
    rt::LocalStores stores(folder("merge"));
    FriendsCache cache(stores, "1001", true);
    cache.saveFriends({{"1", "Ann", true, false, true}, {"2", "Bob", false, false, true}});
    // Uid 2 is cached already and keeps its old name, while 3, 4 and 5 are added: 2 + 3 = 5
    // entries.
    cache.saveFriends({{"2", "Bob Renamed", true, false, true}, {"3", "Cid", false, false, true},
                       {"4", "Dee", false, false, true}, {"5", "Eve", false, false, true}});
    const auto friends = cache.getFriends();
    ASSERT_EQ(friends.size(), 5u) << "two cached and three new";
    EXPECT_EQ(friends.back().uid, "2") << "read last stored first";
    EXPECT_EQ(friends.back().name, "Bob") << "a cached entry is never updated";
    cache.saveIOFriends({record("1", 10), record("2", 20)});
    // Team records behave differently from the social list: a known uid is overwritten, here 10 xp
    // by 99, and a record missing from the new list, uid 2, stays cached.
    cache.saveIOFriends({record("1", 99)});
    const auto team = cache.getIOFriends();
    ASSERT_EQ(team.size(), 2u);
    EXPECT_EQ(team.back().uid(), "2");
    EXPECT_EQ(team.back().xp(), 20);
    EXPECT_EQ(team.front().uid(), "1");
    EXPECT_EQ(team.front().xp(), 99) << "replaced in place";
}

// A device run's team announcement writes both files; the next run's lists
// come back from them in the same order, records and all.
TEST(FriendCacheFiles, TheListsComeBackAtTheNextStartAsTheyWereWritten) {
    const auto root = folder("files");
    {
        svc::FriendLists lists;
        lists.fbFriends = {{"1", "Ann", true, false, true}, {"2", "Bob", false, true, true}};
        lists.friends = {record("1", 10)};
        // Passing the caches makes the announcement write both lists. The enclosing block then
        // destroys this FriendLists, so what is read below can come only from disk.
        lists.doPlayerIOFriendsLoaded(true, friendCacheFiles(rt::AppStorage(root)));
    }
    EXPECT_TRUE(std::filesystem::exists(root / "cachedfriends" / "friends.data"));
    svc::FriendLists next;
    bool announced = false;
    rt::Lifetime life;
    // The listener is added before the fill because the announcement is expected by the time
    // fillFromCaches returns.
    next.localFriendsDispatcher.addListener(svc::LOCAL_FRIENDS_LOADED, life, [&] { announced = true; });
    next.fillFromCaches(friendCacheFiles(rt::AppStorage(root)));
    EXPECT_TRUE(announced);
    ASSERT_EQ(next.fbFriends.size(), 2u);
    EXPECT_EQ(next.fbFriends[0].uid, "1");
    EXPECT_TRUE(next.fbFriends[0].installed);
    EXPECT_EQ(next.fbFriends[1].name, "Bob");
    EXPECT_TRUE(next.fbFriends[1].invited);
    ASSERT_EQ(next.friends.size(), 1u);
    EXPECT_EQ(next.friends[0].uid(), "1");
    EXPECT_EQ(next.friends[0].xp(), 10);
}

TEST(FriendCacheFiles, MissingOrDamagedFilesReadAsEmptyLists) {
    const auto root = folder("files-damaged");
    const svc::FriendCaches caches = friendCacheFiles(rt::AppStorage(root));
    EXPECT_TRUE(caches.readFriends()->empty()) << "a first start has no files";
    rt::AppStorage(root).write("cachedfriends/friendsplayerio.data", rt::Bytes{0, 0, 0, 9, '{'});
    EXPECT_TRUE(caches.readRecords()->empty());
    svc::FriendLists lists;
    lists.friends = {record("7", 1)};
    lists.fillFromCaches(caches);
    // The damaged file yields no records, and an empty result does not replace the list, so the
    // record of uid 7 survives the fill.
    EXPECT_EQ(lists.friends.size(), 1u) << "what the list held stays";
}

TEST(FriendsCache, OffItReadsNothingAndWritesNothing) {
    rt::LocalStores stores(folder("off"));
    FriendsCache off(stores, "1001", false);
    off.saveFriends({{"1", "Ann", true, false, true}});
    off.saveIOFriends({record("1", 10)});
    EXPECT_TRUE(off.getFriends().empty());
    // A cache that is on, over the same stores and player, would reveal anything the disabled one
    // had written.
    FriendsCache on(stores, "1001", true);
    EXPECT_TRUE(on.getFriends().empty()) << "nothing was written";
    EXPECT_TRUE(on.getIOFriends().empty());
}

TEST(FriendsCache, ADamagedValueReadsAsEmptyAndEachPlayerHasAStoreOfItsOwn) {
    rt::LocalStores stores(folder("damaged"));
    // Plants a string where the cache expects a list, under the same store name the cache will
    // use.
    stores.store(FriendsCache::storeName("1001")).set("currentFriends", "not a list");
    FriendsCache cache(stores, "1001", true);
    EXPECT_TRUE(cache.getFriends().empty());
    cache.saveFriends({{"1", "Ann", true, false, true}});
    EXPECT_EQ(cache.getFriends().size(), 1u) << "the next merge writes a fresh value";
    // Characters unfit for a file name become an underscore and their hex code: '.' gives _2E and
    // '/' gives _2F, so a uid cannot lead out of the folder.
    EXPECT_EQ(FriendsCache::storeName("../x"), "friends_2E_2E_2Fx");
    EXPECT_TRUE(FriendsCache(stores, "1002", true).getFriends().empty());
}

} // namespace
} // namespace social
