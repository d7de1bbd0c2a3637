/*
 * Checks the parts of a login that deal with completion, permission prompts and friends, without a
 * service or network. The friend tests share one model: FriendLists keeps the social friends and,
 * apart from them, the records of those who have the app, and its dispatchers announce when a
 * source has filled them. Pages reach the lists through GetFriendsFB and the loop, records through
 * a scripted database client, and cached copies through callbacks. Answers are held back or
 * delivered out of step to show what survives a second read.
 */
#include <gtest/gtest.h>

#include "runtime/core/Loop.h"
#include "runtime/store/LocalStores.h"
#include "service/FriendLists.h"
#include "service/GetFriendsFB.h"
#include "service/PermsRule.h"
#include "service/Subtasks.h"
#include "ServiceTestFolder.h"

namespace svc {
namespace {

TEST(LoginCompletion, EachKindOfPlayerWaitsForItsOwnSubtasks) {
    const struct {
        const char* what;
        CompletionRule rule;
        std::vector<std::uint32_t> steps; // the mask is complete only after the last
    } cases[] = {
        {"web social: connect, token, requests, time", {false, false, false},
         {SUBTASK_2A_CONNECT, SUBTASK_2B_APP_TOKEN, SUBTASK_2D_TIMESTAMP, SUBTASK_2C_APP_REQUESTS}},
        {"device guest whose time comes after its connection", {true, false, false},
         {SUBTASK_2A_CONNECT, SUBTASK_2D_TIMESTAMP}},
        // The profile request marks its two bits before the connection's, as the login runs it.
        {"device social without the friend list read", {true, false, false},
         {SUBTASK_2D_TIMESTAMP, SUBTASK_2E_USER_DATA, SUBTASK_2F_USER_PROFILE, SUBTASK_2A_CONNECT,
          SUBTASK_2B_APP_TOKEN, SUBTASK_2C_APP_REQUESTS}},
        {"device social with the friend list read", {true, true, false},
         {SUBTASK_2D_TIMESTAMP, SUBTASK_2E_USER_DATA, SUBTASK_2F_USER_PROFILE, SUBTASK_2A_CONNECT,
          SUBTASK_2B_APP_TOKEN, SUBTASK_2C_APP_REQUESTS, SUBTASK_2G_FRIEND_IDS, SUBTASK_2H_FRIEND_PROFILES}},
    };
    // Completion is tested before each step as well as after the last, so a rule that is satisfied
    // too early fails at that step. Order matters for devices: timestamp and connection alone
    // complete a guest, so a social login needs its user-data and profile bits set before the
    // connection bit, or it would pass for a finished guest.
    for (const auto& c : cases) {
        SubtaskMask mask;
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            EXPECT_FALSE(loginComplete(mask, c.rule)) << c.what << " before step " << i;
            mask.update(c.steps[i]);
        }
        EXPECT_TRUE(loginComplete(mask, c.rule)) << c.what;
    }
    // The same two bits complete the device guest in the table. The third flag of the rule is what
    // holds this one back.
    SubtaskMask guest;
    guest.update(SUBTASK_2A_CONNECT);
    guest.update(SUBTASK_2D_TIMESTAMP);
    EXPECT_FALSE(loginComplete(guest, {true, false, true})) << "not while a guest moves to the social network";
    SubtaskMask failed;
    failed.update(SUBTASK_2A_CONNECT, false);
    EXPECT_EQ(failed.completed, 0u);
    EXPECT_EQ(failed.failed, SUBTASK_2A_CONNECT);
    // The third argument lets a failed step count as completed. The earlier failure of 2A lacks
    // it, so completed holds the 2C bit alone.
    failed.update(SUBTASK_2C_APP_REQUESTS, false, true);
    EXPECT_EQ(failed.completed, SUBTASK_2C_APP_REQUESTS) << "proceed on failure";
    EXPECT_EQ(SUBTASK_COUNT_MB_FB_FRIENDS, 8);
    EXPECT_EQ(SUBTASK_COUNT_GUEST, 2);
}

struct PermissionAsks : ::testing::Test {
    testing::FreshFolder folder{"svc_perms"};
    rt::LocalStores stores{folder.path};
    rt::LocalStore& fbData = stores.store("FBdata");

