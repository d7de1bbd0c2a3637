#include "runtime/render/Renderer.h"

#include "runtime/render/CairoConvert.h"
#include "runtime/render/DisplayPainter.h"
#include "runtime/render/FilterChain.h"
#include "runtime/render/Png.h"

namespace rt {

Renderer::Renderer(const Stage& stage)
    : m_stage(stage), m_damageId(stage.damage().subscribe(&filterSpread)),
      m_frame(stage.stageWidth(), stage.stageHeight()) {}

Renderer::~Renderer() {
    detach();
    m_stage.damage().unsubscribe(m_damageId);
}

void Renderer::setBackgroundColor(std::uint32_t rgb) {
    if (rgb != m_background) m_wholeNext = true;
    m_background = rgb;
}

void Renderer::paint(const std::optional<PixelRect>& area) {
    cairo_t* cr = cairo_create(m_frame.cairo());
    PaintOptions options;
    if (area) {
        cairo_rectangle(cr, area->x, area->y, area->width, area->height);
        cairo_clip(cr);
        options.area = Rect(area->x, area->y, area->width, area->height);
    }
    setSourceRgb(cr, m_background);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    paintDisplayObject(cr, m_stage, m_stage.localMatrix(), ColorTransform(), options);
    cairo_destroy(cr);
}

const Surface& Renderer::render() {
    const int width = m_stage.stageWidth(), height = m_stage.stageHeight();
    if (m_frame.width() != width || m_frame.height() != height) {
        m_frame = Surface(width, height);
        m_wholeNext = true;
    }
    // Taken every frame, so the tracker's round ends even when it is unused.
    const DamageRegion damage = m_stage.damage().take(m_damageId, m_frame.width(), m_frame.height());
    if (m_fullRepaint || m_wholeNext || damage.whole()) {
        paint(std::nullopt);
        m_repainted = {PixelRect{0, 0, m_frame.width(), m_frame.height()}};
    } else {
        m_repainted = damage.rects();
        for (const PixelRect& r : m_repainted) paint(r);
    }
    m_wholeNext = false;
    cairo_surface_flush(m_frame.cairo());
    return m_frame;
}

bool Renderer::writeScreenshot(const std::string& path, std::string* error) {
    return writePng(render(), path, error);
}

void Renderer::attach(Loop& loop, std::function<void(const Surface&)> onFrame) {
    attach(loop, [onFrame = std::move(onFrame)](const Surface& f, const std::vector<PixelRect>&) {
        if (onFrame) onFrame(f);
    });
}

void Renderer::attach(Loop& loop, std::function<void(const Surface&, const std::vector<PixelRect>&)> onFrame) {
    detach();
    m_loop = &loop;
    m_handler = loop.addPhaseHandler(Phase::Render, [this, onFrame = std::move(onFrame)] {
        const Surface& f = render();
        if (onFrame) onFrame(f, m_repainted);
    });
}

void Renderer::detach() {
    if (!m_loop) return;
    m_loop->removePhaseHandler(m_handler);
    m_loop = nullptr;
}

} // namespace rt
