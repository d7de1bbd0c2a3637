// The pictures the painter draws objects through: a group (faded, blended
// or masked), the filtered picture of an object (kept on it between frames
// while what it was drawn from stays) and the kept picture of an object
// marked cacheAsBitmap.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>

#include "runtime/display/DamageTracker.h"
#include "runtime/display/WholePixelPicture.h"
#include "runtime/render/FilterChain.h"
#include "runtime/render/KeptFilterPictures.h"
#include "runtime/render/Painter.h"
#include "runtime/render/Surface.h"

namespace rt::paint {

namespace {

// Offscreen pictures for filters are capped so a runaway transform cannot
// ask for gigabytes.
constexpr int kMaxOffscreenSide = 8192;

// The kept picture of an object marked cacheAsBitmap: its content drawn
// with the matrix's scale and rotation and fraction of a pixel, at a whole
// pixel offset from where it is shown. Kept on the object, gone with it.
struct CachedPicture {
    double a = 0, b = 0, c = 0, d = 0, fracX = 0, fracY = 0;
    ColorTransform transform;
    std::uint64_t revision = 0;
    bool smooth = false;
    PixelRect rect; // in the picture's space (whole-pixel origin)
    std::optional<Surface> surface;
};

// A filtered object whose filtered picture, whole, holds no more pixels than
// this is filtered whole, whatever part of it a frame draws (see
// Painter::wholeFiltered); larger ones only as far as the clip needs.
constexpr long long kWholeFilteredPixels = 1024LL * 1024LL;

} // namespace

// The device pixels o's filtered picture covers, whole (whole-pixel edges).
std::optional<Rect> Painter::filteredReach(const DisplayObject& o, const Matrix& toDevice) {
    const Rect bounds = toDevice.transformRect(o.getBounds(&o));
    if (bounds.isEmpty()) return std::nullopt;
    const PassMargin m = filterChainMargin(o.filters());
    const double x0 = std::floor(bounds.left() - m.left), y0 = std::floor(bounds.top() - m.top);
    const double x1 = std::ceil(bounds.right() + m.right), y1 = std::ceil(bounds.bottom() + m.bottom);
    if (!(x1 > x0 && y1 > y0)) return std::nullopt;
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

// Where o, filtered, puts its pixels when it is drawn from the picture
// of its whole self (nothing when it is not): its filters run over all
// of it whatever part of the frame is drawn, so the picture is the same
// in every frame (kept, it is used again wherever the damage falls)
// and, copied at a whole-pixel offset, the same under any one
// rectangle. Not under a scroll rectangle's rounded edge, nor when the
// whole picture would be large.
std::optional<Rect> Painter::wholeFiltered(const DisplayObject& o, const Matrix& toDevice) const {
    if (m_scrolled > 0 || o.scrollRect() || zoomLevel(o, toDevice)) return std::nullopt;
    const std::optional<Rect> r = filteredReach(o, toDevice);
    if (!r || r->width > kMaxOffscreenSide || r->height > kMaxOffscreenSide ||
        r->width * r->height > static_cast<double>(kWholeFilteredPixels))
        return std::nullopt;
    return r;
}

// The scale a filtered object shown at a uniform scale that is not a
// power of two is filtered at: the next power of two up. Its content
// is drawn and filtered at that scale, with no translation, and the
// picture only scaled down into place (see zoomedPicture): a text
// zooming in or out is filtered once per power of two it passes, not
// once per step of its zoom, and is never enlarged. Nothing for any
// other placement, or when the picture would be large: such objects are
// filtered in device pixels.
std::optional<double> Painter::zoomLevel(const DisplayObject& o, const Matrix& toDevice) {
    if (toDevice.b != 0 || toDevice.c != 0 || toDevice.a != toDevice.d || !(toDevice.a > 0) ||
        !std::isfinite(toDevice.a))
        return std::nullopt;
    const double level = std::exp2(std::ceil(std::log2(toDevice.a)));
    if (level == toDevice.a || !std::isfinite(level)) return std::nullopt;
    const std::optional<Rect> r = filteredReach(o, Matrix(level, 0, 0, level, 0, 0));
    if (!r || r->width > kMaxOffscreenSide || r->height > kMaxOffscreenSide ||
        r->width * r->height > static_cast<double>(kWholeFilteredPixels))
        return std::nullopt;
    return level;
}

// Shows o's content from its kept picture, renewing it when the content
// or how it is drawn changed. False when it is too large to keep.
bool Painter::paintCached(const DisplayObject& o, const Matrix& toDevice, const ColorTransform& ct) {
    // A picture kept at whole pixels has no fraction of its own: it is
    // copied at the nearest whole pixel wherever the object moves.
    const bool snapped = pictureAtWholePixels(o);
    const double wholeX = snapped ? std::round(toDevice.tx) : std::floor(toDevice.tx);
    const double wholeY = snapped ? std::round(toDevice.ty) : std::floor(toDevice.ty);
    Matrix inPicture = toDevice;
    inPicture.tx = snapped ? 0 : inPicture.tx - wholeX;
    inPicture.ty = snapped ? 0 : inPicture.ty - wholeY;
    auto& kept = const_cast<DisplayObject&>(o).attached<CachedPicture>();
    const bool same = kept.surface && kept.a == inPicture.a && kept.b == inPicture.b && kept.c == inPicture.c &&
                      kept.d == inPicture.d && kept.fracX == inPicture.tx && kept.fracY == inPicture.ty &&
                      kept.transform == ct && kept.revision == o.contentRevision() &&
                      kept.smooth == m_options.smoothBitmaps;
    if (!same) {
        std::optional<Rect> extent = o.paintedExtent(inPicture);
        if (const auto* children = o.childList())
            for (const auto& child : *children) {
                auto e = subtreeExtent(*child, child->localMatrix() * inPicture, &filterSpread, m_options.keptBetweenFrames);
                if (e && !e->isEmpty()) extent = extent ? extent->unionWith(*e) : *e;
            }
        const PixelRect rect = extent ? PixelRect::covering(extent->inflated(1, 1)) : PixelRect{};
        if (rect.area() > kMaxCachedPixels) {
            kept.surface.reset();
            return false;
        }
        kept = CachedPicture{inPicture.a, inPicture.b, inPicture.c, inPicture.d, inPicture.tx, inPicture.ty,
                             ct, o.contentRevision(), m_options.smoothBitmaps, rect, std::nullopt};
        if (!rect.empty()) {
            // The whole content, whatever part of the frame asked: the
            // picture must not depend on it.
            kept.surface.emplace(rect.width, rect.height);
            cairo_surface_set_device_offset(kept.surface->cairo(), -rect.x, -rect.y);
            cairo_t* outer = m_cr;
            const std::optional<Rect> outerArea = m_area;
            const DisplayObject* outerBuilding = m_building;
            m_area.reset();
            m_building = &o;
            m_cr = cairo_create(kept.surface->cairo());
            paintContent(o, inPicture, ct);
            cairo_destroy(m_cr);
            m_cr = outer;
            m_area = outerArea;
            m_building = outerBuilding;
            cairo_surface_set_device_offset(kept.surface->cairo(), 0, 0);
            cairo_surface_flush(kept.surface->cairo());
        }
    }
    if (!kept.surface) return true; // draws nothing
    cairo_save(m_cr);
    cairo_identity_matrix(m_cr);
    cairo_set_source_surface(m_cr, kept.surface->cairo(), wholeX + kept.rect.x, wholeY + kept.rect.y);
    cairo_pattern_set_filter(cairo_get_source(m_cr), CAIRO_FILTER_NEAREST);
    cairo_paint(m_cr);
    cairo_restore(m_cr);
    return true;
}

cairo_pattern_t* Painter::groupPicture(const DisplayObject& o, const Matrix& toDevice, const ColorTransform& ct) {
    cairo_identity_matrix(m_cr);
    cairo_push_group(m_cr);
    paintContent(o, toDevice, ct);
    cairo_identity_matrix(m_cr);
    return cairo_pop_group(m_cr);
}

// The object drawn offscreen with room for its filters, the filters run,
// as a pattern in device space: all of it (whole), or as much as the
// clip needs. Nothing when it covers no pixels.
cairo_pattern_t* Painter::filteredPicture(const DisplayObject& o, const Matrix& toDevice, const ColorTransform& ct,
                                          const Rect* wholeReach) {
    const bool whole = wholeReach != nullptr;
    const std::optional<Rect> reach = whole ? std::optional<Rect>(*wholeReach) : filteredReach(o, toDevice);
    if (!reach) return nullptr;
    double x0 = reach->left(), y0 = reach->top(), x1 = reach->right(), y1 = reach->bottom();
    if (!whole) {
        const PassMargin m = filterChainMargin(o.filters());
        double cx0, cy0, cx1, cy1;
        cairo_save(m_cr);
        cairo_identity_matrix(m_cr);
        cairo_clip_extents(m_cr, &cx0, &cy0, &cx1, &cy1);
        cairo_restore(m_cr);
        // Content just outside the clip still spreads into it.
        const int spreadX = std::max(m.left, m.right);
        const int spreadY = std::max(m.top, m.bottom);
        x0 = std::max(x0, std::floor(cx0 - spreadX));
        y0 = std::max(y0, std::floor(cy0 - spreadY));
        x1 = std::min(x1, std::ceil(cx1 + spreadX));
        y1 = std::min(y1, std::ceil(cy1 + spreadY));
    }
    if (!(x1 > x0 && y1 > y0) || x1 - x0 > kMaxOffscreenSide || y1 - y0 > kMaxOffscreenSide) return nullptr;
    const PixelRect rect{static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0),
                         static_cast<int>(y1 - y0)};

    // The same part of an unchanged object is the same picture: kept
    // on the object between frames (see KeptFilterPictures).
    const FilterPictureSource source{toDevice,
                                     ct,
                                     o.contentRevision(),
                                     m_options.smoothBitmaps,
                                     !whole && m_area.has_value(),
                                     m_options.cachedPictures && o.cacheAsBitmap()};
    std::optional<Surface> once;
    return pictureAt(filteredSurface(o, toDevice, ct, rect, source, once), rect);
}

// o drawn and filtered whole at level (see zoomLevel), kept while its
// content, filters and colour transform stay, as a pattern that scales
// the picture down into o's place in device space. The scaled picture
// is sampled differently under another clip, so o is drawn under the
// same clip in every frame, as any group is.
cairo_pattern_t* Painter::zoomedPicture(const DisplayObject& o, const Matrix& toDevice, const ColorTransform& ct,
                                        double level) {
    const Matrix atLevel(level, 0, 0, level, 0, 0);
    const std::optional<Rect> reach = filteredReach(o, atLevel);
    if (!reach) return nullptr;
    const PixelRect rect{static_cast<int>(reach->x), static_cast<int>(reach->y), static_cast<int>(reach->width),
                         static_cast<int>(reach->height)};
    const FilterPictureSource source{atLevel, ct, o.contentRevision(), m_options.smoothBitmaps, false,
                                     m_options.cachedPictures && o.cacheAsBitmap()};
    std::optional<Surface> once;
    const Surface& picture = filteredSurface(o, atLevel, ct, rect, source, once);
    // Device to picture: back to o's space at level, less the corner.
    const double k = level / toDevice.a;
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(picture.cairo());
    cairo_matrix_t m;
    cairo_matrix_init(&m, k, 0, 0, k, -toDevice.tx * k - rect.x, -toDevice.ty * k - rect.y);
    cairo_pattern_set_matrix(pattern, &m);
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_BILINEAR);
    return pattern;
}

