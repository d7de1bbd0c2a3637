#include "runtime/render/DisplayPainter.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "runtime/display/Bitmap.h"
#include "runtime/display/DamageTracker.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/TextField.h"
#include "runtime/render/BandSlices.h"
#include "runtime/render/CairoBitmap.h"
#include "runtime/render/CairoConvert.h"
#include "runtime/render/DrawingKinds.h"
#include "runtime/render/FilterChain.h"
#include "runtime/render/HiddenAreas.h"
#include "runtime/render/Painter.h"
#include "runtime/render/ShapePictures.h"
#include "runtime/render/WalkAhead.h"

namespace rt {

namespace paint {

namespace {

// Cairo puts a context into a permanent error state on a singular matrix,
// so objects scaled to nothing (or by NaN) are not drawn at all.
bool drawable(const Matrix& m) {
    const double det = m.determinant();
    return std::isfinite(det) && std::abs(det) > 1e-12 && std::isfinite(m.tx) && std::isfinite(m.ty);
}

// Objects no more than this many rows high are drawn whole, under a clip
// of their own (shapes, which stay inside their extent, under none), wherever they reach what is drawn: once in a whole frame
// instead of once per band they cross (cairo builds a path's whole outline
// for each clipped drawing). Taller ones are drawn band by band, so a small
// change costs only the bands it touches. Either way an object is drawn the
// same way in every frame, so a partial frame equals a whole one.
constexpr int kWholeUnder = 128;
// The own clip is a little wider than the object's extent, so it never
// cuts an edge the extent rounds short.
constexpr double kOwnClipMargin = 3;

} // namespace

Painter::Painter(cairo_t* cr, const DisplayObject& root, const Matrix& rootToDevice, const ColorTransform& inherited,
                 const PaintOptions& options)
    : m_cr(cr), m_options(options), m_treeToDevice(root.concatenatedMatrix().inverted() * rootToDevice),
      m_area(options.area), m_bands(options.bands.empty() ? nullptr : &m_options.bands) {
    // What earlier frames kept tells which areas an opaque shape drawn
    // later covers: they are drawn from that shape on (see HiddenAreas.h).
    if (m_bands && options.rootProperties && options.keptBetweenFrames && options.shapePictures) {
        m_hidden = findHiddenAreas(root, rootToDevice, inherited, m_options.bands, *options.shapePictures);
        for (const HiddenArea& h : m_hidden.hidden) std::erase(m_options.bands[h.band].areas, h.area);
    }
}

void Painter::paintRoot(const DisplayObject& root, const Matrix& toDevice, const ColorTransform& inherited) {
    if (m_options.rootProperties) {
        paintObject(root, toDevice, inherited, false);
    } else if (drawable(toDevice)) {
        cairo_save(m_cr);
        paintContent(root, toDevice, inherited);
        cairo_restore(m_cr);
    }
}

void Painter::paintObject(const DisplayObject& o, const Matrix& toDevice, const ColorTransform& inherited, bool asMask) {
    if (!m_hidden.hidden.empty() && m_bands && !asMask) uncover(o);
    if (!asMask && (!o.visible() || usedAsMask(o))) return;
    const double alpha = asMask ? 1.0 : std::clamp(o.alpha(), 0.0, 1.0);
    if (!(alpha > 0) || !drawable(toDevice)) return; // NaN alpha too

    const auto* children = o.childList(); // null for a leaf
    const bool filtered = !asMask && !o.filters().empty();
    // A mask met again while it is being drawn as a mask (masks that
    // point at each other, or at an ancestor of what they mask) is
    // left out there, so the cycle ends.
    const bool masked = !asMask && o.mask() != nullptr && !applying(*o.mask());
    // A blend mode combines the object as one picture with what is under it.
    const bool blended = !asMask && o.blendMode() != BlendMode::Normal;
    const bool grouped =
        filtered || masked || blended || (alpha < 1 && children && !children->empty());
    // Leaves, groups and kept pictures are drawn band by band; plain
    // containers are walked once.
    if (m_bands && (!children || grouped || (m_options.cachedPictures && o.cacheAsBitmap()))) {
        const std::optional<Rect> extent = subtreeExtent(o, toDevice, &filterSpread, m_options.keptBetweenFrames);
        // Asked only of what reaches an area (it costs the subtree's bounds).
        const std::optional<Rect> whole = filtered && !masked && extent &&
                                                  touchesAreas(*m_bands, PixelRect::covering(extent->inflated(1, 1)))
                                              ? wholeFiltered(o, toDevice)
                                              : std::nullopt;
        eachBand(
            extent,
            [&] {
                m_reaching = &o; // tested against the band already
                m_filteringWhole = whole ? &o : nullptr;
                if (whole) m_wholeReach = *whole;
                paintObject(o, toDevice, inherited, asMask);
            },
            whole ? ClipFit::AnyBox : grouped ? ClipFit::Needed : clipFit(o, toDevice, extent));
        return;
    }
    // A plain container whose kept extent reaches no band is left out
    // whole (worked out afresh, the extent costs as much as the walk).
    if (m_bands && children && m_options.keptBetweenFrames && !onTheWayToCover(o) &&
        !reachesBands(subtreeExtent(o, toDevice, &filterSpread, true)))
        return;
    // Leaves and groups outside the wanted area are skipped; plain
    // containers are walked, their children tested one by one.
    const bool known = std::exchange(m_reaching, nullptr) == &o;
    if (m_area && (!children || grouped) && !known && !reaches(o, toDevice)) return;

    // Ungrouped content takes the object's alpha into its transform; a
    // group is painted with it instead. Built in one step, never changed
    // after children have been handed a reference to it.
    const ColorTransform ct = ownTransform(inherited, o.colorTransform(), grouped ? 1.0 : alpha);

    const bool scrolled = o.scrollRect().has_value();
    if (!scrolled && !grouped) {
        // Plain content sets its own matrix and source for every
        // drawing and leaves nothing else behind: no state to keep.
        paintContent(o, toDevice, ct);
        return;
    }
    cairo_save(m_cr);
    if (scrolled) ++m_scrolled;
    if (const auto& scroll = o.scrollRect()) {
        const cairo_matrix_t cm = toCairo(toDevice);
        cairo_set_matrix(m_cr, &cm);
        cairo_rectangle(m_cr, scroll->x, scroll->y, scroll->width, scroll->height);
        cairo_clip(m_cr);
    }
    if (!grouped) {
        paintContent(o, toDevice, ct);
    } else {
        const bool whole = std::exchange(m_filteringWhole, nullptr) == &o;
        const std::optional<double> level = filtered && !whole && !masked ? zoomLevel(o, toDevice) : std::nullopt;
        cairo_pattern_t* picture = !filtered ? groupPicture(o, toDevice, ct)
                                   : level   ? zoomedPicture(o, toDevice, ct, *level)
                                             : filteredPicture(o, toDevice, ct, whole ? &m_wholeReach : nullptr);
        if (picture && masked) picture = maskedPicture(picture, *o.mask());
        if (picture) {
            cairo_identity_matrix(m_cr);
            cairo_set_source(m_cr, picture);
            if (blended) cairo_set_operator(m_cr, cairoOperator(o.blendMode()));
            cairo_paint_with_alpha(m_cr, alpha);
            cairo_pattern_destroy(picture);
        }
    }
    cairo_restore(m_cr);
    if (scrolled) --m_scrolled;
}

bool Painter::applying(const DisplayObject& mask) const {
    return std::find(m_applying.begin(), m_applying.end(), &mask) != m_applying.end();
}

// How an ungrouped object's pixels depend on the clip it is drawn
// under. AnyBox: the same under any one pixel-aligned rectangle, a
// bitmap copied whole pixel for whole pixel (unscaled and unrotated at a
// whole-pixel offset) or a text field neither rotated nor mirrored (its
// glyphs land on whole pixels, its box and border are axis-aligned);
// such objects are drawn once for all the areas they reach instead of
// once per band; so is a kept picture (cacheAsBitmap). Inside: a shape, which puts no pixel past its extent
// (strokes, joins and antialiasing are in it), so drawn whole it needs
// no clip at all. Needed: anything else.
ClipFit Painter::clipFit(const DisplayObject& o, const Matrix& toDevice, const std::optional<Rect>& extent) const {
    // A scroll rectangle's clip is an edge rounded under the outer clip.
    if (m_scrolled > 0 || o.scrollRect()) return ClipFit::Needed;
    // A kept picture is made whole, whatever part of the frame asks for
    // it, and copied whole pixel for whole pixel; one too large to keep
    // is not made, and its content is drawn straight.
    if (m_options.cachedPictures && o.cacheAsBitmap())
        return extent && (extent->width + 4) * (extent->height + 4) <= static_cast<double>(kMaxCachedPixels)
                   ? ClipFit::AnyBox
                   : ClipFit::Needed;
    if (o.childList()) return ClipFit::Needed;
    const OwnDrawing drawing = ownDrawing(o);
    // A shape copied from its picture of itself (see ShapePictures.h).
    if (drawing == OwnDrawing::Shape)
        return shapePictureRect(static_cast<const Shape&>(o).graphics(), toDevice) ? ClipFit::AnyBox
                                                                                   : ClipFit::Inside;
    if (drawing == OwnDrawing::Text)
        return toDevice.b == 0 && toDevice.c == 0 && toDevice.a > 0 && toDevice.d > 0 ? ClipFit::AnyBox
                                                                                     : ClipFit::Needed;
    if (drawing != OwnDrawing::Bitmap || !(toDevice.a == 1 && toDevice.b == 0 && toDevice.c == 0 && toDevice.d == 1))
        return ClipFit::Needed;
    const bool snapped = static_cast<const Bitmap&>(o).pixelSnapping() != PixelSnapping::Never;
    const auto whole = [snapped](double v) { return snapped || v == std::floor(v); };
    return whole(toDevice.tx) && whole(toDevice.ty) ? ClipFit::AnyBox : ClipFit::Needed;
}

// Whether any area of the bands meets reach (as the slices of an
// object drawn the same under any rectangle do).
bool Painter::touchesAreas(const std::vector<PaintBand>& bands, const PixelRect& reach) {
    return std::any_of(bands.begin(), bands.end(), [&](const PaintBand& band) {
        return band.bounds.intersects(reach) &&
               std::any_of(band.areas.begin(), band.areas.end(),
                           [&](const PixelRect& r) { return r.intersects(reach); });
    });
}

template <typename Draw>
void Painter::drawClipped(const PixelRect& clip, const cairo_matrix_t& current, const Draw& draw) {
    cairo_save(m_cr);
    cairo_identity_matrix(m_cr);
    cairo_rectangle(m_cr, clip.x, clip.y, clip.width, clip.height);
    cairo_clip(m_cr);
    cairo_set_matrix(m_cr, &current);
    m_area = Rect(clip.x, clip.y, clip.width, clip.height);
    draw();
    cairo_restore(m_cr);
}

template <typename Draw>
void Painter::eachBand(const std::optional<Rect>& extent, const Draw& draw, ClipFit fit) {
    if (!m_bands) {
        draw();
        return;
    }
    if (!extent) return;
    const Rect wide = extent->inflated(1, 1);
    const std::vector<PaintBand>* bands = std::exchange(m_bands, nullptr);
    const std::optional<Rect> outerArea = m_area;
    cairo_matrix_t current;
    cairo_get_matrix(m_cr, &current);
    const PixelRect reach = PixelRect::covering(wide);
    if (fit == ClipFit::AnyBox && !reach.empty()) {
        for (const PixelRect& slice : slicesReached(*bands, reach))
            drawClipped(slice, current, draw);
    } else if (!reach.empty() && reach.height <= kWholeUnder && reachesAreas(*bands, wide)) {
        // Small enough to be drawn whole wherever it shows: once, under
        // a clip of its own (which moves with it, not with the bands),
        // or none when nothing of it falls outside its extent.
        const PixelRect own = PixelRect::covering(extent->inflated(kOwnClipMargin, kOwnClipMargin));
        if (fit == ClipFit::Inside) {
            m_area = Rect(own.x, own.y, own.width, own.height);
            draw();
            cairo_set_matrix(m_cr, &current);
        } else {
            drawClipped(own, current, draw);
        }
    } else {
        for (const PaintBand& band : *bands) {
            const Rect area(band.bounds.x, band.bounds.y, band.bounds.width, band.bounds.height);
            // The bounds may hold areas hidden under a cover for now:
            // the areas themselves tell.
            if (!wide.intersects(area)) continue;
            if (std::none_of(band.areas.begin(), band.areas.end(), [&](const PixelRect& r) {
                    return wide.intersects(Rect(r.x, r.y, r.width, r.height));
                }))
                continue;
            drawClipped(band.clip, current, draw);
        }
    }
    m_area = outerArea;
    m_bands = bands;
}

// The areas o covers come back into the bands as it is reached: from
// here on what is drawn there shows.
void Painter::uncover(const DisplayObject& o) {
    for (auto it = m_hidden.hidden.begin(); it != m_hidden.hidden.end();) {
        if (it->cover != &o) {
            ++it;
            continue;
        }
        PaintBand& band = m_options.bands[it->band];
        band.areas.push_back(it->area);
        it = m_hidden.hidden.erase(it);
    }
}

// A cover, or a container holding one, is walked even when what it
// reaches is still covered: the cover brings the areas back.
bool Painter::onTheWayToCover(const DisplayObject& o) const {
    return !m_hidden.hidden.empty() && std::binary_search(m_hidden.onTheWay.begin(), m_hidden.onTheWay.end(), &o);
}

// Whether an extent reaches an area of the bands drawn now.
bool Painter::reachesBands(const std::optional<Rect>& extent) const {
    return extent && reachesAreas(*m_bands, extent->inflated(1, 1));
}

bool Painter::reachesAreas(const std::vector<PaintBand>& bands, const Rect& wide) {
    return std::any_of(bands.begin(), bands.end(), [&](const PaintBand& band) {
        return wide.intersects(Rect(band.bounds.x, band.bounds.y, band.bounds.width, band.bounds.height)) &&
               std::any_of(band.areas.begin(), band.areas.end(), [&](const PixelRect& r) {
                   return wide.intersects(Rect(r.x, r.y, r.width, r.height));
               });
    });
}

// Whether o can put a pixel inside the wanted area.
bool Painter::reaches(const DisplayObject& o, const Matrix& toDevice) const {
    const auto extent = subtreeExtent(o, toDevice, &filterSpread, m_options.keptBetweenFrames);
    return extent && extent->inflated(1, 1).intersects(*m_area);
}

void Painter::paintContent(const DisplayObject& o, const Matrix& toDevice, const ColorTransform& ct) {
    if (m_options.cachedPictures && o.cacheAsBitmap() && &o != m_building && paintCached(o, toDevice, ct)) return;
    const cairo_matrix_t cm = toCairo(toDevice);
    cairo_set_matrix(m_cr, &cm);
    switch (ownDrawing(o)) {
    case OwnDrawing::Shape:
        paintShape(m_cr, o, static_cast<const Shape&>(o).graphics(), toDevice, ct, m_options.shapePictures);
        break;
    case OwnDrawing::Bitmap:
        paintBitmap(static_cast<const Bitmap&>(o), toDevice, ct);
        break;
    case OwnDrawing::Text:
        withColorTransform(ct, [&] { paintText(static_cast<const TextField&>(o)); });
        break;
    case OwnDrawing::Sprite:
        if (const auto& graphics = static_cast<const Sprite&>(o).graphics(); !graphics.parts().empty())
            eachBand(
                o.paintedExtent(toDevice),
                [&] { paintShape(m_cr, o, graphics, toDevice, ct, m_options.shapePictures); },
                m_scrolled == 0 && shapePictureRect(graphics, toDevice) ? ClipFit::AnyBox : ClipFit::Needed);
        break;
    case OwnDrawing::Nothing:
        break;
    }
    if (const auto* children = o.childList())
        for (std::size_t i = 0; i < children->size(); ++i) {
            readAhead(*children, i);
            const DisplayObject& child = *(*children)[i];
            paintObject(child, child.localMatrix() * toDevice, ct, false);
        }
}

// Runs draw with the colour transform applied: exactly by alpha when it
// only fades, else through a per-pixel pass over a group.
void Painter::withColorTransform(const ColorTransform& ct, const std::function<void()>& draw) {
    if (ct.isIdentity()) {
        draw();
        return;
    }
    cairo_matrix_t current;
    cairo_get_matrix(m_cr, &current);
    cairo_identity_matrix(m_cr);
    cairo_push_group(m_cr);
    cairo_set_matrix(m_cr, &current);
    draw();
    cairo_identity_matrix(m_cr);
    cairo_pattern_t* group = cairo_pop_group(m_cr);
    double alpha = 1;
    if (onlyAlpha(ct)) {
        alpha = std::clamp(ct.alphaMultiplier, 0.0, 1.0);
    } else {
        cairo_surface_t* surface = nullptr;
        if (cairo_pattern_get_surface(group, &surface) == CAIRO_STATUS_SUCCESS) applyColorTransform(surface, ct);
    }
    cairo_set_source(m_cr, group);
    cairo_paint_with_alpha(m_cr, alpha);
    cairo_pattern_destroy(group);
    cairo_set_matrix(m_cr, &current);
}

void Painter::paintBitmap(const Bitmap& bitmap, const Matrix& toDevice, const ColorTransform& ct) {
    const auto& data = bitmap.bitmapData();
    if (!data) return;
    CairoSurfacePtr source = wrapBitmap(*data);
    if (!source) return;
    const bool untransformed = toDevice.a == 1 && toDevice.b == 0 && toDevice.c == 0 && toDevice.d == 1;
    if (bitmap.pixelSnapping() == PixelSnapping::Always ||
        (bitmap.pixelSnapping() == PixelSnapping::Auto && untransformed)) {
        Matrix snapped = toDevice;
        snapped.tx = std::round(snapped.tx);
        snapped.ty = std::round(snapped.ty);
        const cairo_matrix_t cm = toCairo(snapped);
        cairo_set_matrix(m_cr, &cm);
    }
    const bool smooth = bitmap.smoothing() || m_options.smoothBitmaps;
    withColorTransform(ct, [&] {
        cairo_set_source_surface(m_cr, source.get(), 0, 0);
        cairo_pattern_set_filter(cairo_get_source(m_cr), smooth ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
        cairo_rectangle(m_cr, 0, 0, data->width(), data->height());
        cairo_fill(m_cr);
    });
}

void Painter::paintText(const TextField& text) {
    const double w = text.boxWidth();
    const double h = text.boxHeight();
    if (text.background()) {
        setSourceRgb(m_cr, text.backgroundColor());
        cairo_rectangle(m_cr, 0, 0, w, h);
        cairo_fill(m_cr);
    }
    if (PangoLayout* layout = text.layout()) {
        cairo_save(m_cr);
        cairo_rectangle(m_cr, 0, 0, w, h);
        cairo_clip(m_cr);
        cairo_move_to(m_cr, TextField::gutter(), TextField::gutter());
        setSourceRgb(m_cr, text.textColor());
        pango_cairo_show_layout(m_cr, layout);
        cairo_restore(m_cr);
    }
    if (text.border()) {
        // One pixel inside the box, on pixel centres when unscaled.
        cairo_rectangle(m_cr, 0.5, 0.5, std::max(0.0, w - 1), std::max(0.0, h - 1));
        setSourceRgb(m_cr, text.borderColor());
        cairo_save(m_cr);
        cairo_identity_matrix(m_cr);
        cairo_set_line_width(m_cr, 1);
        cairo_stroke(m_cr);
        cairo_restore(m_cr);
    }
}

} // namespace paint

void paintDisplayObject(cairo_t* cr, const DisplayObject& root, const Matrix& rootToDevice,
                        const ColorTransform& inherited, const PaintOptions& options) {
    paint::Painter(cr, root, rootToDevice, inherited, options).paintRoot(root, rootToDevice, inherited);
}

} // namespace rt
