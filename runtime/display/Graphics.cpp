/*
 * Records drawing calls as a list of parts, each with an optional fill and the strokes drawn along
 * with it, and answers questions about their extent and hits. Path calls go through pathTo into
 * the open fill path and the open stroke run; flushStroke and flushFill move these into m_open and
 * then m_done. Methods that edit the drawing call willChange before touching the data and changed
 * after it. Readers go through parts(), which caches the finished parts together with a closed-off
 * copy of the open one.
 */
#include "runtime/display/Graphics.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "runtime/display/BitmapData.h"
#include "runtime/display/CairoPath.h"
#include "runtime/display/DisplayObject.h"

namespace rt {

namespace {

constexpr double kKappa = 0.5522847498307936; // cubic approximation of a quarter circle

// MoveTo and LineTo use only p[0]; CubicTo has its control points in p[0] and p[1] and its end in
// p[2]. Close uses none.
PathOp op(PathOp::Kind kind, Point a = {}, Point b = {}, Point c = {}) {
    PathOp o;
    o.kind = kind;
    o.p[0] = a;
    o.p[1] = b;
    o.p[2] = c;
    return o;
}

// A tiny context for path queries (extents, insideness); never drawn on.
class ScratchContext {
public:
    // One pixel is enough because cairo's path extents and its fill and stroke tests ignore the
    // surface size.
    ScratchContext()
        : m_surface(cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1)), m_cr(cairo_create(m_surface)) {
        // With the even-odd rule, a shape drawn inside another of the same fill is a hole and is
        // not hit.
        cairo_set_fill_rule(m_cr, CAIRO_FILL_RULE_EVEN_ODD);
    }
    ~ScratchContext() {
        cairo_destroy(m_cr);
        cairo_surface_destroy(m_surface);
    }
    ScratchContext(const ScratchContext&) = delete;
    ScratchContext& operator=(const ScratchContext&) = delete;
    cairo_t* get() const { return m_cr; }

private:
    cairo_surface_t* m_surface;
    cairo_t* m_cr;
};

// A path of only MoveTo and Close counts as empty, so moving the pen alone leaves no part behind.
bool hasDrawing(const Path& path) {
    return std::any_of(path.begin(), path.end(), [](const PathOp& o) {
        return o.kind == PathOp::Kind::LineTo || o.kind == PathOp::Kind::CubicTo;
    });
}

} // namespace

Graphics::~Graphics() { unwatchBitmaps(); }

// Must run before the edit, while bounds still describe the old picture.
void Graphics::willChange() {
    if (m_owner) m_owner->markDamaged();
}

void Graphics::unwatchBitmaps() {
    // m_watched gains entries only while there is an owner, so an empty list never touches
    // m_owner. With entries in it, the owner must still be usable, also when this runs from the
    // destructor.
    for (const auto& bitmap : m_watched) bitmap->removeViewer(*m_owner);
    m_watched.clear();
}

// Drops the resolved parts and both cached bounds, without and with strokes. An edit that skipped
// this call would leave readers with the old shape.
void Graphics::changed() {
    m_resolvedValid = false;
    m_boundsValid[0] = m_boundsValid[1] = false;
    ++m_version;
}

void Graphics::clear() {
    willChange();
    unwatchBitmaps();
    m_done.clear();
    m_open = {};
    m_openStroke.clear();
    // The line style goes too, so lines after a clear need a new lineStyle, and the pen is back at
    // (0, 0).
    m_line.reset();
    m_pen = {};
    m_fillStart = {};
    m_hasPen = false;
    changed();
}

void Graphics::flushStroke() {
    // The style is copied into the run, so a later lineStyle does not affect what is already
    // drawn.
    if (m_line && hasDrawing(m_openStroke)) m_open.strokes.push_back({*m_line, m_openStroke});
    m_openStroke.clear();
}

