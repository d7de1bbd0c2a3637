#include "runtime/render/GraphicsPainter.h"

#include <algorithm>
#include <cmath>
#include <variant>

#include "runtime/display/BitmapData.h"
#include "runtime/display/CairoPath.h"
#include "runtime/display/DamageRegion.h"
#include "runtime/render/CairoBitmap.h"
#include "runtime/render/CairoConvert.h"
#include "runtime/render/Pixel.h"

namespace rt {

namespace {

// A fill reaching more device pixels than this composites row by row, as
// cairo does (its mask would cost more than the rows).
constexpr double kMaxCoveragePixels = 512.0 * 512.0;

// Half the side of the square gradients are defined on.
constexpr double kGradientHalf = 819.2;

// 0xAARRGGBB of a colour and an alpha (0..1, NaN as 0) after the transform.
std::uint32_t transformed(std::uint32_t rgb, double alpha, const ColorTransform& t) {
    const std::uint32_t a = pixel::clampByte(alpha * 255);
    return t.apply((a << 24) | (rgb & 0xFFFFFF));
}

void setColour(cairo_t* cr, std::uint32_t rgb, double alpha, const ColorTransform& t) {
    const std::uint32_t c = transformed(rgb, alpha, t);
    setSourceRgb(cr, c, (c >> 24) / 255.0);
}

// Points user space at the pattern's own space (cairo wants the inverse).
void setPatternMatrix(cairo_pattern_t* pattern, const Matrix& m) {
    cairo_matrix_t cm = toCairo(m);
    if (cairo_matrix_invert(&cm) != CAIRO_STATUS_SUCCESS) cairo_matrix_init_scale(&cm, 0, 0);
    cairo_pattern_set_matrix(pattern, &cm);
}

void setGradient(cairo_t* cr, const GradientFill& g, const ColorTransform& t) {
    const double focal = std::isfinite(g.focalPointRatio) ? std::clamp(g.focalPointRatio, -1.0, 1.0) : 0.0;
    cairo_pattern_t* p = g.type == GradientType::Linear
                             ? cairo_pattern_create_linear(-kGradientHalf, 0, kGradientHalf, 0)
                             : cairo_pattern_create_radial(focal * kGradientHalf, 0, 0, 0, 0, kGradientHalf);
    const std::size_t n = std::min({g.colors.size(), g.alphas.size(), g.ratios.size()});
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint32_t c = transformed(g.colors[i], g.alphas[i], t);
        const double ratio = std::isfinite(g.ratios[i]) ? std::clamp(g.ratios[i], 0.0, 255.0) : 0.0;
        cairo_pattern_add_color_stop_rgba(p, ratio / 255.0, ((c >> 16) & 0xFF) / 255.0,
                                          ((c >> 8) & 0xFF) / 255.0, (c & 0xFF) / 255.0, (c >> 24) / 255.0);
    }
    switch (g.spread) {
    case SpreadMethod::Pad: cairo_pattern_set_extend(p, CAIRO_EXTEND_PAD); break;
    case SpreadMethod::Reflect: cairo_pattern_set_extend(p, CAIRO_EXTEND_REFLECT); break;
    case SpreadMethod::Repeat: cairo_pattern_set_extend(p, CAIRO_EXTEND_REPEAT); break;
    }
    setPatternMatrix(p, g.matrix);
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
}

// False when there is nothing to fill with.
bool setBitmapFill(cairo_t* cr, const BitmapFill& f, const ColorTransform& t) {
    if (!f.bitmap || f.bitmap->width() <= 0 || f.bitmap->height() <= 0) return false;
    Surface transformed(1, 1);
    CairoSurfacePtr wrapped;
    cairo_surface_t* source = nullptr;
    if (t.isIdentity()) {
        wrapped = wrapBitmap(*f.bitmap);
        source = wrapped.get();
    } else {
        transformed = transformedCopy(*f.bitmap, t);
        source = transformed.cairo();
    }
    cairo_pattern_t* p = cairo_pattern_create_for_surface(source);
    cairo_pattern_set_extend(p, f.repeat ? CAIRO_EXTEND_REPEAT : CAIRO_EXTEND_PAD);
    cairo_pattern_set_filter(p, f.smooth ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
    setPatternMatrix(p, f.matrix);
    cairo_set_source(cr, p); // the pattern keeps the surface alive
    cairo_pattern_destroy(p);
    return true;
}

void stroke(cairo_t* cr, const StrokeRun& run, const ColorTransform& t) {
    const LineStyle& s = run.style;
    if (run.path.empty()) return;
    tracePath(cr, run.path);
    if (s.gradient) setGradient(cr, *s.gradient, t);
    else setColour(cr, s.color, s.alpha, t);
    cairo_save(cr);
    setStrokeGeometry(cr, s);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// The device pixels the current path, filled, may touch inside the clip;
// empty when none.
PixelRect fillReach(cairo_t* cr) {
    double x0, y0, x1, y1;
    cairo_fill_extents(cr, &x0, &y0, &x1, &y1);
    if (!(x1 > x0 && y1 > y0)) return {};
    double xs[4] = {x0, x1, x1, x0}, ys[4] = {y0, y0, y1, y1};
    double left = 0, top = 0, right = 0, bottom = 0;
    for (int i = 0; i < 4; ++i) {
        cairo_user_to_device(cr, &xs[i], &ys[i]);
        left = i ? std::min(left, xs[i]) : xs[i];
        right = i ? std::max(right, xs[i]) : xs[i];
        top = i ? std::min(top, ys[i]) : ys[i];
        bottom = i ? std::max(bottom, ys[i]) : ys[i];
    }
    double cx0, cy0, cx1, cy1;
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_clip_extents(cr, &cx0, &cy0, &cx1, &cy1);
    cairo_restore(cr);
    left = std::max(std::floor(left) - 1, std::floor(cx0));
    top = std::max(std::floor(top) - 1, std::floor(cy0));
    right = std::min(std::ceil(right) + 1, std::ceil(cx1));
    bottom = std::min(std::ceil(bottom) + 1, std::ceil(cy1));
    if (!(right > left && bottom > top) || !std::isfinite(right - left) || !std::isfinite(bottom - top) ||
        (right - left) * (bottom - top) > kMaxCoveragePixels)
        return {};
    return {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
            static_cast<int>(bottom - top)};
}

// Fills the current path with the current source, which is not a solid
// colour, and clears the path. Cairo composites such a fill one row of its
// coverage at a time, and pixman's general path clears a scanline buffer of
// 24 KiB for every row: a small gradient shape cost as much as a large
// solid one. The coverage drawn into a mask first and composited through it
// in one operation gives the same pixels for a fraction of the cost. Too
// large a reach (or none) fills as before.
void fillThroughCoverage(cairo_t* cr) {
    const PixelRect reach = fillReach(cr);
    if (reach.empty()) {
        cairo_fill(cr);
        return;
    }
    cairo_surface_t* coverage = cairo_image_surface_create(CAIRO_FORMAT_A8, reach.width, reach.height);
    cairo_surface_set_device_offset(coverage, -reach.x, -reach.y);
    cairo_t* mc = cairo_create(coverage);
    cairo_matrix_t current;
    cairo_get_matrix(cr, &current);
    cairo_set_matrix(mc, &current);
    cairo_set_fill_rule(mc, cairo_get_fill_rule(cr));
    cairo_set_antialias(mc, cairo_get_antialias(cr));
    cairo_set_tolerance(mc, cairo_get_tolerance(cr));
    cairo_path_t* path = cairo_copy_path(cr);
    cairo_append_path(mc, path);
    cairo_path_destroy(path);
    cairo_fill(mc);
    cairo_destroy(mc);
    cairo_surface_set_device_offset(coverage, 0, 0);
    cairo_surface_flush(coverage);
    cairo_new_path(cr);
    // The source stays locked to the user space it was set in.
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_mask_surface(cr, coverage, reach.x, reach.y);
    cairo_restore(cr);
    cairo_surface_destroy(coverage);
}

} // namespace

void paintGraphics(cairo_t* cr, const Graphics& graphics, const ColorTransform& transform) {
    cairo_save(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    for (const GraphicsPart& part : graphics.parts()) {
        if (part.fill && !part.fillPath.empty()) {
            bool ready = true;
            if (const auto* solid = std::get_if<SolidFill>(&*part.fill)) setColour(cr, solid->color, solid->alpha, transform);
            else if (const auto* grad = std::get_if<GradientFill>(&*part.fill)) setGradient(cr, *grad, transform);
            else ready = setBitmapFill(cr, std::get<BitmapFill>(*part.fill), transform);
            if (ready) {
                tracePath(cr, part.fillPath);
                if (std::holds_alternative<SolidFill>(*part.fill)) cairo_fill(cr);
                else fillThroughCoverage(cr);
            }
        }
        for (const StrokeRun& run : part.strokes) stroke(cr, run, transform);
    }
    cairo_new_path(cr);
    cairo_restore(cr);
}

} // namespace rt
