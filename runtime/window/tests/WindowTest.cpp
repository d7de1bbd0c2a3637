/*
 * Drives a real Window with events pushed into SDL's own queue and reads the results from the
 * callbacks and from lastUpload(). The fixture opens a new window for each test with a 100x50
 * stage in a 200x200 window, so the expected numbers follow from those sizes. No test reads pixels
 * back from the screen.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

#include <vector>

#include "runtime/window/Window.h"

// Runs on SDL's dummy video driver, so no display is needed; skipped where
// even that is unavailable.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL chooses its video driver when the video system starts, so this must come before
        // open().
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        std::string error;
        window = rt::Window::open({.title = "test", .stageWidth = 100, .stageHeight = 50, .windowWidth = 200, .windowHeight = 200}, &error);
        if (!window) GTEST_SKIP() << error;
        SDL_PumpEvents();
        // Opening a window may queue events of its own, such as a focus gain. They are dropped so
        // that a test sees only what it pushes.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    // SDL copies the event into its queue, so a local one may be passed and changed or pushed
    // again afterwards.
    static void push(SDL_Event e) { SDL_PushEvent(&e); }
    std::unique_ptr<rt::Window> window;
};

TEST_F(WindowTest, InputReachesTheCallbacksInStageCoordinatesDuringTheInputPhase) {
    std::vector<std::string> seen;
    window->setCallbacks({
        .pointerDown = [&](rt::StagePoint p) { seen.push_back("down " + std::to_string(int(p.x)) + "," + std::to_string(int(p.y))); },
        .keyDown = [&](const rt::KeyPress& k) {
            seen.push_back("key " + std::to_string(k.keyCode) + " " + std::to_string(k.charCode) + (k.shift ? " shift" : ""));
        },
        .textInput = [&](const std::string& t) { seen.push_back("text " + t); },
        .deactivate = [&] { seen.push_back("deactivate"); },
        .quit = [&] { seen.push_back("quit"); },
    });
    const rt::Letterbox box = window->letterbox();
    ASSERT_DOUBLE_EQ(box.scale, 2.0); // 100x50 in 200x200: bars above and below
    ASSERT_DOUBLE_EQ(box.offsetY, 50.0);

    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    // The window point (20,70) lies 20 below the upper bar, which gives (20 / 2, (70 - 50) / 2) =
    // (10,10) on the stage.
    down.button.x = 20;
    down.button.y = 70;
    push(down);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_q;
    key.key.keysym.mod = KMOD_LSHIFT;
    push(key);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    SDL_strlcpy(text.text.text, "é", sizeof text.text.text);
    push(text);
    SDL_Event lost{};
    lost.type = SDL_WINDOWEVENT;
    lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    push(lost);
    push(lost); // reported once
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);

    rt::Loop loop(true);
    window->attach(loop);
    // Called by hand in place of the idle hook, to show that collecting alone runs no callback.
    window->collectEvents(0);
    EXPECT_TRUE(seen.empty()); // held until the input phase
    loop.advanceFrames(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"down 10,10", "key 81 81 shift", "text é", "deactivate", "quit"}));
    // The loop is local and goes away before the fixture's window, whose destructor would
    // otherwise still call into it.
    window->detach();
}

TEST_F(WindowTest, UploadsOnlyWhatChangedOnceTheFrameIsShownWhole) {
    // Rows are 100 pixels of 4 bytes, hence the stride of 400 in the calls below.
    std::vector<std::uint32_t> frame(100 * 50, 0xFF336699);
    // A new texture takes the whole frame whatever was said to change.
    window->present(frame.data(), 100, 50, 400, {rt::PixelRect{10, 10, 5, 5}});
    EXPECT_EQ(window->lastUpload(), (std::vector<rt::PixelRect>{{0, 0, 100, 50}}));
    // Then only the changed parts, clipped to the frame; nothing at rest.
    window->present(frame.data(), 100, 50, 400, {rt::PixelRect{0, 20, 100, 10}, rt::PixelRect{90, 40, 30, 30}});
    EXPECT_EQ(window->lastUpload(), (std::vector<rt::PixelRect>{{0, 20, 100, 10}, {90, 40, 10, 10}}));
    // Relies on the present() above having cleared the redraw request; with no window event since,
    // there is nothing to upload or draw.
    window->present(frame.data(), 100, 50, 400, {});
    EXPECT_TRUE(window->lastUpload().empty());
    // A new stage size starts over with a whole frame.
    window->present(frame.data(), 50, 50, 200, {rt::PixelRect{0, 0, 1, 1}});
    EXPECT_EQ(window->lastUpload(), (std::vector<rt::PixelRect>{{0, 0, 50, 50}}));
}

TEST_F(WindowTest, UploadsTheWholeFrameAgainAfterTheRendererLosesItsTextures) {
    std::vector<std::uint32_t> frame(100 * 50, 0xFF336699);
    for (const Uint32 reset : {SDL_RENDER_TARGETS_RESET, SDL_RENDER_DEVICE_RESET}) {
        // Gets any pending whole upload out of the way, so that the next call is a partial one. In
        // the second round the texture is already filled and this uploads nothing.
        window->present(frame.data(), 100, 50, 400, {});
        window->present(frame.data(), 100, 50, 400, {rt::PixelRect{10, 10, 5, 5}});
        ASSERT_EQ(window->lastUpload(), (std::vector<rt::PixelRect>{{10, 10, 5, 5}}));
        SDL_Event e{};
        e.type = reset;
        push(e);
        window->collectEvents(0);
        // Dispatching directly works without a loop, since attach() only arranges for these same
        // two calls.
        window->dispatchEvents();
        window->present(frame.data(), 100, 50, 400, {rt::PixelRect{10, 10, 5, 5}});
        EXPECT_EQ(window->lastUpload(), (std::vector<rt::PixelRect>{{0, 0, 100, 50}})) << reset;
    }
}

TEST_F(WindowTest, PresentsFramesAndTogglesFullScreen) {
    std::vector<std::uint32_t> frame(100 * 50, 0xFF336699);
    window->present(frame.data(), 100, 50, 400);
    window->present(frame.data(), 50, 50, 200); // the stage became square
    // A 50x50 stage fits the 200x200 window four times, where the 100x50 one fitted twice.
    EXPECT_DOUBLE_EQ(window->letterbox().scale, 4.0);
    window->setHandCursor(true);
    const bool before = window->fullScreen();
    window->toggleFullScreen();
    // Compared with the state before, so the test does not depend on the mode the window opened
    // in.
    EXPECT_NE(window->fullScreen(), before);
}
