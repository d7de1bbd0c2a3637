#include "runtime/render/Renderer.h"

#include <algorithm>

#include "runtime/render/CairoConvert.h"
#include "runtime/render/DisplayPainter.h"
#include "runtime/render/FilterChain.h"
#include "runtime/render/Png.h"

namespace rt {

namespace {

// The frame is drawn in fixed bands of whole rows, the same bands whether
// the frame is drawn whole or in part. Image sampling, gradients and clip
// edges round a few pixels differently depending on where a drawing
// operation starts on the target, so only drawing each band exactly the
// same way makes a partial frame equal a whole one pixel for pixel.
constexpr int kBandHeight = 64;

// Drawn rectangles are widened by this much: a filtered object's edge can
// put pixels a little past the place the damage tracker gives it.
constexpr int kAreaMargin = 2;

// Shapes' pictures kept between frames: 8 MiB of pixels, about five frames
// of 760 x 580 (a room keeps under 3, the lobby about 4); those of objects
// taken off the stage are let go every so many frames.
constexpr long long kShapePicturePixels = 2LL * 1024 * 1024;
constexpr unsigned kDropRemovedEvery = 32;

// The bands any of rects touches, top to bottom, each with the parts of it
// the rects (widened) cover, overlapping parts merged.
std::vector<PaintBand> bandsTouched(const std::vector<PixelRect>& rects, int width, int height) {
    std::vector<PaintBand> bands;
    for (int top = 0; top < height; top += kBandHeight) {
        PaintBand band;
        band.clip = {0, top, width, std::min(kBandHeight, height - top)};
        for (const PixelRect& r : rects) {
            if (r.empty()) continue;
            PixelRect part = PixelRect{r.x - kAreaMargin, r.y - kAreaMargin, r.width + 2 * kAreaMargin,
                                       r.height + 2 * kAreaMargin}
                                 .intersection(band.clip);
            if (part.empty()) continue;
            for (auto it = band.areas.begin(); it != band.areas.end();) {
                if (it->intersects(part)) {
                    part = part.united(*it);
                    band.areas.erase(it);
                    it = band.areas.begin();
                } else {
                    ++it;
                }
            }
            band.areas.push_back(part);
            band.bounds = band.bounds.united(part);
        }
        if (!band.areas.empty()) bands.push_back(std::move(band));
    }
    return bands;
}

void addAreas(cairo_t* cr, const std::vector<PaintBand>& bands) {
    for (const PaintBand& band : bands)
        for (const PixelRect& r : band.areas) cairo_rectangle(cr, r.x, r.y, r.width, r.height);
}

} // namespace

Renderer::Renderer(const Stage& stage)
    : m_stage(stage), m_stageAlive(stage.weak_from_this()), m_stageShared(!m_stageAlive.expired()),
      m_damageId(stage.damage().subscribe(&filterSpread)), m_frame(stage.stageWidth(), stage.stageHeight()),
      m_shapePictures(kShapePicturePixels) {}

Renderer::~Renderer() {
    detach();
    if (!m_stageShared || !m_stageAlive.expired()) m_stage.damage().unsubscribe(m_damageId);
}

void Renderer::setBackgroundColor(std::uint32_t rgb) {
    if (rgb != m_background) m_wholeNext = true;
    m_background = rgb;
}

void Renderer::paint(cairo_surface_t* target, const std::vector<PaintBand>& bands) {
    // Straight into the target in one walk of the tree, each object under a
    // clip of each band it reaches.
    cairo_t* cr = cairo_create(target);
    addAreas(cr, bands);
    cairo_clip(cr);
    setSourceRgb(cr, m_background);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_reset_clip(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    PaintOptions options;
    options.cachedPictures = true;
    // A whole repaint forced for comparison draws from scratch.
    options.keptBetweenFrames = !m_fullRepaint;
    options.shapePictures = m_fullRepaint ? nullptr : &m_shapePictures;
    options.bands = bands;
    options.filterRuns = &m_filterRuns;
    paintDisplayObject(cr, m_stage, m_stage.localMatrix(), ColorTransform(), options);
    cairo_destroy(cr);
}

void Renderer::paintAreas(const std::vector<PaintBand>& bands) {
    long long covered = 0; // the areas are disjoint
    for (const PaintBand& band : bands)
        for (const PixelRect& r : band.areas) covered += r.area();
    if (covered == static_cast<long long>(m_frame.width()) * m_frame.height()) {
        paint(m_frame.cairo(), bands);
        return;
    }
    // Objects reaching an area are drawn over their whole band, or whole
    // when small, which the frame's pixels beside the areas must not see:
    // they are drawn aside and only the areas copied into the frame.
    if (!m_aside || m_aside->width() != m_frame.width() || m_aside->height() != m_frame.height())
        m_aside.emplace(m_frame.width(), m_frame.height());
    paint(m_aside->cairo(), bands);
    cairo_surface_flush(m_aside->cairo());
    cairo_t* cr = cairo_create(m_frame.cairo());
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, m_aside->cairo(), 0, 0);
    addAreas(cr, bands);
    cairo_fill(cr);
    cairo_destroy(cr);
}

const Surface& Renderer::render() {
    if (m_frame.width() != m_stage.stageWidth() || m_frame.height() != m_stage.stageHeight()) {
        m_frame = Surface(m_stage.stageWidth(), m_stage.stageHeight());
        m_wholeNext = true;
    }
    // Taken every frame, so the tracker's round ends even when it is unused.
    const DamageRegion damage = m_stage.damage().take(m_damageId, m_frame.width(), m_frame.height());
    const int width = m_frame.width(), height = m_frame.height();
    const bool whole = m_fullRepaint || m_wholeNext || damage.whole() || loneMaskChanged();
    const std::vector<PaintBand> bands =
        bandsTouched(whole ? std::vector<PixelRect>{{0, 0, width, height}} : damage.rects(), width, height);
    m_repainted.clear();
    if (!bands.empty()) {
        for (const PaintBand& band : bands) m_repainted.insert(m_repainted.end(), band.areas.begin(), band.areas.end());
        paintAreas(bands);
        keepLoneMasks(masksInUse(m_stage));
    }
    m_wholeNext = false;
    if (++m_renders % kDropRemovedEvery == 0) m_shapePictures.dropOutside(m_stage);
    cairo_surface_flush(m_frame.cairo());
    return m_frame;
}

void Renderer::keepLoneMasks(const std::vector<const DisplayObject*>& masks) {
    m_loneMasks.clear();
    for (const DisplayObject* mask : masks) {
        const DisplayObject& root = mask->treeRoot();
        if (&root == &m_stage) continue; // the stage's tracker follows it
        m_loneMasks.push_back({mask->weak_from_this(), root.weak_from_this(), root.contentRevision(),
                               mask->contentRevision(), mask->concatenatedMatrix()});
    }
}

bool Renderer::loneMaskChanged() const {
    // Anything in a tree, or about the mask, grows the revisions; the
    // matrix covers the moves of the mask and of its ancestors.
    for (const LoneMask& kept : m_loneMasks) {
        const auto mask = kept.mask.lock();
        if (!mask) return true;
        const DisplayObject& root = mask->treeRoot();
        if (&root == &m_stage) continue; // came onto the stage, which damaged what it masks
        if (kept.root.lock().get() != &root || root.contentRevision() != kept.rootRevision ||
            mask->contentRevision() != kept.maskRevision || !(mask->concatenatedMatrix() == kept.toRoot))
            return true;
    }
    return false;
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
