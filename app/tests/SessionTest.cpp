/*
 * Starts whole headless sessions from host profiles and checks what they report about themselves,
 * how they answer window input and how a start fails. A start takes a loop, a set of options and
 * an error string, and gives back a session, or null with the reason in the string. The profile
 * table feeds one parameterized test, while the other tests start from a single named profile.
 * Each loop is declared before the session that runs on it, so the session is destroyed first.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/Session.h"
#include "framework/assets/DeviceProfile.h"
#include "platform/Platform.h"
#include "runtime/testdriver/TestDriver.h"

using bingo::Platform;

namespace {

// Nothing here empties this folder, so homes and library files written below it remain for later
// runs.
std::filesystem::path output() { return std::filesystem::path(BINGO_TEST_OUTPUT_DIR) / "apps-session"; }

// The name must be a known profile, because the lookup's result is dereferenced without a check.
// The home folder is keyed by profile name, so tests that start the same profile share one.
bingo::Options headlessOn(const std::string& profile) {
    bingo::Options options;
    options.headless = true;
    options.profile = *standin::findHostProfile(profile);
    options.dataHome = output() / "home" / profile;
    return options;
}

// What each host profile should come up as.
struct ProfileCase {
    const char* name;
    int width, height;
    bool mobile, ios, android, ipad, iphone5, retina, amazon;
    bool backQuits; // Escape (the Back key) closes the program
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ProfileCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const ProfileCase& c, std::ostream* os) { *os << c.name; }

// Rows are filled by position and must follow the field order of ProfileCase. The kinds overlap:
// the iOS rows also expect isAndroid, and the amazon row expects isIpad as well.
const ProfileCase kProfiles[] = {
    // name                 width height mobile ios  android ipad  iphone5 retina amazon backQuits
    {"desktop",             960,  640,  true, false, true,  false, false, false, false, true},
    {"ios-phone",           960,  640,  true, true,  true,  false, false, false, false, false},
    {"iphone5",             1136, 640,  true, true,  true,  false, true,  false, false, false},
    {"ios-tablet",          960,  640,  true, true,  true,  true,  false, false, false, false},
    {"ios-retina-tablet",   2048, 1536, true, true,  true,  true,  false, true,  false, false},
    {"android-phone",       960,  640,  true, false, true,  false, false, false, false, true},
    {"amazon",              960,  640,  true, false, true,  true,  false, false, true,  true},
    {"web",                 760,  580,  false,  false, false, false, false, false, false, false},
};

class EveryHostProfile : public ::testing::TestWithParam<ProfileCase> {};

} // namespace

TEST(HostProfileTable, CoversEveryProfile) {
    // Equal sizes and a successful lookup of each name together prove full coverage, as long as no
    // name is listed twice here.
    ASSERT_EQ(std::size(kProfiles), standin::hostProfiles().size());
    for (const auto& c : kProfiles) EXPECT_TRUE(standin::findHostProfile(c.name)) << c.name;
}

TEST_P(EveryHostProfile, StartsAtItsDesignSizeAndAnswersAsItsKind) {
    const ProfileCase& c = GetParam();
    rt::Loop loop(true);
    std::string error;
    auto session = bingo::Session::start(loop, headlessOn(c.name), &error);
    ASSERT_NE(session, nullptr) << error;
    loop.advanceFrames(2);

    EXPECT_EQ(session->stage().stageWidth(), c.width);
    EXPECT_EQ(session->stage().stageHeight(), c.height);
    rt::TestDriver driver(session->stage());
    EXPECT_EQ(driver.screenshot().width(), c.width);
    EXPECT_EQ(driver.screenshot().height(), c.height);
    EXPECT_EQ(Platform::width(), static_cast<std::uint32_t>(c.width));
    EXPECT_EQ(Platform::height(), static_cast<std::uint32_t>(c.height));

    EXPECT_EQ(Platform::isMobile(), c.mobile);
    EXPECT_EQ(Platform::isIOS(), c.ios);
    EXPECT_EQ(Platform::isAndroid(), c.android);
    EXPECT_EQ(Platform::isIpad(), c.ipad);
    EXPECT_EQ(Platform::isIphone5(), c.iphone5);
    // forceRetina counts only together with isIpad, so a phone row would still pass if it forced
    // retina.
    EXPECT_EQ(Platform::isIpad() && Platform::forceRetina(), c.retina);
    EXPECT_EQ(Platform::isAmazon(), c.amazon);
    EXPECT_EQ(fw::DeviceProfile::current().mobile, c.mobile);
    EXPECT_EQ(fw::DeviceProfile::current().ipad, c.ipad);
    EXPECT_EQ(fw::DeviceProfile::current().iphone5, c.iphone5);
    EXPECT_EQ(fw::DeviceProfile::current().retina, c.retina);

    // This is a copy of the text before any key is pressed, which is why the swipe check below
    // reads the field again.
    const std::string hostLine = driver.text("demo/hostLine");
    EXPECT_NE(hostLine.find(std::string("Host profile ") + c.name + ":"), std::string::npos) << hostLine;
    EXPECT_NE(session->windowTitle().find(c.name), std::string::npos) << session->windowTitle();

    // An arrow key is a swipe on hosts with gestures; the scene shows it.
    session->hostInput().keyDown(bingo::HostInput::kRight);
    // The comparison works both ways: the web row, the one that is not mobile, must show no swipe
    // after the same key.
    EXPECT_EQ(driver.text("demo/hostLine").find("last swipe right") != std::string::npos, c.mobile)
        << driver.text("demo/hostLine");

    // Escape is pressed last because it requests a quit on the rows with backQuits set.
    session->hostInput().keyDown(bingo::HostInput::kEscape);
    EXPECT_EQ(loop.quitRequested(), c.backQuits);
}

INSTANTIATE_TEST_SUITE_P(Session, EveryHostProfile, ::testing::ValuesIn(kProfiles),
                         [](const auto& param) {
                             // GoogleTest allows no dashes in parameter names, so
                             // "ios-retina-tablet" becomes "iosretinatablet". Names must still
                             // differ once the dashes are gone.
                             std::string name = param.param.name;
                             std::erase(name, '-');
                             return name;
                         });

TEST(Session, WidthAndHeightOverrideTheDesignSize) {
    rt::Loop loop(true);
    auto options = headlessOn("iphone5");
    // Only the width is set, so the height still comes from the profile: 1136 by 640 becomes 400
    // by 640.
    options.width = 400;
    std::string error;
    auto session = bingo::Session::start(loop, options, &error);
    ASSERT_NE(session, nullptr) << error;
    EXPECT_EQ(session->stage().stageWidth(), 400);
    EXPECT_EQ(session->stage().stageHeight(), 640);
}

TEST(Session, WindowInputReachesTheHost) {
    rt::Loop loop(true);
    std::string error;
    auto session = bingo::Session::start(loop, headlessOn("android-phone"), &error);
    ASSERT_NE(session, nullptr) << error;
    auto& host = session->platform().host();
    std::vector<std::string> heard;
    for (auto type : {standin::HostEventType::Activate, standin::HostEventType::Deactivate,
                      standin::HostEventType::Resize, standin::HostEventType::Swipe,
                      standin::HostEventType::TouchBegin, standin::HostEventType::TouchEnd})
        host.listen(type, [&heard, type](standin::HostEvent& e) {
            // Indexed by the numeric value of the event type, so the order must match the
            // HostEventType enumeration. The type is captured by copy because the loop variable is
            // gone when events arrive.
            static const char* names[] = {"fullScreen", "resize", "orientation", "activate", "deactivate",
                                          "key", "swipe", "touchBegin", "touchEnd"};
            std::string what = names[static_cast<int>(type)];
            if (type == standin::HostEventType::Swipe)
                what += " " + std::to_string(static_cast<int>(e.offsetX)) + "," +
                        std::to_string(static_cast<int>(e.offsetY));
            heard.push_back(what);
        }, nullptr);
    auto& input = session->hostInput();
    input.deactivate();
    input.activate();
    input.windowSized(960, 640); // the size it has: nothing to tell
    input.windowSized(1280, 800);
    // The pointer moves 10 across and 200 down. The larger axis gives the swipe its direction,
    // 0,1, with y growing downwards, and the swipe is heard after touchEnd.
    input.pointerDown({100, 100});
    input.pointerUp({110, 300}); // a drag downwards
    input.pointerDown({100, 100});
    input.pointerUp({105, 102}); // a tap: no swipe
    input.keyDown(bingo::HostInput::kUp);
    // The order matters as well as the content. The up key adds a swipe of 0,-1 with no touch
    // events around it.
    EXPECT_EQ(heard, (std::vector<std::string>{"deactivate", "activate", "resize", "touchBegin", "touchEnd",
                                               "swipe 0,1", "touchBegin", "touchEnd", "swipe 0,-1"}));
    EXPECT_EQ(host.stageWidth(), 1280);
    EXPECT_EQ(host.fullScreenHeight(), 800);
    EXPECT_EQ(session->stage().stageWidth(), 960) << "the stage keeps its design size, letterboxed";
}

TEST(Session, AMissingOrBrokenLibraryStopsTheStartWithTheReason) {
    const auto brokenData = output() / "broken-data";
    std::filesystem::create_directories(brokenData / "examples/demo");
    // The shape and library elements are left unclosed, so parsing fails. The temporary stream
    // closes at the end of the statement, so the file is complete before a session reads it.
    std::ofstream(brokenData / "examples/demo/library.xml") << "<library name=\"demo\"><shape name=\"A\">";
    const auto wrongData = output() / "wrong-data";
    std::filesystem::create_directories(wrongData / "examples/demo");
    // Well-formed but empty: the library loads, and the start fails later, when the scene's class
    // is looked up.
    std::ofstream(wrongData / "examples/demo/library.xml") << "<library name=\"demo\"/>";
    const std::pair<std::filesystem::path, std::string> cases[] = {
        {output() / "no-data", "cannot load the asset library"},
        {brokenData, "cannot load the asset library"},
        {wrongData, "no sprite or clip class \"DemoScene\""},
    };
    for (const auto& [folder, expected] : cases) {
        rt::Loop loop(true);
        auto options = headlessOn("desktop");
        options.dataFolder = folder;
        // Declared inside the loop so that no case can pass on the message of the one before.
        std::string error;
        EXPECT_EQ(bingo::Session::start(loop, options, &error), nullptr) << folder;
        EXPECT_NE(error.find(expected), std::string::npos) << error;
        // The library's path is expected in all three messages, whether the load or the class
        // lookup failed.
        EXPECT_NE(error.find("examples/demo/library.xml"), std::string::npos) << error;
    }
}
