/*
 * Runs an SDL window in two independent directions, frames out and events in. Outgoing frames are
 * copied into one streaming texture of the stage's size, which is then drawn scaled between the
 * bars. Incoming events are first queued by the idle hook and later translated and handed to the
 * callbacks in the input phase. Both directions meet in two flags: a lost or new texture clears
 * m_textureFilled, which forces a whole upload, and a window event sets m_showAgain, which forces
 * a redraw even when no pixels changed. The stage size last presented also decides how pointer
 * positions are mapped.
 */
#include "runtime/window/Window.h"

#include <SDL.h>

#include "runtime/window/KeyMap.h"

namespace rt {

namespace {

KeyPress keyPress(const SDL_Event& e) {
    // The mask KMOD_SHIFT covers the left and right keys alike, as do the ones for Ctrl and Alt.
    // Shift is needed twice: it selects the character and is reported as a modifier.
    const SDL_Keysym& k = e.key.keysym;
    const bool shift = (k.mod & KMOD_SHIFT) != 0;
    return {classicKeyCode(k.sym), classicCharCode(k.sym, shift), (k.mod & KMOD_CTRL) != 0, shift,
            (k.mod & KMOD_ALT) != 0};
}

} // namespace

std::unique_ptr<Window> Window::open(const WindowOptions& options, std::string* error) {
    // Reads SDL's error text at once, so it has to run before any clean-up call that could replace
    // that text. The error pointer may be null when the caller wants no reason.
    auto fail = [&](const char* what) -> std::unique_ptr<Window> {
        if (error) *error = std::string(what) + ": " + SDL_GetError();
        return nullptr;
    };
    // Each successful start needs one matching SDL_QuitSubSystem: the failure paths below make it
    // themselves, and after success the destructor does.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("cannot start the video system");
    Uint32 flags = SDL_WINDOW_RESIZABLE;
    if (options.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          options.windowWidth > 0 ? options.windowWidth : options.stageWidth,
                                          options.windowHeight > 0 ? options.windowHeight : options.stageHeight, flags);
    if (!window) {
        auto result = fail("cannot open the window");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return result;
    }
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
    if (!renderer) {
        auto result = fail("cannot draw into the window");
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return result;
    }
    // SDL reads this hint when a texture is created, so it must be set before the constructor
    // makes the first one.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // From here the Window owns both handles. The constructor is private, which rules out
    // std::make_unique.
    return std::unique_ptr<Window>(new Window(window, renderer, options));
}

Window::Window(SDL_Window* window, SDL_Renderer* renderer, const WindowOptions& options)
    : m_window(window),
      m_renderer(renderer),
      m_arrow(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW)),
      m_hand(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND)),
      m_stageWidth(options.stageWidth),
      m_stageHeight(options.stageHeight) {
    // Needs m_renderer and the stage size, which the initialisers have set by now. m_texture is
    // still null, so nothing is destroyed on this first call.
    createTexture();
    SDL_StartTextInput();
}

