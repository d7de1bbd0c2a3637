/*
 * Drives the tuning panel on a test stage, with a folder of its own and debug output captured so
 * that warnings can be checked. Reading and writing of single values is tested first. The
 * fixture's make() then builds a panel from XML text, and the tests work it through key presses,
 * the value table and the file dialog's choose(). Sliding, fading and late file loads are stepped
 * by advancing m_loop by hand.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "framework/context/AppContext.h"
#include "framework/devtools/Tweaker.h"
#include "runtime/core/DebugOut.h"
#include "runtime/core/Loop.h"
#include "runtime/debugui/DebugSlider.h"
#include "runtime/display/Stage.h"

namespace {

using fw::TweakValue;
using fw::TweakValues;

// An int drops its fraction towards zero, so -3.7 gives -3 and not -4, and text without a number
// gives 0. Of the three bool texts, lower-case "true" alone counts as true. An unknown type gives
// nothing, which keeps such a value out of the table.
TEST(TweakValues, ReadsEachDataTypeAsTheFileMeansIt) {
    struct Case { const char* type; const char* text; std::optional<TweakValue> expected; };
    const Case cases[] = {
        {"int", "3.7", TweakValue{std::int64_t{3}}},
        {"int", "-3.7", TweakValue{std::int64_t{-3}}},
        {"int", "abc", TweakValue{std::int64_t{0}}},
        {"number", "2.5", TweakValue{2.5}},
        {"bool", "true", TweakValue{true}},
        {"bool", "TRUE", TweakValue{false}},
        {"bool", "1", TweakValue{false}},
        {"string", "hello", TweakValue{std::string("hello")}},
        {"colour", "1", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(TweakValues::read(c.type, c.text), c.expected) << c.type << " " << c.text;
}

// The declared type decides the text, not the type held: 41.9 held as a double is cut, not
// rounded, to 41 for an int. An unknown type writes nothing.
TEST(TweakValues, WritesBackByTheDeclaredTypeSoSliderFractionsSaveAsIntegers) {
    EXPECT_EQ(TweakValues::write("int", TweakValue{41.9}), "41");
    EXPECT_EQ(TweakValues::write("number", TweakValue{0.25}), "0.25");
    EXPECT_EQ(TweakValues::write("bool", TweakValue{true}), "true");
    EXPECT_EQ(TweakValues::write("string", TweakValue{std::string("x y")}), "x y");
    EXPECT_EQ(TweakValues::write("other", TweakValue{1.0}), std::nullopt);
}

// Eight values, seven of which enter the table; "odd" is left out for its unknown data type.
// FileChooser builds no control, yet its "level" still counts. Later tests rely on these numbers,
// such as the table size of 7, so a change here must be carried through to them.
const char* kTweaks = R"(<tweaks>
  <TweakGroup name="Physics" hotkey="p">
    <Column title="Ball">
      <Slider title="Speed" minValue="0" maxValue="100"><v id="speed" dataType="int" value="3.7"/></Slider>
      <Separator/>
      <CheckBox><v id="gravity" dataType="bool" value="true"/></CheckBox>
    </Column>
    <Column>
      <RangeSlider title="Delay" minValue="0.5" maxValue="4"><v id="delayLo" dataType="number" value="1.5"/><v id="delayHi" dataType="number" value="2.5"/></RangeSlider>
      <Stepper minValue="1" maxValue="4"><v id="cards" dataType="int" value="2"/></Stepper>
      <FileChooser><v id="level" dataType="string" value="one"/></FileChooser>
    </Column>
  </TweakGroup>
  <TweakGroup name="Look" hotkey="l">
    <Column><Slider minValue="0" maxValue="3"><v id="Tweaker alpha" dataType="number" value="3"/><v id="odd" dataType="colour" value="#fff"/></Slider></Column>
  </TweakGroup>
</tweaks>)";

class TweakerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Returns the sink it replaces. The new one captures this fixture, so TearDown has to put
        // the old one back.
        m_previousSink = rt::setDebugSink([this](std::string_view line) { m_debug.emplace_back(line); });
        std::filesystem::create_directories(m_folder);
    }
    void TearDown() override {
        rt::setDebugSink(m_previousSink);
        std::filesystem::remove_all(m_folder);
    }
    void writeFile(const std::string& name, const std::string& text) {
        std::ofstream(m_folder / name) << text;
    }
    // Builds the panel and attaches it to the stage. The test owns the result, so the panel is
    // gone before TearDown deletes its folder.
    std::unique_ptr<fw::Tweaker> make(const std::string& text) {
        auto t = std::make_unique<fw::Tweaker>(fw::TweakSource::xml(parse(text)), m_folder);
        t->initGUI(*m_stage);
        return t;
    }
    // A pugixml node is only a handle into its document. The tree therefore lives in m_doc, and
    // the node is good until the next parse.
    pugi::xml_node parse(const std::string& text) {
        m_doc.load_string(text.c_str());
        return m_doc.document_element();
    }
    bool logged(const std::string& part) const {
        for (const auto& l : m_debug) if (l.find(part) != std::string::npos) return true;
        return false;
    }

    // Declared before the stage and the context because both are built from it; members are
    // destroyed in reverse order, so the loop outlives them.
    rt::Loop m_loop{true};
    std::shared_ptr<rt::Stage> m_stage = rt::make<rt::Stage>(m_loop);
    fw::AppContext m_context{m_loop};
    std::filesystem::path m_folder = std::filesystem::path(BINGO_TEST_OUTPUT_DIR) / "tweaker";
    pugi::xml_document m_doc;
    std::vector<std::string> m_debug;
    rt::DebugSink m_previousSink;
};

TEST_F(TweakerTest, BuildsTableAndClosedGroupsFromTheFile) {
    auto t = make(kTweaks);
    EXPECT_EQ(fw::Tweaker::instance(), t.get());
    const auto& data = fw::Tweaker::data();
    EXPECT_EQ(data.at("speed"), TweakValue{std::int64_t{3}});
    EXPECT_EQ(data.at("gravity"), TweakValue{true});
    EXPECT_EQ(data.at("delayHi"), TweakValue{2.5});
    EXPECT_EQ(data.at("level"), TweakValue{std::string("one")}); // values of unknown controls still count
    EXPECT_FALSE(data.contains("odd"));
    ASSERT_EQ(t->tweakGroups().size(), 2u);
    const auto& physics = t->tweakGroups().at("Physics");
    EXPECT_EQ(physics->title(), "Physics (p)");
    EXPECT_EQ(physics->columnCount(), 2);
    // Groups are stacked in file order, 15 apart: Physics at 47, then Look at 62. The map itself
    // is sorted by name, where Look comes first.
    EXPECT_EQ(physics->y(), 47);
    EXPECT_EQ(t->tweakGroups().at("Look")->y(), 62);
    for (const auto& [name, g] : t->tweakGroups()) EXPECT_FALSE(g->isOpen()) << name;
    EXPECT_EQ(fw::Tweaker::getData("missing"), std::nullopt);
}

TEST_F(TweakerTest, HotKeysOpenOneGroupAtATimeInEitherCase) {
    auto t = make(kTweaks);
    t->enableKeyboardInput(*m_stage);
    const auto& physics = t->tweakGroups().at("Physics");
    const auto& look = t->tweakGroups().at("Look");
    m_stage->keyDown('P', 'p');
    EXPECT_TRUE(physics->isOpen());
    // The file says "l"; the character L opens the group and l closes it again, so case does not
    // matter. Opening Look also closes Physics.
    m_stage->keyDown('L', 'L');
    EXPECT_TRUE(look->isOpen());
    EXPECT_FALSE(physics->isOpen());
    m_stage->keyDown('L', 'l');
    EXPECT_FALSE(look->isOpen());

    EXPECT_FALSE(t->isMenuVisible());
    // Tab has key code 9 and no character here, and 0xC0 with character 96 is the back-quote. Each
    // flips the menu. No frames are needed, because isMenuVisible() looks at where the panel is
    // heading and not at where it is.
    m_stage->keyDown(9, 0);
    EXPECT_TRUE(t->isMenuVisible());
    m_stage->keyDown(0xC0, 96);
    EXPECT_FALSE(t->isMenuVisible());
    t->disableKeyboardInput(*m_stage);
    // The menu was closed, so a listener still in place would open it with this key.
    m_stage->keyDown(9, 0);
    EXPECT_FALSE(t->isMenuVisible());
}

// Groups sharing a hot key all toggle with it, and stay open together.
TEST_F(TweakerTest, AHotKeyTogglesEveryGroupThatHasIt) {
    auto t = make(R"(<t>
  <TweakGroup name="A" hotkey="g"><Column><CheckBox><v id="a" dataType="bool" value="true"/></CheckBox></Column></TweakGroup>
  <TweakGroup name="B" hotkey="g"><Column><CheckBox><v id="b" dataType="bool" value="true"/></CheckBox></Column></TweakGroup>
  <TweakGroup name="C" hotkey="c"><Column><CheckBox><v id="c" dataType="bool" value="true"/></CheckBox></Column></TweakGroup>
</t>)");
    t->enableKeyboardInput(*m_stage);
    const auto& groups = t->tweakGroups();
    // C is opened first to show both rules at once: the g key must close it as an outside group,
    // while A and B, opened by the same press, must not close each other.
    m_stage->keyDown('C', 'c');
    m_stage->keyDown('G', 'g');
    EXPECT_TRUE(groups.at("A")->isOpen());
    EXPECT_TRUE(groups.at("B")->isOpen());
    EXPECT_FALSE(groups.at("C")->isOpen());
    m_stage->keyDown('G', 'g');
    EXPECT_FALSE(groups.at("A")->isOpen());
    EXPECT_FALSE(groups.at("B")->isOpen());
}

TEST_F(TweakerTest, SavedValuesRoundTripThroughTheFile) {
    auto t = make(kTweaks);
    t->table()["speed"] = 41.9; // a slider stores fractions
    t->table()["gravity"] = false;
    t->table()["delayLo"] = 0.75;
    // Saving waits for a name: the dialog stays busy with example.xml proposed, and choose()
    // writes the file and ends the operation.
    t->saveFile();
    ASSERT_TRUE(t->fileDialog().busy());
    EXPECT_EQ(t->fileDialog().pathInput()->text(), "example.xml");
    t->fileDialog().choose("saved.xml");
    EXPECT_FALSE(t->fileDialog().busy());

    // With the table emptied, the values checked below can come only from the saved file.
    t->table().clear();
    t->loadFile();
    t->fileDialog().choose("saved.xml");
    EXPECT_EQ(t->fileName(), "saved.xml");
    const auto& data = fw::Tweaker::data();
    // 41.9 was written as 41 because speed is declared int, so the fraction is lost on the way
    // through the file.
    EXPECT_EQ(data.at("speed"), TweakValue{std::int64_t{41}});
    EXPECT_EQ(data.at("gravity"), TweakValue{false});
    EXPECT_EQ(data.at("delayLo"), TweakValue{0.75});
    EXPECT_EQ(data.at("level"), TweakValue{std::string("one")});
}

TEST_F(TweakerTest, ControlsWriteTheirTableEntryAndShowItWhenOpened) {
    auto t = make(kTweaks);
    // A control carries the id of its value as its name, not its title, so the Speed slider is
    // found as "speed".
    auto slider = t->tweakGroups().at("Physics")->body().getChildByNameAs<rt::DebugSlider>("speed");
    ASSERT_TRUE(slider);
    EXPECT_EQ(slider->value(), 3);
    // The entry is changed directly, without the slider. Opening the group is what must bring the
    // slider up to 60.
    t->table()["speed"] = std::int64_t{60};
    t->enableKeyboardInput(*m_stage);
    m_stage->keyDown('P', 'p');
    EXPECT_EQ(slider->value(), 60);
}

TEST_F(TweakerTest, BrokenFilesReportAndKeepOrDropStateAsTheyMust) {
    auto t = make(kTweaks);
    EXPECT_FALSE(t->processXML("<not xml"));
    EXPECT_TRUE(logged("ERROR PARSING XML = "));
    EXPECT_EQ(t->tweakGroups().size(), 2u); // not XML: nothing changed

    // A range with one value fails while building: what came before stays.
    EXPECT_FALSE(t->processXML(R"(<t><TweakGroup name="G" hotkey="g"><c>
        <Slider minValue="0" maxValue="9"><v id="a" dataType="int" value="4"/></Slider>
        <RangeSlider minValue="0" maxValue="9"><v id="lo" dataType="int" value="1"/></RangeSlider>
        </c></TweakGroup></t>)"));
    // The seven old entries are gone, while "a" and "lo" were stored before the missing second
    // value stopped the build. Group G likewise remains as the only group.
    EXPECT_EQ(fw::Tweaker::data().size(), 2u);
    EXPECT_EQ(fw::Tweaker::data().at("lo"), TweakValue{std::int64_t{1}});
    EXPECT_EQ(t->tweakGroups().size(), 1u);

    // Well-formed XML without a TweakGroup counts as a success and leaves the table empty.
    EXPECT_TRUE(t->processXML("<t><other/></t>"));
    EXPECT_TRUE(fw::Tweaker::data().empty());
}

TEST_F(TweakerTest, AFailedFirstLoadShowsTheErrorAndNeverAnimates) {
    auto t = std::make_unique<fw::Tweaker>(fw::TweakSource::embedded("<oops"), m_folder);
    t->initGUI(*m_stage);
    EXPECT_TRUE(logged("***EXCEPTION*** Possible reason: invalid XML class given to tweaker."));
    EXPECT_TRUE(t->root()->getChildByName("errorText"));
    EXPECT_TRUE(t->root()->getChildByName("errorLabel"));
    // This call also logs the "Dictionary not found" warning checked next, so the two lines must
    // keep their order.
    EXPECT_TRUE(fw::Tweaker::data().empty());
    EXPECT_TRUE(logged("Dictionary not found!. Maybe XML bad load."));

    writeFile("good.xml", kTweaks);
    t->loadFile();
    t->fileDialog().choose("good.xml");
    // A later good load fills the table with all seven values, but it does not start the frame
    // listener that the failed first load left out.
    EXPECT_EQ(fw::Tweaker::data().size(), 7u);
    t->toggleMenu();
    m_loop.advanceFrames(10);
    EXPECT_FALSE(t->animating());
    // The toggle changed the target, yet with no listener to move it the panel stays at -85 after
    // ten frames.
    EXPECT_EQ(t->root()->x(), fw::Tweaker::kClosedX);
}

TEST_F(TweakerTest, ASuccessfulLoadSlidesFadesAndTakesItsAlphaFromTheTable) {
    auto t = make(kTweaks);
    EXPECT_TRUE(t->root()->getChildByName("tweakerMessage"));
    m_loop.advanceFrames(60);
    EXPECT_FALSE(t->root()->getChildByName("tweakerMessage")); // the notice removed itself
    // The table holds 3 for "Tweaker alpha", while the panel must end at 0.99, so the entry is not
    // used as the alpha directly.
    EXPECT_NEAR(t->root()->alpha(), 0.99, 1e-9);
    EXPECT_FALSE(t->groupsLayer()->visible());
    t->toggleMenu();
    m_loop.advanceFrames(60);
    // Sixty frames are enough to slide from -85 to within 0.01 of the open position. The groups,
    // hidden while the panel was closed, must then be visible and take the mouse.
    EXPECT_NEAR(t->root()->x(), 0, 0.01);
    EXPECT_TRUE(t->groupsLayer()->visible());
    EXPECT_TRUE(t->groupsLayer()->mouseChildren());
}

TEST_F(TweakerTest, FileDialogRunsOneOperationAndRefusesPathsOutsideItsFolder) {
    auto t = make(kTweaks);
    writeFile("a.xml", kTweaks);
    int firstCalls = 0, secondCalls = 0;
    fw::FileDialog& dialog = t->fileDialog();
    dialog.openLoadDialog([&](const rt::Bytes&, const std::string&) { ++firstCalls; });
    // The first operation is still waiting for a name, so this request is dropped, not queued:
    // choose() reaches the first callback alone.
    dialog.openLoadDialog([&](const rt::Bytes&, const std::string&) { ++secondCalls; });
    dialog.choose("a.xml");
    EXPECT_EQ(firstCalls, 1);
    EXPECT_EQ(secondCalls, 0);

    // The read bytes arrive while the operation still runs: a dialog opened
    // from inside that callback is refused, and the dialog ends idle.
    bool busyInCallback = false;
    dialog.openLoadDialog([&](const rt::Bytes&, const std::string&) {
        busyInCallback = dialog.busy();
        dialog.openLoadDialog([&](const rt::Bytes&, const std::string&) { ++secondCalls; });
    });
    dialog.choose("a.xml");
    EXPECT_TRUE(busyInCallback);
    EXPECT_FALSE(dialog.busy());
    EXPECT_FALSE(dialog.window());

    // Each name must run the error callback once and the success callback not at all. The same
    // dialog is opened again on every pass, so a failure must also leave it idle.
    for (const char* bad : {"../a.xml", "/etc/passwd", "x/../../a.xml", "", "missing.xml"}) {
        int errors = 0;
        dialog.openLoadDialog([&](const rt::Bytes&, const std::string&) { ADD_FAILURE() << bad; },
                              [&] { ++errors; });
        dialog.choose(bad);
        EXPECT_EQ(errors, 1) << bad;
    }
    int called = 0;
    dialog.openLoadDialog([&](const rt::Bytes&, const std::string&) { ++called; }, [&] { ++called; });
    dialog.cancel();
    // Cancelling is neither a success nor an error, so both callbacks stay silent and the window
    // closes.
    EXPECT_EQ(called, 0);
    EXPECT_FALSE(dialog.window());
}

TEST_F(TweakerTest, ANamedSourceFileArrivesOnTheNextFrame) {
    writeFile("start.xml", kTweaks);
    // The file name is known at once, but the table is filled on the next frame, so getData() has
    // nothing to give before that. No initGUI call is needed for the load.
    fw::Tweaker t(fw::TweakSource::file("start.xml"), m_folder);
    EXPECT_EQ(t.fileName(), "start.xml");
    EXPECT_FALSE(fw::Tweaker::getData("speed"));
    m_loop.advanceFrames(1);
    EXPECT_EQ(fw::Tweaker::getData("speed"), TweakValue{std::int64_t{3}});

    // Takes over as the instance while t is still alive. A file that cannot be found is reported
    // on the next frame as well, not by the constructor.
    fw::Tweaker missing(fw::TweakSource::file("nope.xml"), m_folder);
    m_loop.advanceFrames(1);
    EXPECT_TRUE(logged("\"nope.xml\" not found"));
}

} // namespace