void Graphics::flushFill() {
    // Comes first so that the strokes land in the same part as the fill they were drawn with.
    flushStroke();
    if (m_open.fill) {
        if (!hasDrawing(m_open.fillPath)) {
            m_open.fill.reset();
            m_open.fillPath.clear();
        } else {
            // Fills are closed even when the caller did not return to the start.
            m_open.fillPath.push_back(op(PathOp::Kind::Close));
        }
    }
    // A part with strokes and no fill is kept as well.
    if (m_open.fill || !m_open.strokes.empty()) m_done.push_back(std::move(m_open));
    m_open = {};
}

void Graphics::beginFill(std::uint32_t color, double alpha) {
    willChange();
    flushFill();
    // The mask drops anything above the 24 colour bits: 0x80FF0000 becomes 0xFF0000.
    m_open.fill = SolidFill{color & 0xFFFFFF, std::clamp(alpha, 0.0, 1.0)};
    ensureStarted();
    changed();
}

void Graphics::beginGradientFill(GradientType type, std::vector<std::uint32_t> colors, std::vector<double> alphas,
                                 std::vector<double> ratios, const Matrix& matrix, SpreadMethod spread,
                                 double focalPointRatio) {
    willChange();
    flushFill();
    // The shortest list decides: 3 colours, 2 alphas and 3 ratios leave 2 stops, so the three
    // lists stay parallel.
    std::size_t n = std::min({colors.size(), alphas.size(), ratios.size()});
    colors.resize(n);
    alphas.resize(n);
    ratios.resize(n);
    m_open.fill = GradientFill{type, std::move(colors), std::move(alphas), std::move(ratios), matrix, spread,
                               std::clamp(focalPointRatio, -1.0, 1.0)};
    ensureStarted();
    changed();
}

void Graphics::beginBitmapFill(std::shared_ptr<BitmapData> bitmap, const Matrix& matrix, bool repeat, bool smooth) {
    willChange();
    flushFill();
    // A null bitmap still ends the previous fill, and no new one is opened.
    if (bitmap) {
        if (m_owner) {
            bitmap->addViewer(*m_owner);
            // Takes its own reference before the pointer is moved into the fill below. Each
            // addViewer gets one entry here, so unwatchBitmaps makes as many removeViewer calls.
            m_watched.push_back(bitmap);
        }
        m_open.fill = BitmapFill{std::move(bitmap), matrix, repeat, smooth};
        ensureStarted();
    }
    changed();
}

// A fill begins at the current pen: with the pen at (10, 10), a lineTo straight after beginFill
// starts its outline there. Any earlier fill must have been flushed, because the path is replaced.
void Graphics::ensureStarted() {
    m_fillStart = m_pen;
    m_open.fillPath = {op(PathOp::Kind::MoveTo, m_pen)};
}

void Graphics::endFill() {
    willChange();
    flushFill();
    changed();
}

void Graphics::lineStyle(double thickness, std::uint32_t color, double alpha, bool pixelHinting,
                         LineScaleMode scaleMode, CapsStyle caps, JointStyle joints, double miterLimit) {
    willChange();
    // Must come before m_line changes, since flushStroke stores the current style with the
    // segments drawn so far.
    flushStroke();
    if (thickness != thickness) { // NaN: no line
        m_line.reset();
    } else {
        // A thickness of 0 stays a line, which deviceExtent treats as one device pixel wide. The
        // gradient is reset, so lineGradientStyle has to follow each lineStyle that needs one.
        m_line = LineStyle{std::clamp(thickness, 0.0, 255.0), color & 0xFFFFFF, std::clamp(alpha, 0.0, 1.0),
                           pixelHinting, scaleMode, caps, joints, miterLimit, std::nullopt};
    }
    changed();
}

void Graphics::lineGradientStyle(GradientType type, std::vector<std::uint32_t> colors, std::vector<double> alphas,
                                 std::vector<double> ratios, const Matrix& matrix, SpreadMethod spread,
                                 double focalPointRatio) {
    // The gradient only refines an existing line; without one nothing changes and no damage is
    // marked.
    if (!m_line) return;
    willChange();
    flushStroke();
    std::size_t n = std::min({colors.size(), alphas.size(), ratios.size()});
    colors.resize(n);
    alphas.resize(n);
    ratios.resize(n);
    m_line->gradient = GradientFill{type, std::move(colors), std::move(alphas), std::move(ratios), matrix, spread,
                                    std::clamp(focalPointRatio, -1.0, 1.0)};
    changed();
}

