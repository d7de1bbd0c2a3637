#pragma once
// Turns the stage into a frame image: on demand (screenshots, headless runs)
// or every frame in the loop's render phase for a window.
#include <cstdint>
#include <functional>
#include <string>

#include "runtime/core/Loop.h"
#include "runtime/display/Stage.h"
#include "runtime/render/Surface.h"

namespace rt {

class Renderer {
public:
    explicit Renderer(const Stage& stage);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // What shows where nothing is drawn (0xRRGGBB).
    void setBackgroundColor(std::uint32_t rgb) { m_background = rgb; }

    // Draws the stage now; the frame has the stage's current size.
    const Surface& render();
    // The last frame drawn.
    const Surface& frame() const { return m_frame; }
    bool writeScreenshot(const std::string& path, std::string* error = nullptr);

    // Draws each frame in Phase::Render and hands the frame to onFrame.
    // Nothing is drawn until this is called, so a headless run pays only
    // for the frames it asks for.
    void attach(Loop& loop, std::function<void(const Surface&)> onFrame);
    void detach();

private:
    const Stage& m_stage;
    std::uint32_t m_background = 0xFFFFFF;
    Surface m_frame;
    Loop* m_loop = nullptr;
    HandlerId m_handler = 0;
};

} // namespace rt