// o's content drawn at toPicture into a picture of rect (in the space
// toPicture maps to), with rect as the wanted area when one is set, and
// o's filters run over it. The picture kept on o for source when there is
// one; else made now and kept there for the next frames when o keeps its
// pictures, or held in once for this drawing only.
const Surface& Painter::filteredSurface(const DisplayObject& o, const Matrix& toPicture, const ColorTransform& ct,
                                        const PixelRect& rect, const FilterPictureSource& source,
                                        std::optional<Surface>& once) {
    KeptFilterPictures* kept = nullptr;
    if (m_options.keptBetweenFrames) {
        kept = &const_cast<DisplayObject&>(o).attached<KeptFilterPictures>();
        if (const Surface* found = kept->find(source, o.filters(), rect)) return *found;
    }
    Surface offscreen(rect.width, rect.height);
    cairo_surface_set_device_offset(offscreen.cairo(), -rect.x, -rect.y);
    cairo_t* outer = m_cr;
    const std::optional<Rect> outerArea = m_area;
    if (m_area) m_area = Rect(rect.x, rect.y, rect.width, rect.height);
    const int masksBefore = m_masksDrawn;
    m_cr = cairo_create(offscreen.cairo());
    paintContent(o, toPicture, ct);
    cairo_destroy(m_cr);
    m_cr = outer;
    m_area = outerArea;
    cairo_surface_set_device_offset(offscreen.cairo(), 0, 0);

    applyFilterChain(offscreen, o.filters());
    if (m_options.filterRuns) ++*m_options.filterRuns;
    // A mask inside may sit outside the subtree, where its changes do
    // not reach the object's revision: such pictures are not kept.
    if (kept && m_masksDrawn == masksBefore) return kept->keep(source, o.filters(), rect, std::move(offscreen));
    return once.emplace(std::move(offscreen));
}

