/*
 * Drives ConsoleCore directly, without a stage, through the calls a key press leads to: show, set
 * the input, submit. The fixture gives a test its own folder on disk with a history store in it,
 * and handlers record what they were called with in m_calls. The tests cover walking and trimming
 * the history, reading it back from the store, and turning a typed line into a handler call. They
 * check the state a line leaves behind as well as the call itself.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "framework/console/ConsoleCore.h"
#include "runtime/store/LocalStores.h"

using fw::ConsoleCore;
using fw::ConsoleHandler;

namespace {

class FwConsoleCoreTest : public ::testing::Test {
protected:
    // Resetting the stores writes them out, so that has to come before the folder is removed. Left
    // to the members' own destruction, the write would come after the removal and could leave
    // files behind.
    ~FwConsoleCoreTest() override {
        m_stores.reset();
        std::filesystem::remove_all(folder());
    }
    // The running test's name is part of the path, so two tests of this fixture don't read each
    // other's history. It relies on a test being in progress, which holds while a fixture is
    // constructed and destroyed.
    static std::filesystem::path folder() {
        return std::filesystem::path(BINGO_TEST_OUTPUT_DIR) / "fw_console" /
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
    }
    // Types a line and presses Enter.
    void enter(ConsoleCore& console, const std::string& line) {
        // A line that was run leaves the console closed, so it is opened again before the next
        // one.
        console.show();
        console.setInput(line);
        console.submit();
    }

    // Clears the folder before opening it as well as after the test, because an aborted run may
    // have left a history there.
    static std::unique_ptr<rt::LocalStores> freshStores() {
        std::filesystem::remove_all(folder());
        return std::make_unique<rt::LocalStores>(folder());
    }

    // Declared before m_console, whose initializer already takes a store from it; members are
    // initialized in declaration order.
    std::unique_ptr<rt::LocalStores> m_stores = freshStores();
    ConsoleCore m_console{m_stores->store("history")};
    std::vector<std::string> m_calls;
};

} // namespace

TEST_F(FwConsoleCoreTest, HistoryNavigation) {
    m_console.show();
    EXPECT_EQ(m_console.getPreviousHistoryCommand(), "");
    EXPECT_EQ(m_console.getNextHistoryCommand(), "");
    for (const char* l : {"A", "B", "C"}) enter(m_console, l);
    // After three entries the walk starts just past the newest line, so the first step back gives
    // "C".
    m_console.show();
    EXPECT_EQ(m_console.getPreviousHistoryCommand(), "C");
    EXPECT_EQ(m_console.getPreviousHistoryCommand(), "B");
    EXPECT_EQ(m_console.getNextHistoryCommand(), "C");
    // This step leaves the newest line, and the one after it doesn't move any further: a single
    // step back is then enough to reach "C" again.
    EXPECT_EQ(m_console.getNextHistoryCommand(), "");
    EXPECT_EQ(m_console.getNextHistoryCommand(), "");
    EXPECT_EQ(m_console.getPreviousHistoryCommand(), "C");
}

TEST_F(FwConsoleCoreTest, HistoryHoldsEachLineOnceAndAtMost25) {
    for (const char* l : {"a", "b", "c", "a"}) enter(m_console, l);
    // Entering "a" again moves it to the end instead of adding a second copy.
    EXPECT_EQ(m_console.history(), (std::vector<std::string>{"b", "c", "a"}));
    // With the three lines above this makes 38 distinct entries. Keeping the newest 25 drops a, b,
    // c and line0 to line9, which leaves line10 to line34.
    for (int i = 0; i < 35; ++i) m_console.addCommandToHistory("line" + std::to_string(i));
    const auto lines = m_console.history();
    ASSERT_EQ(lines.size(), 25u);
    EXPECT_EQ(lines.front(), "line10");
    EXPECT_EQ(lines.back(), "line34");
}

TEST_F(FwConsoleCoreTest, HistorySurvivesARestart) {
    enter(m_console, "coins 500");
    enter(m_console, "level 3");
    m_stores.reset(); // flushes
    // Opened on the same folder after the first set of stores is gone, so the lines can only have
    // come from disk. Being a local, it is also closed before the fixture removes the folder.
    rt::LocalStores again(folder());
    ConsoleCore console(again.store("history"));
    EXPECT_EQ(console.history(), (std::vector<std::string>{"coins 500", "level 3"}));
}

TEST_F(FwConsoleCoreTest, DamagedStoredHistoryKeepsItsLines) {
    rt::LocalStore& store = m_stores->store("history");
    // A JSON array with a number between two strings: the number is skipped and the strings keep
    // their order.
    store.set("history", nlohmann::json{"ok", 5, "fine"});
    ConsoleCore console(store);
    EXPECT_EQ(console.history(), (std::vector<std::string>{"ok", "fine"}));
    // A stored value of the wrong type counts as no history and doesn't throw.
    store.set("history", "not a list");
    ConsoleCore other(store);
    EXPECT_TRUE(other.history().empty());

    // An oversized stored list is brought back to 25 lines by the next entry.
    nlohmann::json many = nlohmann::json::array();
    for (int i = 0; i < 30; ++i) many.push_back("old" + std::to_string(i));
    store.set("history", many);
    ConsoleCore oversized(store);
    // 30 stored lines and the new one make 31, so the six oldest, old0 to old5, are dropped.
    oversized.addCommandToHistory("new");
    const auto lines = oversized.history();
    ASSERT_EQ(lines.size(), 25u);
    EXPECT_EQ(lines.front(), "old6");
    EXPECT_EQ(lines.back(), "new");
}

TEST_F(FwConsoleCoreTest, DispatchConvertsAndRetriesOnCount) {
    // The trailing argument is the default for the last parameter, used when the line has no word
    // for it. The first parameter has no default, so "give" alone calls nothing.
    m_console.addCommand("give", ConsoleHandler::of<std::string, std::int32_t>(
                                     [&](std::string what, std::int32_t n) { m_calls.push_back(what + ":" + std::to_string(n)); },
                                     std::int32_t(1)));
    // An unsigned parameter wraps a negative number modulo 2^32, so -1 arrives as 4294967295.
    m_console.addCommand("wrap", ConsoleHandler::of<std::uint32_t>(
                                     [&](std::uint32_t n) { m_calls.push_back(std::to_string(n)); }));
    struct Case { const char* line; std::vector<std::string> calls; };
    const Case cases[] = {
        {"give coins 500", {"coins:500"}},
        {"give coins", {"coins:1"}},                  // default
        {"give coins 7.9", {"coins:7"}},              // cut toward zero
        {"give coins -7.9", {"coins:-7"}},
        {"give coins lots", {"coins:0"}},             // no number
        {"give coins 5 extra words", {"coins:5"}},    // leading words only
        {"give", {}},                                 // a required word is missing
        {"give  5", {":5"}},                          // two spaces: an empty word
        {"wrap -1", {"4294967295"}},
        {"nobody here", {}},
    };
    for (const auto& c : cases) {
        m_calls.clear();
        enter(m_console, c.line);
        EXPECT_EQ(m_calls, c.calls) << c.line;
        // This holds for all the cases, including those that call no handler: a missing word or an
        // unknown command still closes and empties the console.
        EXPECT_FALSE(m_console.showing());
        EXPECT_EQ(m_console.input(), "");
    }
    EXPECT_EQ(m_console.history().back(), "nobody here"); // unknown words are still remembered
}

TEST_F(FwConsoleCoreTest, BlankLinesDoNothing) {
    int runs = 0;
    m_console.addCommand("", ConsoleHandler::of<>([&] { ++runs; }));
    // Unlike an unknown command, a blank line is not remembered and leaves the console open.
    for (const char* l : {"", " "}) enter(m_console, l);
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(m_console.history().empty());
    EXPECT_TRUE(m_console.showing());
}

TEST_F(FwConsoleCoreTest, LaterCommandReplacesEarlier) {
    m_console.addCommand("x", ConsoleHandler::of<>([&] { m_calls.push_back("first"); }));
    m_console.addCommand("x", ConsoleHandler::of<>([&] { m_calls.push_back("second"); }));
    enter(m_console, "x");
    EXPECT_EQ(m_calls, std::vector<std::string>{"second"});
}
