/*
 * Follows the paged download of friends from the graph into the two lists of FriendLists:
 * fbFriends takes everyone, friends only those who have the game installed. A run asks for one
 * page, merges the answer, asks for the next and ends at a page that is empty or has no data. The
 * tests answer the recorded calls by hand, and the counters pages and ends tell when the reader
 * reported a page or the end of its run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SocialWorld.h"
#include "runtime/core/Loop.h"
#include "service/GetFriendsFB.h"

namespace social {
namespace {

// The installed field is left out, not set to false, for friends who do not play.
nlohmann::json page(std::initializer_list<std::pair<const char*, bool>> friends) {
    nlohmann::json data = nlohmann::json::array();
    for (const auto& [id, installed] : friends) {
        nlohmann::json f = {{"id", id}, {"name", std::string("Name ") + id}};
        if (installed) f["installed"] = true;
        data.push_back(f);
    }
    return {{"data", data}};
}

struct Paging : ::testing::Test {
    Paging() : reader(loop, graph.fn(), lists, false, [this] { ++pages; }, [this] { ++ends; }) { reader.setUid("1001"); }
    rt::Loop loop{true};
    testing::ScriptedGraph graph;
    svc::FriendLists lists;
    int pages = 0, ends = 0;
    // Declared last because members are initialised in declaration order, and the reader is built
    // from the loop, the graph, the lists and the counters' callbacks.
    svc::GetFriendsFB reader;
};

TEST_F(Paging, AnEmptyFirstPageEndsTheRunWithEmptyLists) {
    // A leftover from before the run: an empty answer has to clear it, not leave the old team in
    // place.
    lists.friends.push_back(svc::Friend::made("9", "Old"));
    reader.startCallFriends();
    ASSERT_EQ(graph.calls.size(), 1u);
    EXPECT_EQ(graph.calls[0].path, "/1001/friends");
    EXPECT_EQ(graph.calls[0].params["limit"], 70);
    graph.calls[0].answer(page({}));
    EXPECT_EQ(pages, 1) << "the empty page that ends the list shows its step too";
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(lists.friends.empty());
    EXPECT_TRUE(lists.fbFriends.empty());
}

TEST_F(Paging, ANullAnswerIsAskedAgainAndMergedPagesStay) {
    reader.startCallFriends();
    graph.calls[0].answer(page({{"1", true}, {"2", false}}));
    ASSERT_EQ(graph.calls.size(), 2u);
    // The offset moves on by the page limit of 70, not by the two friends received.
    EXPECT_EQ(graph.calls[1].params["offset"], 70);
    graph.calls[1].answer(nullptr);
    EXPECT_EQ(ends, 0);
    loop.advanceMs(16000);
    ASSERT_EQ(graph.calls.size(), 3u) << "the same page, 16 s later";
    EXPECT_EQ(graph.calls[2].params["offset"], 70);
    EXPECT_EQ(pages, 1) << "a null answer is no page";
    graph.calls[2].answer(page({}));
    EXPECT_EQ(pages, 2);
    EXPECT_EQ(ends, 1);
    ASSERT_EQ(lists.fbFriends.size(), 2u);
    ASSERT_EQ(lists.friends.size(), 1u) << "only the friend who plays is in the team";
    EXPECT_EQ(lists.friends[0].uid(), "1");
}

TEST_F(Paging, TheSocialListIsSortedBy16BitUnits) {
    reader.startCallFriends();
    // By first unit the order is 'Z' 0x5A, 'a' 0x61, then 0xD83D, the high surrogate of U+1F600,
    // then 0xFF21. Comparing whole code points would swap the last two.
    const nlohmann::json data = nlohmann::json::array({{{"id", "1"}, {"name", "\uFF21"}}, {{"id", "2"}, {"name", "\U0001F600"}},
                                                       {{"id", "3"}, {"name", "Zed"}}, {{"id", "4"}, {"name", "amy"}}});
    graph.calls[0].answer({{"data", data}});
    graph.calls[1].answer(page({}));
    ASSERT_EQ(lists.fbFriends.size(), 4u);
    std::vector<std::string> order;
    for (const auto& f : lists.fbFriends) order.push_back(f.uid);
    EXPECT_EQ(order, (std::vector<std::string>{"3", "4", "2", "1"}));
}

TEST_F(Paging, AnswersOfAnEarlierRunAndSecondAnswersAreNotMerged) {
    reader.startCallFriends();
    // Starting again makes the first call stale: its late answer must neither merge friend 7 nor
    // count as a page.
    reader.startCallFriends(); // a second run while the first waits
    ASSERT_EQ(graph.calls.size(), 2u);
    graph.calls[0].answer(page({{"7", true}}));
    EXPECT_EQ(pages, 0) << "the first run's answer is dropped";
    graph.calls[1].answer(page({{"1", true}}));
    graph.calls[1].answer(page({{"2", true}})); // the same page answered twice
    // Three calls in all: the repeated answer neither requested another page nor merged friend 2.
    ASSERT_EQ(graph.calls.size(), 3u);
    graph.calls[2].answer({{"error", {{"message", "no data"}}}}); // an answer without data ends the run
    EXPECT_EQ(ends, 1);
    ASSERT_EQ(lists.friends.size(), 1u);
    EXPECT_EQ(lists.friends[0].uid(), "1");
}

} // namespace
} // namespace social