    // Asks n times against the same store. The count lives there and not in the switches, so
    // consecutive calls to this helper continue one another.
    std::vector<bool> reads(const BootstrapSwitches& s, int n, bool device = false, const std::string& model = "") {
        std::vector<bool> out;
        for (int i = 0; i < n; ++i) out.push_back(shouldAskForPerms(fbData, s, device, model));
        return out;
    }
};

TEST_F(PermissionAsks, TheCountReachingTheIntervalAsks) {
    BootstrapSwitches s;
    s.askedForPermsInterval = 3;
    s.askForPermsOnlyOnce = true;
    // With interval 3 the counts 1 and 2 stay silent and 3 asks. Counts 4 and 5 are past the
    // interval, which asks again just when the once-only switch is off.
    EXPECT_EQ(reads(s, 5), (std::vector<bool>{false, false, true, false, false}));
    // Without this reset the second series would start from the stored count, above the interval,
    // and ask on its first read.
    fbData.set("askedForPermsCount", 0);
    s.askForPermsOnlyOnce = false;
    EXPECT_EQ(reads(s, 5), (std::vector<bool>{false, false, true, true, true}));
    EXPECT_EQ(fbData.get("askedForPermsCount"), 5);
}

TEST_F(PermissionAsks, ALowMemoryDeviceIsNeverAskedAndNeverCounted) {
    BootstrapSwitches s;
    s.askedForPermsInterval = 1;
    s.lowMemoryDevices = {"iPhone3", "iPod4"};
    s.lowMemoryDevicesPowerUpsArray = {"iPhone4"};
    // The listed entry is looked for inside the longer model text: "iPhone3" matches "iPhone OS 6
    // iPhone3,1".
    EXPECT_EQ(reads(s, 3, true, "iPhone OS 6 iPhone3,1"), (std::vector<bool>{false, false, false}));
    EXPECT_FALSE(fbData.has("askedForPermsCount"));
    EXPECT_EQ(reads(s, 1, true, "iPhone OS 7 iPhone4,1"), (std::vector<bool>{true}))
        << "a power-up-only entry still gets the prompt";
    // The three low-memory reads left no count and the iPhone4 read made it 1, so this read
    // reaches 2. It still asks because the once-only switch was not set.
    EXPECT_EQ(reads(s, 1, false, "iPhone3"), (std::vector<bool>{true})) << "the model test is for devices";
}

// Builds one graph answer. The installed field is left out when false, so the reader has to treat
// a missing field as not installed, and an empty list gives an empty data array, which ends the
// paging.
nlohmann::json page(std::initializer_list<std::tuple<const char*, const char*, bool>> friends) {
    nlohmann::json data = nlohmann::json::array();
    for (const auto& [id, name, installed] : friends) {
        nlohmann::json e{{"id", id}, {"name", name}};
        if (installed) e["installed"] = true;
        data.push_back(e);
    }
    return {{"data", data}};
}

TEST(FriendRead, ARereadKeepsWhatStayingFriendsCarryAndDropsThoseWhoLeft) {
    rt::Loop loop(true);
    FriendLists lists;
    rt::Lifetime listener;
    int loaded = 0;
    lists.fbFriendsDispatcher.addListener(FB_FRIENDS_LOADED, listener, [&] { ++loaded; });

    // The graph answers from a table of pages per offset.
    std::map<int, nlohmann::json> pages;
    int requests = 0;
    GraphRequest graph = [&](const std::string& path, const nlohmann::json& params,
                             std::function<void(nlohmann::json)> done) {
        EXPECT_EQ(path, "/7/friends");
        EXPECT_EQ(params["fields"], "id,name,installed");
        ++requests;
        const int offset = params["offset"];
        // Returning without calling done plays a request that gets no answer, which leaves the
        // reader waiting for its timer.
        if (!pages.count(offset)) return; // no answer: asked again later
        // The answer is posted and not called directly, so it arrives in a later loop step as a
        // network answer would. The page is copied into the callback, which keeps a later change
        // of the table from altering an answer under way.
        loop.post([done, p = pages[offset]] { done(p); });
    };
    GetFriendsFB reader(loop, graph, lists, true, {}, {});
    reader.setUid("7");
    // Offsets advance by 50 whatever a page holds: two friends at 0 are followed by a request for
    // 50, not for 2. The empty page at 100 ends the read.
    pages[0] = page({{"1", "Zed", true}, {"2", "Amy", false}});
    pages[50] = page({{"3", "Bea", true}});
    pages[100] = page({});
    reader.startCallFriends();
    loop.advanceFrames(5);
    ASSERT_EQ(loaded, 1);
    ASSERT_EQ(lists.fbFriends.size(), 3u);
    // The social list is sorted by name across pages: Amy, Bea, Zed, although Zed came first.
    EXPECT_EQ(lists.fbFriends[0].name, "Amy");
    EXPECT_EQ(lists.fbFriends[2].name, "Zed");
    // Amy has no app, so she is in the social list but gets no record.
    ASSERT_EQ(lists.friends.size(), 2u);
    lists.friends[1].object().getObject("data")->set("xp", 900); // data the session room wrote

    // Bea left, Zed removed the app.
    pages = {{0, page({{"1", "Zed", false}, {"2", "Amy", false}})}, {50, page({})}};
    reader.startCallFriends();
    loop.advanceFrames(5);
    EXPECT_EQ(loaded, 2);
    ASSERT_EQ(lists.fbFriends.size(), 2u);
    EXPECT_TRUE(lists.fbFriends[1].installed) << "a read never makes installed false";
    EXPECT_TRUE(lists.friends.empty()) << "but the record goes with the app";

    // Offset 50 is missing, so the read stays open after its first page and does not announce a
    // load.
    pages = {{0, page({{"3", "Bea", true}})}};
    const int before = requests;
    reader.startCallFriends();
    loop.advanceFrames(3);
    EXPECT_EQ(loaded, 2) << "the next page has not answered";
    loop.advanceMs(16000);
    EXPECT_GT(requests, before + 1) << "a missing page is asked again after 16 s";
}

// The session room's answer for the friends held when it was asked may land
// while the list is being read again: the read ends with it, not with the
// copy it took of the record when the page came in, and on a device the
// new xp orders the list.
TEST(FriendRead, AnAnswerThatLandsWhileTheListIsReadStaysWithItsRecord) {
    rt::Loop loop(true);
    FriendLists lists;
    std::map<int, nlohmann::json> pages;
    GraphRequest graph = [&](const std::string&, const nlohmann::json& params, std::function<void(nlohmann::json)> done) {
        const int offset = params["offset"];
        if (!pages.count(offset)) return;
        loop.post([done, p = pages[offset]] { done(p); });
    };
    GetFriendsFB reader(loop, graph, lists, true, {}, {});
    reader.setUid("7");
    pages = {{0, page({{"1", "Zed", true}, {"3", "Bea", true}})}, {50, page({})}};
    reader.startCallFriends();
    loop.advanceFrames(5);
    ASSERT_EQ(lists.friends.size(), 2u);

    // Leaving out offset 50 halts the second read after its first page, which opens the gap in
    // which the record is changed below.
    pages = {{0, page({{"1", "Zed", true}, {"3", "Bea", true}})}};
    reader.startCallFriends();
    loop.advanceFrames(5);
    ASSERT_TRUE(lists.friends.size() == 2u && lists.friends[1].uid() == "3");
    // The pointer leads into the record held by the list, so the values are written in place while
    // the read is still open. A reader that put back its earlier copy at the end would lose them.
    gs::DbObject* data = lists.friends[1].object().getObject("data");
    ASSERT_NE(data, nullptr);
    data->set("xp", 900);
    gs::DbObject bonus;
    bonus.set("w_1699833600", 7922);
    data->set("bonus", bonus);

    // The page has to be in the table before the clock moves, because the repeated request at 16 s
    // looks it up then.
    pages[50] = page({});
    loop.advanceMs(16000);
    ASSERT_EQ(lists.friends.size(), 2u);
    // Zed came first in both pages and was first before the change. Bea's 900 xp moves her ahead
    // when the read finishes.
    EXPECT_EQ(lists.friends[0].uid(), "3") << "the most xp first, as the answer told it";
    EXPECT_EQ(lists.friends[0].xp(), 900);
    EXPECT_EQ(lists.friends[0].weeklyBingos("w_1699833600"), 3);
}

TEST(FriendRead, TheFriendsCompletionRunsAndAnnouncesEveryTime) {
    FriendLists lists;
    rt::Lifetime listener;
    int announced = 0, written = 0;
    lists.playerIOFriendsDispatcher.addListener(PLAYERIO_FRIENDS_LOADED, listener, [&] { ++announced; });
    FriendCaches caches;
    caches.write = [&](const std::vector<FbFriend>&, const std::vector<Friend>&) { ++written; };
    lists.doPlayerIOFriendsLoaded(true, caches);
    // The repeat is deliberate: the completion has no once-only guard, so both the announcement
    // and the cache write happen again.
    lists.doPlayerIOFriendsLoaded(true, caches);
    EXPECT_EQ(announced, 2);
    EXPECT_EQ(written, 2);
    EXPECT_TRUE(lists.m_canInitTeamBoard);
    {
        // This listener's lifetime ends with the block. It adds 100 so that a stray call could not
        // be mistaken for a normal one: the count would be 103 instead of 3.
        rt::Lifetime gone;
        lists.playerIOFriendsDispatcher.addListener(PLAYERIO_FRIENDS_LOADED, gone, [&] { announced += 100; });
    }
    lists.doPlayerIOFriendsLoaded(false, caches);
    EXPECT_EQ(announced, 3) << "a listener whose owner is gone hears nothing";
    EXPECT_EQ(written, 2) << "the web keeps no cache files";
}

TEST(FriendRead, ThePortavaPagesFriendsFillBothLists) {
    FriendLists lists;
    // Both users become social friends, but just the one with is_app_user true gets a record.
    lists.readPortavaFriends(R"({"users":[{"uid":"p1","name":"Kim Lee","is_app_user":true,"pic_square":"http://p/1.png"},
                                          {"uid":"p2","name":"Max","is_app_user":false}]})");
    ASSERT_EQ(lists.fbFriends.size(), 2u);
    ASSERT_EQ(lists.friends.size(), 1u);
    EXPECT_EQ(lists.friends[0].name(), "Kim Lee");
    EXPECT_EQ(lists.friends[0].object().getString("key"), "p1");
    // The text breaks off inside the array, so parsing fails. The lists from the first call must
    // be left as they were.
    lists.readPortavaFriends("{\"users\": [");
    EXPECT_EQ(lists.fbFriends.size(), 2u) << "a damaged list adds nothing and keeps what was read";
}

} // namespace
} // namespace svc