Window::~Window() {
    // The hooks in the loop capture this window, so they go first. The texture is then freed
    // before its renderer, and the renderer before its window.
    detach();
    SDL_StopTextInput();
    if (m_hand) SDL_FreeCursor(m_hand);
    if (m_arrow) SDL_FreeCursor(m_arrow);
    if (m_texture) SDL_DestroyTexture(m_texture);
    SDL_DestroyRenderer(m_renderer);
    SDL_DestroyWindow(m_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Letterbox Window::letterbox() const {
    int w = 0, h = 0;
    // Mouse events are given in window coordinates, so the mapping for input starts from the
    // window size, while present() uses the renderer's output size.
    SDL_GetWindowSize(m_window, &w, &h);
    return Letterbox::fit(m_stageWidth, m_stageHeight, w, h);
}

void Window::createTexture() {
    if (m_texture) SDL_DestroyTexture(m_texture);
    // A new texture has undefined contents, so the next present() has to upload the whole frame
    // whatever rectangles it is given.
    m_textureFilled = false;
    // Cairo's ARGB32 words are SDL's ARGB8888; frames are opaque, so no blending.
    m_texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, m_stageWidth,
                                  m_stageHeight);
    if (m_texture) SDL_SetTextureBlendMode(m_texture, SDL_BLENDMODE_NONE);
}

void Window::present(const std::uint32_t* pixels, int width, int height, int strideBytes) {
    present(pixels, width, height, strideBytes, {PixelRect{0, 0, width, height}});
}

void Window::present(const std::uint32_t* pixels, int width, int height, int strideBytes,
                     const std::vector<PixelRect>& changed) {
    // An empty frame is ignored before anything is touched, so lastUpload() still tells of the
    // present() before it.
    if (width <= 0 || height <= 0) return;
    m_lastUpload.clear();
    bool whole = !m_textureFilled; // a new texture holds nothing yet
    if (width != m_stageWidth || height != m_stageHeight) {
        // The stage changed size: the picture and the letterbox follow it.
        m_stageWidth = width;
        m_stageHeight = height;
        createTexture();
        whole = true;
    }
    if (!m_texture) return;
    const PixelRect frame{0, 0, width, height};
    if (whole) {
        SDL_UpdateTexture(m_texture, nullptr, pixels, strideBytes);
        m_lastUpload.push_back(frame);
        m_textureFilled = true;
    } else {
        for (const PixelRect& r : changed) {
            // Clipping keeps the reads inside the pixel buffer. In a 100x50 frame, a change of
            // 30x30 at (90,40) becomes 10x10 at the same corner, and one wholly outside is
            // skipped.
            const PixelRect part = r.intersection(frame);
            if (part.empty()) continue;
            const SDL_Rect area{part.x, part.y, part.width, part.height};
            // Counts in bytes because the stride is in bytes and may include padding. With a
            // stride of 400, the part at (90,40) starts at 40 * 400 + 90 * 4 = 16360.
            const auto* first = reinterpret_cast<const unsigned char*>(pixels) +
                                static_cast<std::ptrdiff_t>(part.y) * strideBytes +
                                static_cast<std::ptrdiff_t>(part.x) * 4;
            SDL_UpdateTexture(m_texture, &area, first, strideBytes);
            m_lastUpload.push_back(part);
        }
    }
    // With m_showAgain set and nothing uploaded, the code goes on and draws the picture the
    // texture already holds.
    if (m_lastUpload.empty() && !m_showAgain) return; // the shown picture is still right
    m_showAgain = false;
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(m_renderer, &outW, &outH);
    const Letterbox box = Letterbox::fit(m_stageWidth, m_stageHeight, outW, outH);
    // The offset is cut to whole pixels and the size rounded to the nearest. A 960x640 stage in a
    // 961x640 output has an offset of 0.5, so it is drawn at 0 with a width of 960.
    const SDL_Rect dest{static_cast<int>(box.offsetX), static_cast<int>(box.offsetY), static_cast<int>(box.width + 0.5),
                        static_cast<int>(box.height + 0.5)};
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
    // The whole output is cleared on each redraw, since SDL does not promise to keep the previous
    // contents after a present; this also paints the bars.
    SDL_RenderClear(m_renderer);
    SDL_RenderCopy(m_renderer, m_texture, nullptr, &dest);
    SDL_RenderPresent(m_renderer);
}

void Window::setTitle(const std::string& title) { SDL_SetWindowTitle(m_window, title.c_str()); }

void Window::setHandCursor(bool hand) {
    if (hand == m_handShown) return;
    m_handShown = hand;
    // A cursor SDL could not create is null, and then the shown one stays.
    if (SDL_Cursor* c = hand ? m_hand : m_arrow) SDL_SetCursor(c);
}

// SDL's desktop full-screen flag contains the bit of ordinary full screen, so this test is true
// for either kind.
bool Window::fullScreen() const { return (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

void Window::toggleFullScreen() {
    SDL_SetWindowFullscreen(m_window, fullScreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    m_showAgain = true;
}

void Window::collectEvents(double waitMs) {
    SDL_Event e;
    // The fraction is dropped, so a wait below 1 ms becomes a plain poll that does not block.
    const int timeout = waitMs > 0 ? static_cast<int>(waitMs) : 0;
    if (timeout > 0 ? SDL_WaitEventTimeout(&e, timeout) : SDL_PollEvent(&e)) {
        // Copying the event is enough for typed text too, because SDL stores it in the event
        // itself. After the first event the rest of the queue is drained without waiting.
        m_pending.push_back(e);
        while (SDL_PollEvent(&e)) m_pending.push_back(e);
    }
}

void Window::dispatchEvents() {
    std::vector<SDL_Event> events;
    // The queue is emptied before the first callback runs. Events collected by a callback go into
    // the fresh queue and wait for the next dispatch, and the loop below never walks a vector that
    // is growing.
    events.swap(m_pending);
    for (const SDL_Event& e : events) dispatch(e);
}

void Window::dispatch(const SDL_Event& e) {
    const WindowCallbacks& cb = m_callbacks;
    auto at = [&](int x, int y) { return letterbox().toStage(x, y); };
    switch (e.type) {
    case SDL_QUIT:
        if (cb.quit) cb.quit();
        break;
    case SDL_MOUSEMOTION:
        if (cb.pointerMove) cb.pointerMove(at(e.motion.x, e.motion.y));
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT && cb.pointerDown) cb.pointerDown(at(e.button.x, e.button.y));
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT && cb.pointerUp) cb.pointerUp(at(e.button.x, e.button.y));
        break;
    case SDL_MOUSEWHEEL:
        if (cb.wheel) {
            int x = 0, y = 0;
            // The position is asked for here, so it is the pointer's place at dispatch time. With
            // flipped scrolling SDL reports the opposite sign, which is turned back to keep
            // positive as away from the user.
            SDL_GetMouseState(&x, &y);
            const int delta = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
            cb.wheel(at(x, y), delta);
        }
        break;
    case SDL_KEYDOWN:
        if (e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT)) {
            // Holding the keys sends repeats, which would flip the mode back and forth. They are
            // swallowed, and the callbacks do not get this key press either.
            if (!e.key.repeat) toggleFullScreen();
            break;
        }
        // Code 0 marks a key without a classic code, and such a key is not reported.
        if (const KeyPress k = keyPress(e); k.keyCode != 0 && cb.keyDown) cb.keyDown(k);
        break;
    case SDL_KEYUP:
        if (const KeyPress k = keyPress(e); k.keyCode != 0 && cb.keyUp) cb.keyUp(k);
        break;
    case SDL_TEXTINPUT:
        if (cb.textInput) cb.textInput(e.text.text);
        break;
    case SDL_RENDER_TARGETS_RESET:
        // The texture's pixels are lost: only a whole frame restores them.
        m_textureFilled = false;
        break;
    case SDL_RENDER_DEVICE_RESET:
        createTexture(); // the old texture is gone with the device
        break;
    case SDL_WINDOWEVENT:
        m_showAgain = true; // shown, resized, uncovered: draw the picture again
        switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
            // Minimising can bring both a minimise and a focus-lost event, and m_active lets only
            // a real change through. It starts true, so a first focus gain is not reported.
            if (!m_active && cb.activate) cb.activate();
            m_active = true;
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
            if (m_active && cb.deactivate) cb.deactivate();
            m_active = false;
            break;
        default:
            break;
        }
        break;
    default:
        break;
    }
}

void Window::attach(Loop& loop) {
    // A window serves one loop at a time, so an earlier one is released first. The loop must
    // outlive the attachment, because detach() and the destructor call into it.
    detach();
    m_loop = &loop;
    loop.setIdleHook([this](double waitMs) { collectEvents(waitMs); });
    m_inputHandler = loop.addPhaseHandler(Phase::Input, [this] { dispatchEvents(); });
}

void Window::detach() {
    if (!m_loop) return;
    m_loop->setIdleHook({});
    m_loop->removePhaseHandler(m_inputHandler);
    m_loop = nullptr;
}

} // namespace rt
