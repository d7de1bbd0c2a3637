/*
 * Tests developer logging through fw::Dev, along with Logger, Tracer and EventTracking. The
 * fixture collects debug output in m_lines and supplies a fake save and a fake panel. A test picks
 * its build flags with build() and makes the panel available with onStage(), then logs and
 * compares the trace, the stored "devlog" list and the panel text. Flags, sink and Dev state are
 * process-wide, so the fixture puts them back after each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "framework/dev/BuildFlags.h"
#include "framework/dev/Dev.h"
#include "framework/dev/EventTracking.h"
#include "framework/dev/Logger.h"
#include "framework/dev/Tracer.h"
#include "framework/tests/FakeSave.h"
#include "framework/util/Errors.h"
#include "runtime/core/DebugOut.h"

namespace {

// Stands in for the stage panel. Toggle and text area appear together once build() runs, and
// builds counts the calls so that a second build would show up.
class FakePanel : public fw::DevLogPanel {
public:
    bool hasToggle() const override { return m_built; }
    void build() override {
        m_built = true;
        ++builds;
        m_text = "DEV TRACE\n";
    }
    bool hasTextArea() const override { return m_built; }
    std::string text() const override { return m_text; }
    void setText(const std::string& text) override { m_text = text; }

    bool m_built = false;
    int builds = 0;
    std::string m_text;
};

class FwDevTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_oldSink = rt::setDebugSink([this](std::string_view l) { m_lines.emplace_back(l); });
        m_savedFlags = fw::BuildFlags::current();
        fw::Dev::reset();
    }
    // The sink installed in SetUp captures this fixture, so the old one must return before the
    // fixture is destroyed.
    void TearDown() override {
        fw::Dev::reset();
        fw::BuildFlags::current() = m_savedFlags;
        rt::setDebugSink(m_oldSink);
    }
    void build(bool dev, bool qa) { fw::BuildFlags::current() = fw::BuildFlags{dev, qa}; }
    // Until a test calls this, Dev has no panel to write to, which is how the waiting queue is
    // exercised.
    void onStage() {
        fw::Dev::setPanelSource([this] { return &m_panel; });
    }
    nlohmann::json devlog() const { return m_save->attribute("devlog"); }

    // Optional so that a test can destroy the save midway; in_place creates it with the fixture,
    // before SetUp.
    std::optional<fwtest::FakeSave> m_save{std::in_place};
    FakePanel m_panel;
    std::vector<std::string> m_lines;
    rt::DebugSink m_oldSink;
    fw::BuildFlags m_savedFlags;
};

} // namespace

TEST_F(FwDevTest, ProductionBuildOnlyTraces) {
    build(false, false);
    onStage();
    // 600 messages are more than the 512 entries the stored list can hold, and the trace still
    // receives each of them.
    for (int i = 0; i < 600; ++i) fw::Dev::log(i);
    EXPECT_EQ(m_lines.size(), 600u);
    EXPECT_EQ(m_lines[599], "[DEV-TRACE] 599");
    EXPECT_TRUE(m_save->m_attributes.empty());
    EXPECT_EQ(m_panel.builds, 0);
}

TEST_F(FwDevTest, QaBuildStoresNothing) {
    build(true, true);
    onStage();
    fw::Dev::log("x");
    EXPECT_EQ(m_panel.builds, 0);
    EXPECT_TRUE(m_save->m_attributes.empty());
    EXPECT_EQ(m_lines, std::vector<std::string>{"[DEV-TRACE] x"});
}

// Without a save the message is neither traced nor queued for later.
TEST_F(FwDevTest, NoSaveDropsTheMessage) {
    build(true, false);
    m_save.reset();
    fw::Dev::log("lost");
    EXPECT_TRUE(m_lines.empty());
    EXPECT_TRUE(fw::Dev::pending().empty());
}

TEST_F(FwDevTest, StoredListSlidesAt512) {
    build(true, false);
    onStage();
    // Entry 0 is the header, so 511 messages fill the list to 512 and message 0 sits at index 1.
    for (int i = 0; i < 511; ++i) fw::Dev::log(i);
    ASSERT_EQ(devlog().size(), 512u);
    // rfind with position 0 can match only at the start, so a result of 0 means the entry begins
    // with this prefix.
    EXPECT_EQ(devlog()[0].get<std::string>().rfind("--11<--- Devlog ", 0), 0u);
    EXPECT_EQ(devlog()[1], "0\n");
    // One more entry pushes out the oldest, the header: message 0 moves to index 0 and the new one
    // lands at index 511.
    fw::Dev::log("511");
    EXPECT_EQ(devlog().size(), 512u);
    EXPECT_EQ(devlog()[0], "0\n");
    EXPECT_EQ(devlog()[511], "511\n");
    // 511 calls in the loop and one after it give one save request per message.
    EXPECT_EQ(m_save->saveRequests, 512);
    EXPECT_EQ(m_panel.builds, 1);
    EXPECT_EQ(std::count(m_lines.begin(), m_lines.end(), "Creando Dev-trace"), 1);
}

TEST_F(FwDevTest, MessagesBeforeTheStageWaitInOrder) {
    build(true, false);
    for (const char* m : {"a", "b", "c"}) fw::Dev::log(m);
    EXPECT_EQ(fw::Dev::pending().size(), 3u);
    EXPECT_TRUE(devlog().is_null());
    onStage();
    // Logging "d" first flushes the three waiting messages, so the list holds the header, a, b, c
    // and d.
    fw::Dev::log("d");
    ASSERT_EQ(devlog().size(), 5u);
    EXPECT_EQ(devlog()[1], "a\n");
    EXPECT_EQ(devlog()[4], "d\n");
    EXPECT_TRUE(fw::Dev::pending().empty());
    EXPECT_NE(m_panel.m_text.find("a\nb\nc\nd\n"), std::string::npos);
}

TEST_F(FwDevTest, PanelKeepsTheLast2048Characters) {
    build(true, false);
    onStage();
    const std::string big(2999, 'x');
    // 2999 + 1 characters and the newline make 3001; the last 2048 are 2046 x, the y and the
    // newline.
    fw::Dev::log(big + "y");
    EXPECT_EQ(m_panel.m_text.size(), 2048u);
    EXPECT_EQ(m_panel.m_text, std::string(2046, 'x') + "y\n");

    // Characters, not bytes: a text of two-byte letters keeps 2048 whole ones.
    std::string letters;
    for (int i = 0; i < 3000; ++i) letters += "\xC3\xA9"; // e with acute accent
    fw::Dev::log(letters);
    // The newline takes one of the 2048 characters, which leaves 2047 letters of two bytes, or
    // 4094 bytes.
    EXPECT_EQ(m_panel.m_text, letters.substr(letters.size() - 2 * 2047) + "\n");
}

TEST_F(FwDevTest, CorruptStoredLogStartsAfresh) {
    build(true, false);
    onStage();
    // Stores an object where a list is expected; the next message replaces it with a header and
    // itself.
    m_save->setAttribute("devlog", nlohmann::json{{"not", "a list"}});
    fw::Dev::log("ok");
    ASSERT_EQ(devlog().size(), 2u);
    EXPECT_EQ(devlog()[1], "ok\n");
}

TEST_F(FwDevTest, LoggerFillsPlaceholdersAsText) {
    std::vector<std::string> data;
    // The listener refers to a local vector while the logger outlives the test, so it has to be
    // removed before the test returns.
    const auto id = fw::Logger::instance().addDataListener([&](const std::string& d) { data.push_back(d); });
    EXPECT_EQ(fw::Logger::log("jump to %s from %s", {"intro"}), "jump to intro from ");
    EXPECT_EQ(fw::Logger::log("%d %n %s%%", {"v"}), "%d %n v%%"); // other sequences stay as text
    fw::Logger::instance().removeDataListener(id);
    fw::Logger::log("unheard");
    EXPECT_EQ(data, (std::vector<std::string>{"jump to intro from ", "%d %n v%%"}));
    EXPECT_EQ(m_lines.front(), "jump to intro from ");
}

TEST_F(FwDevTest, TracerRaisesItsText) {
    EXPECT_NO_THROW(fw::Tracer::Assert(true, "fine"));
    try {
        fw::Tracer::Assert(false, "content must be a timeline clip");
        // Reached only if Assert returned instead of throwing.
        FAIL();
    } catch (const fw::TraceError& e) {
        EXPECT_STREQ(e.what(), "content must be a timeline clip");
    }
    fw::Tracer::Log("plain");
    EXPECT_EQ(m_lines.back(), "plain");
}

TEST_F(FwDevTest, EventTrackingOncePerSave) {
    std::vector<std::string> sent;
    fw::EventTracking::create().setSender([&](const std::string& n, const std::string& v, const std::string& g) {
        sent.push_back(n + "/" + v + "/" + g);
    });
    auto& tracker = fw::EventTracking::i();
    tracker.trackOnce(fw::EventTracking::EventPlayGame, "1");
    // Same event name with another value: it is dropped, since the name alone decides. The mark is
    // kept in the save under "trackedEvents".
    tracker.trackOnce(fw::EventTracking::EventPlayGame, "2");
    fw::EventTracking::create(); // a new run over the same save
    fw::EventTracking::i().trackOnce(fw::EventTracking::EventPlayGame, "3");
    EXPECT_EQ(sent, std::vector<std::string>{"EventPlayGame/1/noGroup"});
    EXPECT_EQ(m_save->attribute("trackedEvents"), (nlohmann::json{{"EventPlayGame", "done"}}));
}
