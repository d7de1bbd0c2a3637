#include "runtime/render/Renderer.h"

#include "runtime/render/CairoConvert.h"
#include "runtime/render/DisplayPainter.h"
#include "runtime/render/Png.h"

namespace rt {

Renderer::Renderer(const Stage& stage) : m_stage(stage), m_frame(stage.stageWidth(), stage.stageHeight()) {}

Renderer::~Renderer() { detach(); }

const Surface& Renderer::render() {
    if (m_frame.width() != m_stage.stageWidth() || m_frame.height() != m_stage.stageHeight())
        m_frame = Surface(m_stage.stageWidth(), m_stage.stageHeight());
    cairo_t* cr = cairo_create(m_frame.cairo());
    setSourceRgb(cr, m_background);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    paintDisplayObject(cr, m_stage, m_stage.localMatrix(), ColorTransform(), PaintOptions());
    cairo_destroy(cr);
    cairo_surface_flush(m_frame.cairo());
    return m_frame;
}

bool Renderer::writeScreenshot(const std::string& path, std::string* error) {
    return writePng(render(), path, error);
}

void Renderer::attach(Loop& loop, std::function<void(const Surface&)> onFrame) {
    detach();
    m_loop = &loop;
    m_handler = loop.addPhaseHandler(Phase::Render, [this, onFrame = std::move(onFrame)] {
        const Surface& f = render();
        if (onFrame) onFrame(f);
    });
}

void Renderer::detach() {
    if (!m_loop) return;
    m_loop->removePhaseHandler(m_handler);
    m_loop = nullptr;
}

} // namespace rt
