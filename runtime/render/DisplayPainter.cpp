#include "runtime/render/DisplayPainter.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <tuple>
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
#include "runtime/render/KeptFilterPictures.h"
#include "runtime/render/ShapePictures.h"
#include "runtime/render/Surface.h"
#include "runtime/render/WalkAhead.h"

namespace rt {

namespace {

// Offscreen pictures for filters are capped so a runaway transform cannot
// ask for gigabytes.
constexpr int kMaxOffscreenSide = 8192;

// Cairo puts a context into a permanent error state on a singular matrix,
// so objects scaled to nothing (or by NaN) are not drawn at all.
bool drawable(const Matrix& m) {
    const double det = m.determinant();
    return std::isfinite(det) && std::abs(det) > 1e-12 && std::isfinite(m.tx) && std::isfinite(m.ty);
}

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

// Larger pictures are not kept: the content is drawn straight instead.
constexpr long long kMaxCachedPixels = 4096LL * 4096LL;

// A filtered object whose filtered picture, whole, holds no more pixels than
// this is filtered whole, whatever part of it a frame draws (see
// Painter::wholeFiltered); larger ones only as far as the clip needs.
constexpr long long kWholeFilteredPixels = 1024LL * 1024LL;

// How an object's pixels depend on the clip it is drawn under (see
// Painter::clipFit).
enum class ClipFit { Needed, AnyBox, Inside };

class Painter {
public:
    Painter(cairo_t* cr, const DisplayObject& root, const Matrix& rootToDevice, const ColorTransform& inherited,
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

    void paintRoot(const DisplayObject& root, const Matrix& toDevice, const ColorTransform& inherited) {
        if (m_options.rootProperties) {
            paintObject(root, toDevice, inherited, false);
        } else if (drawable(toDevice)) {
            cairo_save(m_cr);
            paintContent(root, toDevice, inherited);
            cairo_restore(m_cr);
        }
    }

private:
    void paintObject(const DisplayObject& o, const Matrix& toDevice, const ColorTransform& inherited, bool asMask) {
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

    // How an ungrouped object's pixels depend on the clip it is drawn
    // under. AnyBox: the same under any one pixel-aligned rectangle, a
    // bitmap copied whole pixel for whole pixel (unscaled and unrotated at a
    // whole-pixel offset) or a text field neither rotated nor mirrored (its
    // glyphs land on whole pixels, its box and border are axis-aligned);
    // such objects are drawn once for all the areas they reach instead of
    // once per band; so is a kept picture (cacheAsBitmap). Inside: a shape, which puts no pixel past its extent
    // (strokes, joins and antialiasing are in it), so drawn whole it needs
    // no clip at all. Needed: anything else.
    ClipFit clipFit(const DisplayObject& o, const Matrix& toDevice, const std::optional<Rect>& extent) const {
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

    // Where o, filtered, puts its pixels when it is drawn from the picture
    // of its whole self (nothing when it is not): its filters run over all
    // of it whatever part of the frame is drawn, so the picture is the same
    // in every frame (kept, it is used again wherever the damage falls)
    // and, copied at a whole-pixel offset, the same under any one
    // rectangle. Not under a scroll rectangle's rounded edge, nor when the
    // whole picture would be large.
    std::optional<Rect> wholeFiltered(const DisplayObject& o, const Matrix& toDevice) const {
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
    static std::optional<double> zoomLevel(const DisplayObject& o, const Matrix& toDevice) {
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

    // Whether any area of the bands meets reach (as the slices of an
    // object drawn the same under any rectangle do).
    static bool touchesAreas(const std::vector<PaintBand>& bands, const PixelRect& reach) {
        return std::any_of(bands.begin(), bands.end(), [&](const PaintBand& band) {
            return band.bounds.intersects(reach) &&
                   std::any_of(band.areas.begin(), band.areas.end(),
                               [&](const PixelRect& r) { return r.intersects(reach); });
        });
    }

    // The device pixels o's filtered picture covers, whole (whole-pixel edges).
    static std::optional<Rect> filteredReach(const DisplayObject& o, const Matrix& toDevice) {
        const Rect bounds = toDevice.transformRect(o.getBounds(&o));
        if (bounds.isEmpty()) return std::nullopt;
        const PassMargin m = filterChainMargin(o.filters());
        const double x0 = std::floor(bounds.left() - m.left), y0 = std::floor(bounds.top() - m.top);
        const double x1 = std::ceil(bounds.right() + m.right), y1 = std::ceil(bounds.bottom() + m.bottom);
        if (!(x1 > x0 && y1 > y0)) return std::nullopt;
        return Rect(x0, y0, x1 - x0, y1 - y0);
    }

    // Runs draw under clip, with clip as the wanted area.
    template <typename Draw>
    void drawClipped(const PixelRect& clip, const cairo_matrix_t& current, const Draw& draw) {
        cairo_save(m_cr);
        cairo_identity_matrix(m_cr);
        cairo_rectangle(m_cr, clip.x, clip.y, clip.width, clip.height);
        cairo_clip(m_cr);
        cairo_set_matrix(m_cr, &current);
        m_area = Rect(clip.x, clip.y, clip.width, clip.height);
        draw();
        cairo_restore(m_cr);
    }

    // Runs draw once for each band whose areas the extent reaches, under a
    // clip of the band and with the band as the wanted area (inside, what
    // may show in the band is drawn, as in a whole frame: a group's content
    // skipped by a narrower area can still round the group's pixels in it
    // differently); or, when fit says the drawing is the same under any
    // one rectangle, once for each rectangle of the areas it reaches,
    // joined where they tile one; at once when not drawing in bands.
    template <typename Draw>
    void eachBand(const std::optional<Rect>& extent, const Draw& draw, ClipFit fit = ClipFit::Needed) {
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
    void uncover(const DisplayObject& o) {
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
    bool onTheWayToCover(const DisplayObject& o) const {
        return !m_hidden.hidden.empty() && std::binary_search(m_hidden.onTheWay.begin(), m_hidden.onTheWay.end(), &o);
    }

    // Whether an extent reaches an area of the bands drawn now.
    bool reachesBands(const std::optional<Rect>& extent) const {
        return extent && reachesAreas(*m_bands, extent->inflated(1, 1));
    }

    static bool reachesAreas(const std::vector<PaintBand>& bands, const Rect& wide) {
        return std::any_of(bands.begin(), bands.end(), [&](const PaintBand& band) {
            return wide.intersects(Rect(band.bounds.x, band.bounds.y, band.bounds.width, band.bounds.height)) &&
                   std::any_of(band.areas.begin(), band.areas.end(), [&](const PixelRect& r) {
                       return wide.intersects(Rect(r.x, r.y, r.width, r.height));
                   });
        });
    }

    // Whether o can put a pixel inside the wanted area.
    bool reaches(const DisplayObject& o, const Matrix& toDevice) const {
        const auto extent = subtreeExtent(o, toDevice, &filterSpread, m_options.keptBetweenFrames);
        return extent && extent->inflated(1, 1).intersects(*m_area);
    }

    void paintContent(const DisplayObject& o, const Matrix& toDevice, const ColorTransform& ct) {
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

    // Shows o's content from its kept picture, renewing it when the content
    // or how it is drawn changed. False when it is too large to keep.
    bool paintCached(const DisplayObject& o, const Matrix& toDevice, const ColorTransform& ct) {
        const double wholeX = std::floor(toDevice.tx), wholeY = std::floor(toDevice.ty);
        Matrix inPicture = toDevice;
        inPicture.tx -= wholeX;
        inPicture.ty -= wholeY;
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

    // Runs draw with the colour transform applied: exactly by alpha when it
    // only fades, else through a per-pixel pass over a group.
    void withColorTransform(const ColorTransform& ct, const std::function<void()>& draw) {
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

    void paintBitmap(const Bitmap& bitmap, const Matrix& toDevice, const ColorTransform& ct) {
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

    void paintText(const TextField& text) {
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

    cairo_pattern_t* groupPicture(const DisplayObject& o, const Matrix& toDevice, const ColorTransform& ct) {
        cairo_identity_matrix(m_cr);
        cairo_push_group(m_cr);
        paintContent(o, toDevice, ct);
        cairo_identity_matrix(m_cr);
        return cairo_pop_group(m_cr);
    }

    // The object drawn offscreen with room for its filters, the filters run,
    // as a pattern in device space: all of it (whole), or as much as the
    // clip needs. Nothing when it covers no pixels.
    cairo_pattern_t* filteredPicture(const DisplayObject& o, const Matrix& toDevice, const ColorTransform& ct,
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
        KeptFilterPictures* kept = nullptr;
        const FilterPictureSource source{toDevice,
                                         ct,
                                         o.contentRevision(),
                                         m_options.smoothBitmaps,
                                         !whole && m_area.has_value(),
                                         m_options.cachedPictures && o.cacheAsBitmap()};
        if (m_options.keptBetweenFrames) {
            kept = &const_cast<DisplayObject&>(o).attached<KeptFilterPictures>();
            if (const Surface* found = kept->find(source, o.filters(), rect)) return pictureAt(*found, rect);
        }

        Surface offscreen(rect.width, rect.height);
        cairo_surface_set_device_offset(offscreen.cairo(), -x0, -y0);
        cairo_t* outer = m_cr;
        const std::optional<Rect> outerArea = m_area;
        if (m_area) m_area = Rect(x0, y0, x1 - x0, y1 - y0);
        const int masksBefore = m_masksDrawn;
        m_cr = cairo_create(offscreen.cairo());
        paintContent(o, toDevice, ct);
        cairo_destroy(m_cr);
        m_cr = outer;
        m_area = outerArea;
        cairo_surface_set_device_offset(offscreen.cairo(), 0, 0);

        applyFilterChain(offscreen, o.filters());
        if (m_options.filterRuns) ++*m_options.filterRuns;
        // A mask inside may sit outside the subtree, where its changes do
        // not reach the object's revision: such pictures are not kept.
        if (kept && m_masksDrawn == masksBefore)
            return pictureAt(kept->keep(source, o.filters(), rect, std::move(offscreen)), rect);
        return pictureAt(offscreen, rect);
    }

    // o drawn and filtered whole at level (see zoomLevel), kept while its
    // content, filters and colour transform stay, as a pattern that scales
    // the picture down into o's place in device space. The scaled picture
    // is sampled differently under another clip, so o is drawn under the
    // same clip in every frame, as any group is.
    cairo_pattern_t* zoomedPicture(const DisplayObject& o, const Matrix& toDevice, const ColorTransform& ct,
                                   double level) {
        const Matrix atLevel(level, 0, 0, level, 0, 0);
        const std::optional<Rect> reach = filteredReach(o, atLevel);
        if (!reach) return nullptr;
        const PixelRect rect{static_cast<int>(reach->x), static_cast<int>(reach->y), static_cast<int>(reach->width),
                             static_cast<int>(reach->height)};
        KeptFilterPictures* kept = nullptr;
        const FilterPictureSource source{atLevel, ct, o.contentRevision(), m_options.smoothBitmaps, false,
                                         m_options.cachedPictures && o.cacheAsBitmap()};
        const Surface* picture = nullptr;
        if (m_options.keptBetweenFrames) {
            kept = &const_cast<DisplayObject&>(o).attached<KeptFilterPictures>();
            picture = kept->find(source, o.filters(), rect);
        }
        std::optional<Surface> once;
        if (!picture) {
            Surface offscreen(rect.width, rect.height);
            cairo_surface_set_device_offset(offscreen.cairo(), -rect.x, -rect.y);
            cairo_t* outer = m_cr;
            const std::optional<Rect> outerArea = m_area;
            if (m_area) m_area = *reach;
            const int masksBefore = m_masksDrawn;
            m_cr = cairo_create(offscreen.cairo());
            paintContent(o, atLevel, ct);
            cairo_destroy(m_cr);
            m_cr = outer;
            m_area = outerArea;
            cairo_surface_set_device_offset(offscreen.cairo(), 0, 0);
            applyFilterChain(offscreen, o.filters());
            if (m_options.filterRuns) ++*m_options.filterRuns;
            if (kept && m_masksDrawn == masksBefore) {
                picture = &kept->keep(source, o.filters(), rect, std::move(offscreen));
            } else {
                once.emplace(std::move(offscreen));
                picture = &*once;
            }
        }
        // Device to picture: back to o's space at level, less the corner.
        const double k = level / toDevice.a;
        cairo_pattern_t* pattern = cairo_pattern_create_for_surface(picture->cairo());
        cairo_matrix_t m;
        cairo_matrix_init(&m, k, 0, 0, k, -toDevice.tx * k - rect.x, -toDevice.ty * k - rect.y);
        cairo_pattern_set_matrix(pattern, &m);
        cairo_pattern_set_filter(pattern, CAIRO_FILTER_BILINEAR);
        return pattern;
    }

    // A picture placed at rect's corner in device space (the pattern holds
    // its own reference to the pixels).
    static cairo_pattern_t* pictureAt(const Surface& picture, const PixelRect& rect) {
        cairo_pattern_t* pattern = cairo_pattern_create_for_surface(picture.cairo());
        cairo_matrix_t shift;
        cairo_matrix_init_translate(&shift, -rect.x, -rect.y);
        cairo_pattern_set_matrix(pattern, &shift);
        return pattern;
    }

    // The picture kept where the mask object (drawn in its own place in the
    // tree) has coverage. Takes the picture, returns a new one.
    cairo_pattern_t* maskedPicture(cairo_pattern_t* picture, const DisplayObject& mask) {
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

    bool applying(const DisplayObject& mask) const {
        return std::find(m_applying.begin(), m_applying.end(), &mask) != m_applying.end();
    }

    cairo_t* m_cr;
    PaintOptions m_options;
    Matrix m_treeToDevice;
    std::optional<Rect> m_area; // where pixels are wanted, in the current context's device space
    const DisplayObject* m_building = nullptr; // whose kept picture is being drawn
    const std::vector<PaintBand>* m_bands;      // while walking containers in bands; null inside a band
    const DisplayObject* m_reaching = nullptr;  // known to reach the wanted area
    const DisplayObject* m_filteringWhole = nullptr; // to be drawn from its whole filtered picture
    Rect m_wholeReach;                               // where that picture goes
    int m_scrolled = 0;                         // scroll rectangles clipping what is drawn now
    std::vector<const DisplayObject*> m_applying; // masks being drawn as masks now
    int m_masksDrawn = 0;                         // masks drawn as masks so far
    HiddenAreas m_hidden;                         // areas out of the bands until their cover is reached
};

} // namespace

void paintDisplayObject(cairo_t* cr, const DisplayObject& root, const Matrix& rootToDevice,
                        const ColorTransform& inherited, const PaintOptions& options) {
    Painter(cr, root, rootToDevice, inherited, options).paintRoot(root, rootToDevice, inherited);
}

} // namespace rt