#include "ScriptedClient.h"

namespace svc {
namespace {

TEST(FriendReadAgain, TheLatestCallbackWinsAndAFriendOutsideTheListIsNotAdded) {
    FriendLists lists;
    lists.friends.push_back(Friend::made("5", "Ann Lee"));
    testing::DatabaseClient client;
    std::vector<std::string> calls;
    lists.callPlayerIOData(client, "5", [&] { calls.push_back("first"); }, {});
    // Both calls send a load, but a single callback is kept for the friend and the second replaces
    // the first.
    lists.callPlayerIOData(client, "5", [&] { calls.push_back("second"); }, {});
    ASSERT_EQ(client.db.loads.size(), 2u);
    EXPECT_EQ(client.db.loads[0].table, "PlayerObjects");
    EXPECT_EQ(client.db.loads[0].key, "fb5");

    gs::DbObject data;
    data.set("xp", 1200); // no userInfo.name in the stored object
    gs::DbObject props;
    props.set("data", data);
    // The first answer runs the kept callback and uses it up, so the answer to the second load
    // updates the record without calling anything.
    client.db.loads[0].done(std::make_shared<gs::DatabaseObject>("PlayerObjects", "fb5", "1", props));
    client.db.loads[1].done(std::make_shared<gs::DatabaseObject>("PlayerObjects", "fb5", "1", props));
    EXPECT_EQ(calls, (std::vector<std::string>{"second"})) << "called once, at the first answer";
    ASSERT_EQ(lists.friends.size(), 1u);
    EXPECT_EQ(lists.friends[0].xp(), 1200);
    // The list held "Ann Lee", and the new object brings no name of its own, so the part before
    // the space is carried over.
    EXPECT_EQ(lists.friends[0].name(), "Ann") << "the old record's first name is kept";

    lists.callPlayerIOData(client, "9", {}, {});
    // The answer is valid, but uid 9 has no entry in the list. An answer replaces an existing
    // friend and does not create one.
    client.db.loads[2].done(std::make_shared<gs::DatabaseObject>("PlayerObjects", "fb9", "1", props));
    EXPECT_EQ(lists.friends.size(), 1u);

    bool failed = false;
    lists.callPlayerIOData(client, "5", [&] { calls.push_back("late"); }, [&](const gs::Error&) { failed = true; });
    // A failure goes to the error callback alone: "late" is not called, so calls still holds just
    // "second".
    client.db.loads[3].failed({gs::ErrorCode::ObjectNotFound, "gone"});
    EXPECT_TRUE(failed);
    EXPECT_EQ(calls.size(), 1u) << "the pending callback stays after a failure";
}

} // namespace
} // namespace svc

