/*
 * Drives the pending-request list with a scripted graph and a loop whose time the test advances by
 * hand. Constructing AppRequests already sends the first list call, so a test hands over a list by
 * answering that recorded call. Lookups by type then work on the list held in memory, and a
 * deletion shows up as one more call recorded by the graph.
 */
#include <gtest/gtest.h>

#include "SocialWorld.h"
#include "runtime/core/Loop.h"
#include "social/AppRequests.h"

namespace social {
namespace {

using testing::request;

TEST(AppRequests, PollsEverySixteenSecondsUntilTheFirstAnswer) {
    rt::Loop loop(true);
    testing::ScriptedGraph graph;
    int constructed = 0;
    AppRequests requests(loop, graph.fn(), [&] { ++constructed; });
    ASSERT_EQ(graph.of("/me/apprequests/").size(), 1u);
    EXPECT_FALSE(requests.getFirstRequestByType("gift")) << "nothing before the first answer";
    graph.calls[0].answer(nullptr); // a null answer is ignored
    loop.advanceMs(16000);
    ASSERT_EQ(graph.of("/me/apprequests/").size(), 2u);
    graph.calls[1].answer({{"data", {request("1_9", "5", "t|gift|coins|x|3.4")}}});
    EXPECT_EQ(constructed, 1);
    // 48 s is three more intervals of 16 s, so a count still at 2 means the polling has ended, not
    // that the next poll is yet to come due.
    loop.advanceMs(48000);
    EXPECT_EQ(graph.of("/me/apprequests/").size(), 2u) << "polling stopped";
    graph.calls[0].answer({{"data", nlohmann::json::array()}});
    EXPECT_EQ(constructed, 1) << "the construction callback runs once";
}

TEST(AppRequests, RequestsAreTakenByTheirTypeWordInListOrder) {
    rt::Loop loop(true);
    testing::ScriptedGraph graph;
    AppRequests requests(loop, graph.fn());
    // The type is the second field of the bar form and the word before the mark in "gift!tickets",
    // so both 1_9 and 4_9 count as gifts.
    graph.calls[0].answer({{"data",
                            {request("1_9", "5", "t|gift|coins|x|3.4"), request("2_9", "5", "t|help|power_ups|y"),
                             nlohmann::json{{"id", "3_9"}}, request("4_9", "6", "gift!tickets")}}});
    for (int i = 0; i < 2; ++i) {
        auto kept = requests.getFirstRequestByType("gift", false);
        ASSERT_TRUE(kept);
        EXPECT_EQ((*kept)["id"], "1_9") << "without remove the request stays listed";
    }
    EXPECT_EQ(graph.of("/1_9").size(), 0u) << "nor is it deleted";
    auto taken = requests.takeFirstRequestByType("gift");
    ASSERT_TRUE(taken);
    EXPECT_EQ((*taken)["id"], "1_9");
    EXPECT_EQ(graph.of("/1_9").size(), 0u) << "taken out: left to the caller to delete";
    // Without a second argument the lookup removes: it returns 4_9, drops it from the list and
    // sends its DELETE.
    EXPECT_EQ((*requests.getFirstRequestByType("gift"))["id"], "4_9");
    ASSERT_EQ(graph.of("/1_9").size(), 0u);
    ASSERT_EQ(graph.of("/4_9").size(), 1u);
    EXPECT_EQ(graph.of("/4_9")[0].params["method"], "DELETE");
    EXPECT_FALSE(requests.getFirstRequestByType("gift")) << "a request without data never matches";
    EXPECT_EQ((*requests.getFirstRequestByType("help"))["id"], "2_9");
}

TEST(AppRequests, ADeletePathIsPercentEncoded) {
    rt::Loop loop(true);
    testing::ScriptedGraph graph;
    AppRequests requests(loop, graph.fn());
    // Left unencoded, the slashes would split the id into segments of a different path.
    requests.deleteAppRequest("1/../me");
    EXPECT_EQ(graph.of("/1%2F..%2Fme").size(), 1u);
}

} // namespace
} // namespace social
