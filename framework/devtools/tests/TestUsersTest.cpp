/*
 * Checks the commands that make, list and delete test users against a fake graph that answers only
 * when a test tells it to. A test calls a command, inspects the stored path and parameters, then
 * runs done() with JSON of its choice and reads the trace window or the captured debug output. The
 * commands and their last window are static, so the fixture sets them up and shuts them down
 * around each test.
 */
#include <gtest/gtest.h>

#include "framework/dev/BuildFlags.h"
#include "framework/devtools/TestUsers.h"
#include "runtime/core/DebugOut.h"
#include "runtime/core/Loop.h"
#include "runtime/display/Stage.h"

namespace {

using nlohmann::json;

// Records each call; replies are sent by the test.
class FakeGraph : public fw::GraphApi {
public:
    struct Call { std::string path; json params; Reply done; };
    void call(const std::string& path, Reply done, const json& params) override {
        // The reply is kept and not run, so a test can answer late, out of order or not at all.
        calls.push_back({path, params, std::move(done)});
    }
    std::vector<Call> calls;
};

class TestUsersTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_wasDev = fw::BuildFlags::current().isDev;
        // The commands refuse to work outside developer builds; the old flag is put back in
        // TearDown because it is shared by the whole process.
        fw::BuildFlags::current().isDev = true;
        m_sink = rt::setDebugSink([this](std::string_view l) { m_debug.emplace_back(l); });
        fw::TestUsers::setup(m_graph, *m_stage, {"app9", "tok"});
    }
    void TearDown() override {
        // Comes first, while the graph and stage given to setup are still alive.
        fw::TestUsers::shutdown();
        fw::BuildFlags::current().isDev = m_wasDev;
        // The sink installed in SetUp captures this fixture, so it must be replaced before the
        // fixture is destroyed.
        rt::setDebugSink(m_sink);
    }
    std::string windowText() const { return fw::TestUsers::lastWindow()->text(); }

    rt::Loop m_loop{true};
    std::shared_ptr<rt::Stage> m_stage = rt::make<rt::Stage>(m_loop);
    FakeGraph m_graph;
    bool m_wasDev = false;
    std::vector<std::string> m_debug;
    rt::DebugSink m_sink;
};

TEST_F(TestUsersTest, MakeSendsEveryRequestAtOnceAndListsRepliesAsTheyCome) {
    fw::TestUsers::makeUsers(3);
    ASSERT_EQ(m_graph.calls.size(), 3u);
    const auto& first = m_graph.calls[0];
    EXPECT_EQ(first.path, "/app9/accounts/test-users");
    EXPECT_EQ(first.params["method"], "post");
    EXPECT_EQ(first.params["installed"], true);
    EXPECT_EQ(first.params["locale"], "en_US");
    EXPECT_EQ(first.params["access_token"], "tok");
    EXPECT_EQ(first.params["permissions"], fw::TestUsers::kPermissions);
    auto window = fw::TestUsers::lastWindow();
    EXPECT_EQ(window->window()->title(), "Make 3 Test Users");
    EXPECT_EQ(window->window()->x(), 50);

    // The third request is answered first and its line comes first in the window: lines follow the
    // order of replies, not of requests.
    m_graph.calls[2].done(json{{"id", "u2"}, {"login_url", "https://x/2"}});
    m_graph.calls[0].done(json{{"error", {{"message", "limit"}}}});
    EXPECT_EQ(windowText().substr(0, 32), "\nid: u2 - login_url: https://x/2");
    EXPECT_NE(windowText().find("[error] -> "), std::string::npos);
    EXPECT_NE(windowText().find("[message] -> limit"), std::string::npos);
}

TEST_F(TestUsersTest, MakeZeroOpensTheWindowAndSendsNothing) {
    fw::TestUsers::makeUsers(0);
    EXPECT_TRUE(m_graph.calls.empty());
    ASSERT_TRUE(fw::TestUsers::lastWindow());
    EXPECT_TRUE(fw::TestUsers::lastWindow()->window()->stage());
}