// The one place where path steps are recorded. A step goes to the fill, to the stroke, to both, or
// only moves the pen, depending on what is active.
void Graphics::pathTo(PathOp o) {
    willChange();
    if (m_open.fill) m_open.fillPath.push_back(o);
    if (m_line) {
        // After a flush the new run has no start. For lineTo(50, 0), a new lineStyle and
        // lineTo(50, 50), this puts a MoveTo to (50, 0) in front.
        if (o.kind != PathOp::Kind::MoveTo && m_openStroke.empty())
            m_openStroke.push_back(op(PathOp::Kind::MoveTo, m_pen));
        m_openStroke.push_back(o);
    }
    // The pen moves only after the step is recorded, because the MoveTo above needs the old
    // position.
    switch (o.kind) {
    case PathOp::Kind::MoveTo: m_fillStart = m_pen = o.p[0]; break;
    case PathOp::Kind::LineTo: m_pen = o.p[0]; break;
    case PathOp::Kind::CubicTo: m_pen = o.p[2]; break;
    // Closing takes the pen back to where the subpath began, so the next segment starts there.
    case PathOp::Kind::Close: m_pen = m_fillStart; break;
    }
    m_hasPen = true;
    changed();
}

void Graphics::moveTo(double x, double y) { pathTo(op(PathOp::Kind::MoveTo, {x, y})); }

void Graphics::lineTo(double x, double y) { pathTo(op(PathOp::Kind::LineTo, {x, y})); }

void Graphics::curveTo(double cx, double cy, double ax, double ay) {
    // The quadratic's exact cubic form: control points 2/3 of the way to the control.
    Point p0 = m_pen;
    // From (0, 0) with control (30, 60) and end (60, 0), the cubic's control points are (20, 40)
    // and (40, 40).
    Point c1{p0.x + 2.0 / 3 * (cx - p0.x), p0.y + 2.0 / 3 * (cy - p0.y)};
    Point c2{ax + 2.0 / 3 * (cx - ax), ay + 2.0 / 3 * (cy - ay)};
    pathTo(op(PathOp::Kind::CubicTo, c1, c2, {ax, ay}));
}

void Graphics::cubicCurveTo(double c1x, double c1y, double c2x, double c2y, double ax, double ay) {
    pathTo(op(PathOp::Kind::CubicTo, {c1x, c1y}, {c2x, c2y}, {ax, ay}));
}

void Graphics::drawRect(double x, double y, double w, double h) {
    moveTo(x, y);
    lineTo(x + w, y);
    lineTo(x + w, y + h);
    lineTo(x, y + h);
    // An explicit Close gives the first corner a join instead of two line ends, and leaves the pen
    // at (x, y).
    pathTo(op(PathOp::Kind::Close));
}

void Graphics::drawRoundRect(double x, double y, double w, double h, double ellipseWidth, double ellipseHeight) {
    // NaN as the height means the same as the width.
    if (ellipseHeight != ellipseHeight) ellipseHeight = ellipseWidth;
    // The ellipse sizes are diameters. The radius is held to half the side, so w = 100 with
    // ellipseWidth = 300 gives 50; abs keeps the upper limit from falling below 0, as std::clamp
    // requires.
    double rx = std::clamp(ellipseWidth / 2, 0.0, std::abs(w) / 2);
    double ry = std::clamp(ellipseHeight / 2, 0.0, std::abs(h) / 2);
    if (rx == 0 || ry == 0) {
        drawRect(x, y, w, h);
        return;
    }
    double kx = rx * kKappa, ky = ry * kKappa, r = x + w, b = y + h;
    moveTo(x + rx, y);
    lineTo(r - rx, y);
    cubicCurveTo(r - rx + kx, y, r, y + ry - ky, r, y + ry);
    lineTo(r, b - ry);
    cubicCurveTo(r, b - ry + ky, r - rx + kx, b, r - rx, b);
    lineTo(x + rx, b);
    cubicCurveTo(x + rx - kx, b, x, b - ry + ky, x, b - ry);
    lineTo(x, y + ry);
    cubicCurveTo(x, y + ry - ky, x + rx - kx, y, x + rx, y);
    pathTo(op(PathOp::Kind::Close));
}

