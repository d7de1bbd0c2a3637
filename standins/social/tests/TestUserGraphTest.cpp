// The developer tool for test users, talking to the social-network stand-in.
#include <gtest/gtest.h>

#include "framework/devtools/TestUsers.h"
#include "runtime/core/Loop.h"
#include "runtime/display/Stage.h"
#include "standins/social/TestUserGraph.h"

namespace {

// SetUp registers the graph with the static TestUsers tool under the same application name and
// token that the graph was built with. TearDown detaches the tool while these members still exist,
// since gtest runs it before the fixture is destroyed.
class TestUserGraphTest : public ::testing::Test {
protected:
    void SetUp() override { fw::TestUsers::setup(graph, *stage, {"app1", "app-token"}); }
    void TearDown() override { fw::TestUsers::shutdown(); }

    std::string windowText() {
        auto window = fw::TestUsers::lastWindow();
        // With no window open this is an empty text, so a search in it finds nothing and the
        // expectation fails instead of dereferencing null.
        return window ? window->text() : std::string();
    }

    // Declaration order matters: the stage is built from the loop and the graph from the network,
    // so each must follow what it uses.
    rt::Loop loop{true};
    std::shared_ptr<rt::Stage> stage = rt::make<rt::Stage>(loop, 960, 640);
    standin::MemorySocialNetwork network;
    standin::TestUserGraph graph{network, "app1", "app-token"};
};

TEST_F(TestUserGraphTest, MakeListAndDeleteThroughTheTool) {
    // An ordinary user stands beside the three test users, to show that the final deletion spares
    // it.
    network.addUser({.id = "42", .name = "Real Player"});
    fw::TestUsers::makeUsers(3);
    loop.advanceFrames(1);
    ASSERT_EQ(network.testUsers(1000).size(), 3u);
    const auto first = network.testUsers(1).front();
    EXPECT_NE(windowText().find("id: " + first.id + " - login_url: " + standin::TestUserGraph::loginUrl(first.id)),
              std::string::npos)
        << windowText();
    EXPECT_TRUE(first.appUser) << "created as installed";

    fw::TestUsers::listUsers();
    loop.advanceFrames(1);
    EXPECT_NE(windowText().find("--> 3 test users."), std::string::npos) << windowText();

    fw::TestUsers::deleteAllUsers();
    loop.advanceFrames(3);
    EXPECT_TRUE(network.testUsers(1000).empty());
    EXPECT_TRUE(network.user("42").has_value()) << "real users are never deleted";
}

TEST_F(TestUserGraphTest, CallsWithoutTheApplicationTokenAreRefused) {
    std::vector<nlohmann::json> replies;
    auto record = [&](const nlohmann::json& r) { replies.push_back(r); };
    // Four refusals follow: a wrong token, no token, the right token used to delete a real user,
    // and the right token for another application's list.
    graph.call("/app1/accounts/test-users", record, {{"method", "post"}, {"access_token", "guess"}});
    graph.call("/app1/accounts/test-users", record, {{"method", "post"}});
    network.addUser({.id = "42", .name = "Real Player"});
    graph.call("/42", record, {{"method", "delete"}, {"access_token", "app-token"}});
    graph.call("/other/accounts/test-users", record, {{"access_token", "app-token"}});
    // Checked before any frame runs, so a reply given inside call() would fail here.
    EXPECT_TRUE(replies.empty()) << "replies come on the loop";
    loop.advanceFrames(1);
    ASSERT_EQ(replies.size(), 4u);
    for (const auto& r : replies) EXPECT_TRUE(r.contains("error")) << r.dump();
    // An error reply alone is not enough: the refused calls must also have created and deleted
    // nothing.
    EXPECT_TRUE(network.testUsers(1000).empty());
    EXPECT_TRUE(network.user("42").has_value());
}

TEST(TestUserGraphLimits, ListHonoursTheLimit) {
    rt::Loop loop(true);
    standin::MemorySocialNetwork network;
    standin::TestUserGraph graph(network, "app1", "t");
    // Five users against a limit of 2 make an ignored limit visible, as the list would then hold
    // 5.
    for (int i = 0; i < 5; ++i) network.createTestUser("u", false);
    nlohmann::json reply;
    graph.call("/app1/accounts/test-users", [&](const nlohmann::json& r) { reply = r; },
               {{"limit", 2}, {"access_token", "t"}});
    loop.advanceFrames(1);
    EXPECT_EQ(reply["data"].size(), 2u);
}

} // namespace