TEST_F(TestUsersTest, ListShowsEachUserAndTheCount) {
    fw::TestUsers::listUsers();
    ASSERT_EQ(m_graph.calls.size(), 1u);
    // The extra parentheses keep the macro from splitting its arguments at the commas inside the
    // braces.
    EXPECT_EQ(m_graph.calls[0].params, (json{{"limit", 1000}, {"access_token", "tok"}}));
    m_graph.calls[0].done(json{{"data", json::array({{{"id", "a"}, {"login_url", "la"}}, {{"id", "b"}, {"login_url", "lb"}}})}});
    EXPECT_EQ(windowText(), "\nid: a - login_url: la\nid: b - login_url: lb\n--> 2 test users.");

    fw::TestUsers::listUsers();
    m_graph.calls[1].done(json{{"data", json::array()}});
    // The second listing shows no line of the first, so lastWindow() is a fresh window for each
    // listing.
    EXPECT_EQ(windowText(), "\n--> 0 test users.");
}

TEST_F(TestUsersTest, DeleteAllDeletesWhatTheListGave) {
    fw::TestUsers::deleteAllUsers();
    ASSERT_EQ(m_graph.calls.size(), 1u);
    // Deleting opens no window; it first asks for the list, and the two delete requests go out
    // when that reply arrives.
    EXPECT_FALSE(fw::TestUsers::lastWindow());
    m_graph.calls[0].done(json{{"data", json::array({{{"id", "a"}}, {{"id", "b"}}})}});
    ASSERT_EQ(m_graph.calls.size(), 3u);
    EXPECT_EQ(m_graph.calls[1].path, "/a");
    EXPECT_EQ(m_graph.calls[2].path, "/b");
    EXPECT_EQ(m_graph.calls[2].params, (json{{"method", "delete"}, {"access_token", "tok"}}));

    fw::TestUsers::deleteAllUsers();
    m_graph.calls[3].done(json{{"error", "denied"}});
    // An error in place of the list stops the work: the fourth call is the list request itself,
    // and no delete follows.
    EXPECT_EQ(m_graph.calls.size(), 4u);
    EXPECT_EQ(m_debug.back(), "[error] -> denied\n");
}

TEST_F(TestUsersTest, RefusesWithoutTokenOrOutsideDeveloperBuilds) {
    // With an empty token setup falls back to the environment variable, which is cleared here so
    // that the machine's own settings cannot matter.
    fw::TestUsers::setup(m_graph, *m_stage, {"app9", ""});
    ::unsetenv("BINGO_SOCIAL_APP_TOKEN");
    fw::TestUsers::makeUsers(5);
    EXPECT_TRUE(m_graph.calls.empty());

    ::setenv("BINGO_SOCIAL_APP_TOKEN", "fromEnv", 1);
    fw::TestUsers::setup(m_graph, *m_stage, {"app9", ""});
    ::unsetenv("BINGO_SOCIAL_APP_TOKEN");
    // The variable is already gone, yet the token is used, so it was read during setup and not at
    // the call.
    fw::TestUsers::listUsers();
    ASSERT_EQ(m_graph.calls.size(), 1u);
    EXPECT_EQ(m_graph.calls[0].params["access_token"], "fromEnv");

    // The flag changes after setup and still takes effect, so it is tested at each command.
    fw::BuildFlags::current().isDev = false;
    fw::TestUsers::listUsers();
    EXPECT_EQ(m_graph.calls.size(), 1u);
}

TEST_F(TestUsersTest, TraceWindowClosesByItsButton) {
    fw::TraceWindow window(*m_stage, "T");
    window.appendNewLineText("one");
    window.appendText(" two");
    EXPECT_EQ(window.text(), "\none two");
    ASSERT_TRUE(window.window()->closeButton());
    window.window()->closeButton()->dispatchEvent(rt::MouseEvent::CLICK, true);
    // Closing takes the window off the stage, while the TraceWindow object still holds it and can
    // be asked.
    EXPECT_FALSE(window.window()->stage());
}

} // namespace