void Graphics::drawCircle(double x, double y, double radius) {
    drawEllipse(x - radius, y - radius, 2 * radius, 2 * radius);
}

void Graphics::drawEllipse(double x, double y, double w, double h) {
    // Four cubics, one per quarter, run from the rightmost point and back to it. A radius of 10
    // puts the control points about 5.52 along the tangents.
    double rx = w / 2, ry = h / 2, cx = x + rx, cy = y + ry, kx = rx * kKappa, ky = ry * kKappa;
    moveTo(cx + rx, cy);
    cubicCurveTo(cx + rx, cy + ky, cx + kx, cy + ry, cx, cy + ry);
    cubicCurveTo(cx - kx, cy + ry, cx - rx, cy + ky, cx - rx, cy);
    cubicCurveTo(cx - rx, cy - ky, cx - kx, cy - ry, cx, cy - ry);
    cubicCurveTo(cx + kx, cy - ry, cx + rx, cy - ky, cx + rx, cy);
    pathTo(op(PathOp::Kind::Close));
}

// Finishes a copy of the open part the way flushFill would, leaving m_open as it is so drawing can
// go on. The two must follow the same rules, or a shape would change when it is flushed. The
// returned reference is to the cache, which is rebuilt on the first call after a change.
const std::vector<GraphicsPart>& Graphics::parts() const {
    if (!m_resolvedValid) {
        m_resolved = m_done;
        GraphicsPart open = m_open;
        if (m_line && hasDrawing(m_openStroke)) open.strokes.push_back({*m_line, m_openStroke});
        if (open.fill && !hasDrawing(open.fillPath)) {
            open.fill.reset();
            open.fillPath.clear();
        }
        if (open.fill) open.fillPath.push_back(op(PathOp::Kind::Close));
        if (open.fill || !open.strokes.empty()) m_resolved.push_back(std::move(open));
        m_resolvedValid = true;
    }
    return m_resolved;
}

bool Graphics::empty() const { return parts().empty(); }

std::optional<Rect> Graphics::bounds(bool includeStrokes) const {
    // The flag serves as the index: 0 holds the bounds of the paths alone, 1 those with stroke
    // widths. No value means nothing is drawn.
    if (m_boundsValid[includeStrokes]) return m_bounds[includeStrokes];
    ScratchContext scratch;
    cairo_t* cr = scratch.get();
    std::optional<Rect> acc;
    auto add = [&](const Path& path, double grow) {
        tracePath(cr, path);
        double x0, y0, x1, y1;
        cairo_path_extents(cr, &x0, &y0, &x1, &y1);
        // cairo's path extents leave out the line width, so half of it is added: a path from 0 to
        // 100 with thickness 10 covers -5 to 105.
        Rect r = Rect(x0, y0, x1 - x0, y1 - y0).inflated(grow, grow);
        if (!acc) {
            acc = r;
        } else {
            // Merged by hand because unionWith ignores empty rectangles, and a horizontal or
            // vertical line has zero height or width.
            double l = std::min(acc->x, r.x), t = std::min(acc->y, r.y);
            acc = Rect(l, t, std::max(acc->right(), r.right()) - l, std::max(acc->bottom(), r.bottom()) - t);
        }
    };
    for (const GraphicsPart& part : parts()) {
        if (part.fill) add(part.fillPath, 0);
        for (const StrokeRun& run : part.strokes) add(run.path, includeStrokes ? run.style.thickness / 2 : 0);
    }
    m_bounds[includeStrokes] = acc;
    m_boundsValid[includeStrokes] = true;
    return acc;
}

