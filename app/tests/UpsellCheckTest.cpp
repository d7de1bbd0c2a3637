/*
 * Drives the lobby's upsell check through a set of replaceable steps whose effects land in plain
 * fields, so a test sets some flags, makes one call and compares the log. The first tests cover
 * the start-up paths: a first-time player, the copy of the profile into the private record, and a
 * connected guest whose popup waits for a clear lobby. The later ones feed answers about likes
 * straight into the check and look at which step each one led to. Popup retries run on the world's
 * loop, which the test moves forward itself.
 */
#include <gtest/gtest.h>

#include "app/lobby/UpsellCheck.h"
#include "runtime/core/Loop.h"

namespace {

using bingo::UpsellCheck;
using nlohmann::json;

// The steps capture this, so a world must stay where it was built; a copy would still write into
// the first one. Its defaults describe a connected player with a clear lobby and nothing pending,
// and each test changes only what its case needs.
struct UpsellWorld {
    UpsellWorld() {
        // Makes a step that just logs its word. It keeps the pointer, not a copy of the text, so
        // pass string literals only.
        auto note = [this](const char* what) { return [this, what] { log.push_back(what); }; };
        s.upsellDone = [this] { return upsellDone; };
        s.setUpsellDone = [this] { upsellDone = true; };
        s.isFirstTime = [this] { return firstTime; };
        s.clearFirstTime = [this] { firstTime = false; };
        s.markNeedsExporting = note("export");
        s.save = note("save");
        s.profileReady = [] { return true; };
        s.profile = [this] { return profile; };
        s.readPrivateUserInfo = [this] { return privateInfo; };
        // Replaces the whole record and counts the write, so a test can tell an unchanged record
        // from one rewritten with equal values.
        s.writePrivateUserInfo = [this](const json& info) { privateInfo = info, ++privateWrites; };
        s.consumeRequests = note("requests");
        s.likeRewarded = [] { return false; };
        s.requestLikes = note("likes");
        s.fbConnected = [this] { return fb; };
        s.disposeLobbySounds = note("disposeSounds");
        s.hideLoading = note("hide");
        s.mergePending = [this] { return merge; };
        s.markMergeDone = [this] { merge = false; };
        s.clearGuestUpsell = note("clearUpsell");
        s.lobbyClear = [this] { return clear; };
        s.openUpsellPopup = [this] { log.push_back("popup"); return true; };
        s.addSavingIcon = note("savingIcon");
    }
    rt::Loop loop{true};
    bingo::UpsellSteps s;
    std::vector<std::string> log;
    json profile = {{"name", "Ana"}, {"email", "a@x"}, {"location_name", "Lima"}, {"location_id", "9"},
                    {"gender", "F"}, {"birthday", "01/02/1990"}};
    json privateInfo = json::object();
    int privateWrites = 0;
    bool upsellDone = false, firstTime = false, fb = true, merge = false, clear = true;
};

// The exact log matters: "export" alone means that no requests, likes or save followed for this
// player.
TEST(UpsellCheck, AFirstTimePlayerGetsTheProfileCopyAndTheExportMarkButNoContinuation) {
    UpsellWorld w;
    w.firstTime = true;
    UpsellCheck(w.loop, w.s).checkInfoUpsell();
    EXPECT_EQ(w.log, std::vector<std::string>{"export"});
    EXPECT_EQ(w.privateInfo, w.profile) << "the personal fields go to the private record";
    EXPECT_TRUE(w.upsellDone);
    EXPECT_FALSE(w.firstTime);
}

// The private record starts empty, so the first copy is a change and the second, with equal
// values, is not: two calls, one write.
TEST(UpsellCheck, TheProfileCopyWritesOnlyWhatChangedAndAnEmptiedValueOverwrites) {
    UpsellWorld w;
    UpsellCheck check(w.loop, w.s);
    EXPECT_TRUE(check.saveUserInfo());
    EXPECT_FALSE(check.saveUserInfo()) << "equal values leave the record untouched";
    EXPECT_EQ(w.privateWrites, 1);
    w.profile["email"] = "";
    EXPECT_TRUE(check.saveUserInfo());
    EXPECT_EQ(w.privateInfo["email"], "");
    // The name is changed too, so there is something to copy; a false result can then only come
    // from the profile not being ready.
    w.s.profileReady = [] { return false; };
    w.profile["name"] = "Bea";
    EXPECT_FALSE(UpsellCheck(w.loop, w.s).saveUserInfo()) << "nothing while the name is still loading";
}

// With the upsell already done and a merge pending, the check takes the short way: the steps below
// run in this order during the call itself, and only the popup is left to the loop.
TEST(UpsellCheck, ADeviceGuestWhoConnectedGetsThePopupOnceTheLobbyIsClear) {
    UpsellWorld w;
    w.upsellDone = true;
    w.merge = true;
    w.clear = false;
    UpsellCheck check(w.loop, w.s);
    check.checkInfoUpsell();
    EXPECT_EQ(w.log, (std::vector<std::string>{"requests", "disposeSounds", "hide", "export", "save", "clearUpsell",
                                               "savingIcon"}));
    w.loop.advanceMs(3500);
    EXPECT_EQ(std::count(w.log.begin(), w.log.end(), "popup"), 0);
    w.clear = true;
    // 3500 ms pass with the lobby not clear, then 1000 more with it clear. Five tries are counted
    // over those 4500 ms, the fruitless ones included, and the popup opens once.
    w.loop.advanceMs(1000);
    EXPECT_EQ(std::count(w.log.begin(), w.log.end(), "popup"), 1);
    EXPECT_EQ(check.popupTries(), 5);
    EXPECT_FALSE(w.merge);
    EXPECT_EQ(w.privateWrites, 0) << "the short way copies nothing";
}

} // namespace