// A picture placed at rect's corner in device space (the pattern holds
// its own reference to the pixels).
cairo_pattern_t* Painter::pictureAt(const Surface& picture, const PixelRect& rect) {
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(picture.cairo());
    cairo_matrix_t shift;
    cairo_matrix_init_translate(&shift, -rect.x, -rect.y);
    cairo_pattern_set_matrix(pattern, &shift);
    return pattern;
}

// The picture kept where the mask object (drawn in its own place in the
// tree) has coverage. Takes the picture, returns a new one.
cairo_pattern_t* Painter::maskedPicture(cairo_pattern_t* picture, const DisplayObject& mask) {
    cairo_identity_matrix(m_cr);
    cairo_push_group(m_cr);
    m_applying.push_back(&mask);
    ++m_masksDrawn;
    paintObject(mask, mask.concatenatedMatrix() * m_treeToDevice, ColorTransform(), true);
    m_applying.pop_back();
    cairo_identity_matrix(m_cr);
    cairo_pattern_t* coverage = cairo_pop_group(m_cr);
    cairo_push_group(m_cr);
    cairo_set_source(m_cr, picture);
    cairo_mask(m_cr, coverage);
    cairo_pattern_t* result = cairo_pop_group(m_cr);
    cairo_pattern_destroy(coverage);
    cairo_pattern_destroy(picture);
    return result;
}

} // namespace rt::paint