std::optional<Rect> Graphics::deviceExtent(const Matrix& toDevice) const {
    // Taken without strokes, because their width is added below in device units and may not scale
    // with the matrix.
    const auto paths = bounds(false);
    if (!paths) return std::nullopt;
    // An upper bound of how much the matrix stretches any length.
    const double stretch = std::sqrt(toDevice.a * toDevice.a + toDevice.b * toDevice.b + toDevice.c * toDevice.c +
                                     toDevice.d * toDevice.d);
    double grow = 0;
    for (const GraphicsPart& part : parts()) {
        for (const StrokeRun& run : part.strokes) {
            const LineStyle& s = run.style;
            const bool deviceWidth = s.thickness <= 0 || s.scaleMode == LineScaleMode::None;
            // With thickness 4 and a uniform scale of 2, stretch is about 2.83 and half about
            // 5.66; a miter limit of 3 then gives a margin of about 17. Unscaled lines skip the
            // stretch.
            const double half = (s.thickness <= 0 ? 1.0 : s.thickness) / 2 * (deviceWidth ? 1.0 : stretch);
            // Square caps reach half the width times the square root of 2
            // off a corner; miter joins up to the limit times the half width.
            const double reach = s.joints == JointStyle::Miter ? std::max(1.5, s.miterLimit) : 1.5;
            // The widest margin of all strokes is applied to the whole extent, so the result may
            // be larger than the drawing but keeps the rejection in hitTest valid.
            grow = std::max(grow, half * reach + (s.pixelHinting ? 1.0 : 0.0));
        }
    }
    return toDevice.transformRect(*paths).inflated(grow, grow);
}

bool Graphics::hitTest(double x, double y) const {
    // Strokes are as wide as they are drawn: hairlines and unscaled lines
    // as wide in device pixels, through the owner's matrix to the stage.
    // A matrix that maps onto nothing is left out: tested in local space.
    const Matrix toDevice = m_owner ? m_owner->concatenatedMatrix() : Matrix();
    const double det = toDevice.determinant();
    const bool usable = std::isfinite(det) && std::abs(det) > 1e-12 && std::isfinite(toDevice.tx) &&
                        std::isfinite(toDevice.ty);
    // With the identity, device and local coordinates are the same, so the rest needs no special
    // case.
    const Matrix m = usable ? toDevice : Matrix();
    const Point device = m.transformPoint({x, y});
    const auto outer = deviceExtent(m); // cheap rejection before asking cairo
    // The extra unit also gives a flat extent some area, as contains is false for a rectangle
    // without width or height.
    if (!outer || !outer->inflated(1, 1).contains(device.x, device.y)) return false;
    ScratchContext scratch;
    cairo_t* cr = scratch.get();
    const cairo_matrix_t cm{m.a, m.b, m.c, m.d, m.tx, m.ty};
    // Set before any path is traced, since cairo transforms points as they are added.
    cairo_set_matrix(cr, &cm);
    for (const GraphicsPart& part : parts()) {
        if (part.fill) {
            tracePath(cr, part.fillPath);
            // Takes the local point, because cairo applies the current matrix to it itself.
            if (cairo_in_fill(cr, x, y)) return true;
        }
        for (const StrokeRun& run : part.strokes) {
            // Traced under the matrix and widened as the painter widens it.
            tracePath(cr, run.path);
            // Keeps one run's stroke settings from carrying over to the next; the path is not part
            // of the saved state.
            cairo_save(cr);
            const bool inDevice = setStrokeGeometry(cr, run.style);
            // The point must be in the space setStrokeGeometry leaves the context in, and its
            // result says which one that is.
            const bool on = inDevice ? cairo_in_stroke(cr, device.x, device.y) : cairo_in_stroke(cr, x, y);
            cairo_restore(cr);
            if (on) return true;
        }
    }
    return false;
}

} // namespace rt