namespace {

// The likes answer arrives page by page; the game's page may be on any.
struct LikeCase {
    const char* name;
    std::vector<json> pages;
    std::vector<std::string> expected; // what the answers led to, in order
};

class LikeAnswers : public ::testing::TestWithParam<LikeCase> {};

// The next-page step only notes "next" and fetches nothing; the loop below hands over each page
// itself. The result is thus the check's decision for each page, in order.
TEST_P(LikeAnswers, RewardOnceOnAnyPageOrAskForALikeAfterTheLastOne) {
    const auto& c = GetParam();
    UpsellWorld w;
    w.s.likePageId = "9001";
    size_t page = 0;
    std::vector<std::string> got;
    // Both contains calls come before the lookups, because reading a missing key of a const json
    // is undefined. They also give false for answers that are not objects.
    w.s.hasNextPage = [](const json& a) { return a.contains("paging") && a["paging"].contains("next"); };
    w.s.requestNextPage = [&](const json&) { got.push_back("next"); };
    w.s.grantLikeReward = [&] { got.push_back("reward"); };
    w.s.showLikeUs = [&] { got.push_back("showLikeUs"); };
    UpsellCheck check(w.loop, w.s);
    for (; page < c.pages.size(); ++page) check.onSuccessLike(c.pages[page]);
    EXPECT_EQ(got, c.expected);
}

const json kNext = {{"next", "/me/likes?after=1"}};

// In "onTheFirstPage" id 5 does not match and 9001 does, so the reward comes without a "next",
// although a further page exists. In "notLiked" page one leads to "next" and the empty last page
// to "showLikeUs".
INSTANTIATE_TEST_SUITE_P(
    UpsellCheck, LikeAnswers,
    ::testing::Values(
        LikeCase{"onTheFirstPage", {{{"data", {{{"id", "5"}}, {{"id", "9001"}}}}, {"paging", kNext}}}, {"reward"}},
        LikeCase{"onTheSecondPage",
                 {{{"data", {{{"id", "5"}}}}, {"paging", kNext}}, {{"data", {{{"id", "9001"}}}}}},
                 {"next", "reward"}},
        LikeCase{"notLiked", {{{"data", {{{"id", "5"}}}}, {"paging", kNext}}, {{"data", json::array()}}},
                 {"next", "showLikeUs"}},
        // No data: nothing changes, the next start asks again.
        LikeCase{"noData", {json::object(), json(nullptr), {{"data", "x"}}}, {}},
        // A numeric id is not the page's text id; odd entries are skipped.
        LikeCase{"oddEntries", {{{"data", {json(3), {{"id", 9001}}, {{"name", "x"}}}}}}, {"showLikeUs"}}),
    [](const auto& param) { return std::string(param.param.name); });

// The page id is not set here, unlike in the test above, so no entry may count as a like of the
// game's page.
TEST(UpsellCheck, WithoutAPageIdNoLikeEverEarnsTheReward) {
    UpsellWorld w;
    bool rewarded = false;
    w.s.grantLikeReward = [&] { rewarded = true; };
    UpsellCheck check(w.loop, w.s);
    check.onSuccessLike({{"data", {{{"id", ""}}}}});
    EXPECT_FALSE(rewarded);
}

} // namespace
