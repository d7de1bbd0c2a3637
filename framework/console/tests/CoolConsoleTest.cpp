/*
 * Tests the console bar as a player meets it, by sending key, text and focus events to a stage and
 * looking at the bar, its input field and the focus afterwards. The fixture puts the bar between
 * two other children, with its history in a folder of its own, and registers a command that adds
 * to m_coins. Two further tests need no fixture: one checks who may have the console, the other
 * the on-stage log panel. That last one changes global state and puts it back at its end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "framework/console/CoolConsole.h"
#include "framework/dev/Dev.h"
#include "framework/dev/StageDevLogPanel.h"
#include "framework/tests/FakeSave.h"
#include "runtime/display/Stage.h"
#include "runtime/store/LocalStores.h"

using fw::CoolConsole;

namespace {

// A console bar on a stage, with the history store in a fresh folder.
class FwCoolConsoleTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The bar starts in the middle of three children, so a test can tell whether opening it
        // raises it to the top.
        m_stage->addChild(rt::make<rt::Sprite>());
        m_stage->addChild(m_console);
        m_stage->addChild(m_other);
        m_other->setType(rt::TextFieldType::Input);
        // Adds to the total instead of setting it, so a command that ran twice would show as a
        // doubled figure.
        m_console->addCommand("coins", fw::ConsoleHandler::of<std::int32_t>([this](std::int32_t n) { m_coins += n; }));
    }
    // The stage lets go of its children and the fixture of the bar before the stores go, because
    // the bar was built on one of those stores. The folder is removed last, once nothing is left
    // to write to it.
    ~FwCoolConsoleTest() override {
        m_stage->removeChildren();
        m_console.reset();
        m_stores.reset();
        std::filesystem::remove_all(folder());
    }
    static std::filesystem::path folder() {
        return std::filesystem::path(BINGO_TEST_OUTPUT_DIR) / "fw_coolconsole" /
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
    }
    static std::unique_ptr<rt::LocalStores> freshStores() {
        std::filesystem::remove_all(folder());
        return std::make_unique<rt::LocalStores>(folder());
    }
    // Sends the key events alone; text reaches a field separately through type(). That is why
    // opening with press(90, 'z') leaves no "z" in front of the command typed next.
    void press(unsigned key, unsigned chr = 0) {
        m_stage->keyDown(key, chr);
        m_stage->keyUp(key, chr);
    }
    void type(const std::string& text) { m_stage->textInput(text); }

    rt::Loop m_loop{true};
    std::shared_ptr<rt::Stage> m_stage = rt::make<rt::Stage>(m_loop, 800, 600);
    // Has to stand before m_console, which is built on a store taken from here.
    std::unique_ptr<rt::LocalStores> m_stores = freshStores();
    std::shared_ptr<CoolConsole> m_console =
        rt::make<CoolConsole>(m_stores->store("history"), std::vector<unsigned>{90});
    std::shared_ptr<rt::TextField> m_other = rt::make<rt::TextField>();
    int m_coins = 0;
};

} // namespace

TEST_F(FwCoolConsoleTest, OpenTypeRunClose) {
    EXPECT_FALSE(m_console->visible());
    press(90, 'z');
    EXPECT_TRUE(m_console->visible());
    EXPECT_EQ(m_stage->focus(), &m_console->inputField());
    // Opening moved the bar from index 1 to index 2 of three children.
    EXPECT_EQ(m_stage->getChildIndex(*m_console), m_stage->numChildren() - 1); // raised on top
    type("coins 250");
    press(13);
    EXPECT_EQ(m_coins, 250);
    EXPECT_FALSE(m_console->visible());
    EXPECT_EQ(m_console->inputField().text(), "");
    EXPECT_EQ(m_console->core().history(), std::vector<std::string>{"coins 250"});
    // Closing also gives up the focus, so later keys don't go to a hidden field.
    EXPECT_EQ(m_stage->focus(), nullptr);
}

// The command runs on an emptied, closed bar, also when it throws.
TEST_F(FwCoolConsoleTest, HandlerSeesTheClearedBar) {
    // Both start with values the handler must overwrite, so the checks below fail if it never ran.
    std::string seen = "unset";
    bool visibleDuring = true;
    m_console->addCommand("peek", fw::ConsoleHandler::of<>([&] {
        seen = m_console->inputField().text();
        visibleDuring = m_console->visible();
    }));
    m_console->addCommand("boom", fw::ConsoleHandler::of<>([] { throw std::runtime_error("boom"); }));
    press(90, 'z');
    type("peek");
    press(13);
    EXPECT_EQ(seen, "");
    EXPECT_FALSE(visibleDuring);
    press(90, 'z');
    type("boom");
    // The exception travels through the stage out of press(). The bar is clean and closed
    // afterwards because that is done before the handler is called, not after it.
    EXPECT_THROW(press(13), std::runtime_error);
    EXPECT_EQ(m_console->inputField().text(), "");
    EXPECT_FALSE(m_console->visible());
}

TEST_F(FwCoolConsoleTest, ArrowsRecallHistory) {
    for (const char* l : {"A", "B", "C"}) m_console->addCommandToHistory(l);
    press(90);
    press(38);
    EXPECT_EQ(m_console->inputField().text(), "C");
    // The caret stands behind the recalled text, here one character long, so typing carries on at
    // its end.
    EXPECT_EQ(m_console->inputField().caretIndex(), 1);
    // One step back to "B" and one forward again to "C".
    press(38);
    press(40);
    EXPECT_EQ(m_console->inputField().text(), "C");
    press(40);
    EXPECT_EQ(m_console->inputField().text(), "");
}

TEST_F(FwCoolConsoleTest, OpenKeyWorksFromAnotherFieldAndClosesFromItsOwn) {
    // With the focus in a different field, the open key still reaches the console through the
    // stage.
    m_stage->setFocus(m_other.get());
    press(90, 'z');
    EXPECT_TRUE(m_console->showing());
    // The events come in a real keyboard's order: key down, character, key up. The console closes
    // on key up, when the character is already in the field, and closing this way doesn't clear
    // the text as running a line does.
    m_stage->keyDown(90, 'z');
    type("z");
    m_stage->keyUp(90, 'z');
    EXPECT_FALSE(m_console->showing());
    EXPECT_EQ(m_console->inputField().text(), "z"); // the character stays
}

TEST_F(FwCoolConsoleTest, LosingFocusCloses) {
    press(90);
    // Moving the focus is enough to close the bar; no key is involved.
    m_stage->setFocus(m_other.get());
    EXPECT_FALSE(m_console->showing());
    EXPECT_FALSE(m_console->visible());
}

TEST_F(FwCoolConsoleTest, BlankLineDoesNothing) {
    press(90);
    type(" ");
    press(13);
    EXPECT_TRUE(m_console->showing());
    EXPECT_TRUE(m_console->core().history().empty());
}

TEST(FwConsoleAvailability, DeveloperBuildOrConfirmedTester) {
    EXPECT_TRUE(CoolConsole::available({.isDev = true, .isQA = false}, false));
    EXPECT_TRUE(CoolConsole::available({.isDev = false, .isQA = false}, true));
    // A QA build on its own doesn't qualify; without a developer build the server's confirmation
    // is needed.
    EXPECT_FALSE(CoolConsole::available({.isDev = false, .isQA = true}, false));
}

TEST(FwStageDevLogPanel, BuildsOnceOnTheStage) {
    rt::Loop loop(true);
    auto stage = rt::make<rt::Stage>(loop, 800, 600);
    fwtest::FakeSave save;
    // A copy, not a reference, since the next line overwrites the global flags the other tests
    // share.
    const fw::BuildFlags saved = fw::BuildFlags::current();
    fw::BuildFlags::current() = {.isDev = true, .isQA = false};
    fw::StageDevLogPanel panel(*stage, false);
    fw::Dev::reset();
    // The source refers to a panel that lives on this test's stack, so the reset at the end must
    // run before the panel goes away.
    fw::Dev::setPanelSource([&] { return &panel; });
    fw::Dev::log("hello");
    fw::Dev::log("again");
    // Two logged lines give two children, the text area and its toggle: the second log call reuses
    // what the first one built.
    EXPECT_EQ(stage->numChildren(), 2);
    auto area = stage->getChildByNameAs<rt::TextField>("DEBUG_LOG_TEXTAREA");
    ASSERT_NE(area, nullptr);
    EXPECT_FALSE(area->visible());
    EXPECT_EQ(area->boxWidth(), 800 - 32);
    // rfind with position 0 can match only at the start, so this is a "starts with" check that
    // leaves the rest of the header line open.
    EXPECT_EQ(area->text().rfind("DEV TRACE\n--11<--- Devlog ", 0), 0u);
    EXPECT_NE(area->text().find("hello\nagain\n"), std::string::npos);
    auto toggle = stage->getChildByName("DEBUG_LOG_TOGGLE");
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(stage->getChildIndex(*toggle), 1); // above the text area
    // A press and release at this point lands on the toggle and shows the text area, which was
    // hidden until now.
    stage->pointerDown(16, 16);
    stage->pointerUp(16, 16);
    EXPECT_TRUE(area->visible());
    fw::Dev::reset();
    fw::BuildFlags::current() = saved;
}
