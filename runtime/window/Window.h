#pragma once
// The desktop window: shows the stage's frame image scaled to fit with black
// bars, turns pointer and key input into stage coordinates and key codes, and
// reports focus, minimise and quit. Plugs into the loop: it waits for events
// between frames and hands them out in the input phase.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/core/Loop.h"
#include "runtime/display/DamageRegion.h"
#include "runtime/window/Letterbox.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Cursor;
union SDL_Event;

namespace rt {

struct KeyPress {
    int keyCode = 0;       // the classic code (see KeyMap.h)
    unsigned charCode = 0; // the character it carries, 0 for none
    bool ctrl = false;
    bool shift = false;
    bool alt = false;
};

struct WindowCallbacks {
    std::function<void(StagePoint)> pointerMove;
    std::function<void(StagePoint)> pointerDown;
    std::function<void(StagePoint)> pointerUp;
    std::function<void(StagePoint, int delta)> wheel; // positive: away from the user
    std::function<void(const KeyPress&)> keyDown;
    std::function<void(const KeyPress&)> keyUp;
    std::function<void(const std::string& utf8)> textInput;
    std::function<void()> activate;   // focus gained or restored
    std::function<void()> deactivate; // focus lost or minimised
    std::function<void()> quit;       // the user closed the window
};

struct WindowOptions {
    std::string title = "Bingo";
    int stageWidth = 960;
    int stageHeight = 640;
    int windowWidth = 0; // the window's first size; 0: the stage's
    int windowHeight = 0;
    bool fullScreen = false;
};

class Window {
public:
    // Opens the window (initialises video); nothing and a reason on failure.
    static std::unique_ptr<Window> open(const WindowOptions& options, std::string* error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    void setCallbacks(WindowCallbacks callbacks) { m_callbacks = std::move(callbacks); }

    // Shows one frame: premultiplied ARGB32 words of the stage's size (a new
    // size is taken as the stage's new size).
    void present(const std::uint32_t* pixels, int width, int height, int strideBytes);
    // The same, when only the changed rectangles of the frame differ from
    // the last one shown: only those are uploaded. With none (and nothing
    // of the window to redraw) the shown picture stays as it is.
    void present(const std::uint32_t* pixels, int width, int height, int strideBytes,
                 const std::vector<PixelRect>& changed);
    // The rectangles the last present() uploaded (the whole frame after a
    // size change).
    const std::vector<PixelRect>& lastUpload() const { return m_lastUpload; }

    void setTitle(const std::string& title);
    void setHandCursor(bool hand);
    // Alt+Enter does the same from the keyboard.
    void toggleFullScreen();
    bool fullScreen() const;

    Letterbox letterbox() const;

    // Waits up to waitMs for events and queues them (the loop's idle hook).
    void collectEvents(double waitMs);
    // Hands queued events to the callbacks (the loop's input phase).
    void dispatchEvents();

    // Installs the idle hook and the input phase handler; detach() undoes it.
    void attach(Loop& loop);
    void detach();

private:
    Window(SDL_Window* window, SDL_Renderer* renderer, const WindowOptions& options);
    void dispatch(const SDL_Event& event);
    void createTexture();

    SDL_Window* m_window;
    SDL_Renderer* m_renderer;
    SDL_Texture* m_texture = nullptr;
    SDL_Cursor* m_arrow = nullptr;
    SDL_Cursor* m_hand = nullptr;
    bool m_handShown = false;
    bool m_active = true;
    int m_stageWidth;
    int m_stageHeight;
    WindowCallbacks m_callbacks;
    std::vector<SDL_Event> m_pending;
    std::vector<PixelRect> m_lastUpload;
    bool m_textureFilled = false;
    bool m_showAgain = true; // the window needs the picture drawn again
    Loop* m_loop = nullptr;
    HandlerId m_inputHandler = 0;
};

} // namespace rt
