/*
 * Carries one run of the program from its options to its exit code. Both ways of running build the
 * shell through startSession, drive it with the loop, save, and then write the screenshot if one
 * was asked for. The windowed way also joins window, stage and renderer for the length of the loop
 * and takes them apart again before its locals are destroyed. Standard exceptions from either way
 * end in run, which turns them into a message and code 1.
 */
#include "app/Run.h"

#include <cmath>
#include <cstdio>
#include <exception>
#include <memory>
#include <string>

#include "app/StartupShell.h"
#include "runtime/store/DataHome.h"
#include "app/platform/WindowInput.h"
#include "runtime/core/Loop.h"
#include "runtime/render/Png.h"
#include "runtime/render/Renderer.h"
#include "runtime/window/Window.h"

namespace bingo {

namespace {

constexpr long kHeadlessFrames = 48;

// Having no screenshot to write counts as success. A failed write makes the exit code 1 even
// though the run itself went through.
int writeScreenshot(const rt::Surface& frame, const Options& options) {
    if (!options.screenshot) return 0;
    std::string error;
    if (!rt::writePng(frame, *options.screenshot, &error)) {
        std::fprintf(stderr, "bingo: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

// On null the reason has already been printed, so the callers only return 1.
std::unique_ptr<StartupShell> startSession(rt::Loop& loop, const Options& options) {
    std::string error;
    // Comes before rt::dataHome() is read below, so that the shell gets the chosen folder.
    if (options.dataHome) rt::setDataHomeOverride(*options.dataHome);
    ShellOptions shell;
    shell.dataFolder = options.dataFolder;
    shell.dataHome = rt::dataHome();
    shell.profile = options.profile;
    shell.headless = options.headless;
    shell.width = options.width;
    shell.height = options.height;
    shell.service = options.service;
    // The operator's ad network offers its incentive ads to the player.
    shell.incentiveAdsOffered = true;
    auto session = StartupShell::start(loop, shell, &error);
    if (!session) std::fprintf(stderr, "bingo: %s\n", error.c_str());
    return session;
}

int runHeadless(const Options& options) {
    // A standalone service answers in real time, so the loop keeps to it.
    rt::Loop loop(!options.service.has_value());
    auto session = startSession(loop, options);
    if (!session) return 1;
    // With a fallback given the optional always holds a value, so it is read without a test: 48
    // frames when neither --frames nor --seconds is set.
    loop.run(*framesToRun(options, loop.frameRate(), kHeadlessFrames));
    // A failed save is reported but does not change the exit code.
    if (!session->saveBeforeQuit()) std::fprintf(stderr, "bingo: the last changes could not be saved\n");
    if (!options.screenshot) return 0; // nothing to look at: never drawn
    // Made only after the loop has ended, so the single render shows the stage as the last frame
    // left it.
    rt::Renderer renderer(session->stage());
    return writeScreenshot(renderer.render(), options);
}

int runWindowed(const Options& options) {
    rt::Loop loop(false);
    auto session = startSession(loop, options);
    if (!session) return 1;
    rt::Stage& stage = session->stage();
    std::string error;
    // The session starts first because the window takes its title and size from it.
    auto window = rt::Window::open(
        {.title = session->windowTitle(), .stageWidth = stage.stageWidth(), .stageHeight = stage.stageHeight()},
        &error);
    if (!window) {
        std::fprintf(stderr, "bingo: %s (use --headless to run without a display)\n", error.c_str());
        return 1;
    }
    routeWindowInput(*window, stage, session->hostInput());
    window->attach(loop);
    // The window tells no sizes; its letterbox gives them away each frame.
    const rt::HandlerId sizeWatch = loop.addPhaseHandler(rt::Phase::Input, [&] {
        const rt::Letterbox box = window->letterbox();
        // The offset is counted once for each side of the picture: a box 800 wide with an offset
        // of 100 means a window 1000 wide.
        session->hostInput().windowSized(static_cast<int>(std::lround(box.width + 2 * box.offsetX)),
                                         static_cast<int>(std::lround(box.height + 2 * box.offsetY)));
    });
    rt::Renderer renderer(stage);
    renderer.attach(loop, [&](const rt::Surface& frame, const std::vector<rt::PixelRect>& drawn) {
        frame.beginPixels();
        window->present(frame.row(0), frame.width(), frame.height(), frame.strideBytes(), drawn);
        window->setHandCursor(stage.cursor() == rt::Cursor::Hand);
    });
    const std::optional<long> frames = framesToRun(options, loop.frameRate(), std::nullopt);
    // Without --frames or --seconds there is no count, and -1 lets the loop run until the window
    // closes.
    loop.run(frames ? *frames : -1);
    if (!session->saveBeforeQuit()) std::fprintf(stderr, "bingo: the last changes could not be saved\n");
    // The handlers refer to locals of this function, so they come off the loop before those are
    // destroyed. The renderer itself lives on to the return, where its last frame is read for the
    // screenshot.
    renderer.detach();
    loop.removePhaseHandler(sizeWatch);
    window->detach();
    return writeScreenshot(renderer.frame(), options);
}

} // namespace

int run(const Options& options) {
    // What the start cannot get past (a stored-data folder that cannot be made,
    // a database another game holds) ends the program with its reason, not an abort.
    try {
        return options.headless ? runHeadless(options) : runWindowed(options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bingo: cannot go on: %s\n", e.what());
        return 1;
    }
}

} // namespace bingo