namespace svc {
namespace {

TEST(FriendCache, FillsBothListsAndMarksThemUsable) {
    FriendLists lists;
    rt::Lifetime listener;
    int local = 0;
    lists.localFriendsDispatcher.addListener(LOCAL_FRIENDS_LOADED, listener, [&] { ++local; });
    // Its read callbacks are unset. Filling must cope with that and still set the completed flag
    // and announce, or whoever waits for local friends on a first start would wait for good.
    FriendCaches none; // a first start: no cache files
    lists.fillFromCaches(none);
    EXPECT_TRUE(lists.fbFriends.empty());
    EXPECT_TRUE(lists.playerIOFriendsCompleted);
    EXPECT_EQ(local, 1);

    FriendCaches caches;
    caches.readFriends = [] { return std::optional<std::vector<FbFriend>>({{"1", "Amy", true, false, true}}); };
    // Records come from their own cache callback and are not derived from the social friends, so
    // both callbacks are needed to fill the two lists.
    caches.readRecords = [] { return std::optional<std::vector<Friend>>({Friend::made("1", "Amy")}); };
    lists.fillFromCaches(caches);
    ASSERT_EQ(lists.fbFriends.size(), 1u);
    ASSERT_EQ(lists.friends.size(), 1u);
    EXPECT_EQ(lists.friends[0].key(), "fb1");
    EXPECT_EQ(local, 2);
}

} // namespace
} // namespace svc
