/*
 * Builds a stage, a tweener and the demo scene on a frame loop, then runs that loop either
 * headless or in a window. Headless runs always have a frame limit and draw only if a screenshot
 * is wanted; windowed runs draw through a renderer attached to the loop. Both end in the same
 * screenshot step, whose result becomes the exit code.
 */
#include "apps/bingo/Run.h"

#include <cstdio>
#include <memory>
#include <string>

#include "apps/demo/DemoScene.h"
#include "runtime/core/Loop.h"
#include "runtime/display/Stage.h"
#include "runtime/render/Png.h"
#include "runtime/render/Renderer.h"
#include "runtime/tween/Tweener.h"
#include "runtime/window/StageInput.h"
#include "runtime/window/Window.h"

namespace bingo {

namespace {

constexpr long kHeadlessFrames = 48;

// Gives the exit code: 0 when no screenshot was asked for or it was written, 1 when writing
// failed.
int writeScreenshot(const rt::Surface& frame, const Options& options) {
    if (!options.screenshot) return 0;
    std::string error;
    if (!rt::writePng(frame, *options.screenshot, &error)) {
        std::fprintf(stderr, "bingo: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

int runHeadless(const Options& options) {
    rt::Loop loop(true);
    // Display objects (the stage too) live in shared pointers; the frame
    // step walks the stage's tree through them.
    auto stageHolder = rt::make<rt::Stage>(loop, options.width, options.height);
    rt::Stage& stage = *stageHolder;
    rt::Tweener tweener(loop);
    demo::DemoScene scene(stage, tweener);
    // The dereference relies on the fallback being a real count: with neither frames nor seconds
    // given, the loop runs 48 frames.
    loop.run(*framesToRun(options, loop.frameRate(), kHeadlessFrames));
    if (!options.screenshot) return 0; // nothing to look at: never drawn
    rt::Renderer renderer(stage);
    return writeScreenshot(renderer.render(), options);
}

int runWindowed(const Options& options) {
    rt::Loop loop(false);
    // Display objects (the stage too) live in shared pointers; the frame
    // step walks the stage's tree through them.
    auto stageHolder = rt::make<rt::Stage>(loop, options.width, options.height);
    rt::Stage& stage = *stageHolder;
    rt::Tweener tweener(loop);
    std::string error;
    auto window = rt::Window::open({.title = "Bingo", .stageWidth = options.width, .stageHeight = options.height},
                                   &error);
    // Checked before the scene and renderer are made, so a failed open leaves with code 1 and no
    // frame run.
    if (!window) {
        std::fprintf(stderr, "bingo: %s (use --headless to run without a display)\n", error.c_str());
        return 1;
    }
    demo::DemoScene scene(stage, tweener);
    rt::routeInputToStage(*window, stage);
    window->attach(loop);
    rt::Renderer renderer(stage);
    renderer.attach(loop, [&](const rt::Surface& frame) {
        frame.beginPixels();
        window->present(frame.row(0), frame.width(), frame.height(), frame.strideBytes());
        window->setHandCursor(stage.cursor() == rt::Cursor::Hand);
    });
    const std::optional<long> frames = framesToRun(options, loop.frameRate(), std::nullopt);
    // With no count given, -1 is passed and the loop has no frame limit.
    loop.run(frames ? *frames : -1);
    // The callback holds references to the window and stage, so it is detached while both still
    // exist. The screenshot then uses the frame the renderer already holds.
    renderer.detach();
    window->detach();
    return writeScreenshot(renderer.frame(), options);
}

} // namespace

int run(const Options& options) { return options.headless ? runHeadless(options) : runWindowed(options); }

} // namespace bingo
