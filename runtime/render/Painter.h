#pragma once
// The painter behind paintDisplayObject, for the render folder's own
// sources: one walk of a tree per call. DisplayPainter.cpp holds the walk
// (which objects reach the frame's bands, under which clip each is drawn,
// and the leaves' own drawing); PainterPictures.cpp the pictures the walk
// draws objects through (a group, a filtered object, a masked one, a kept
// picture of a cacheAsBitmap object).
#include <cairo.h>

#include <functional>
#include <optional>
#include <vector>

#include "runtime/display/ColorTransform.h"
#include "runtime/display/DamageRegion.h"
#include "runtime/display/DisplayObject.h"
#include "runtime/display/Geometry.h"
#include "runtime/render/DisplayPainter.h"
#include "runtime/render/HiddenAreas.h"
#include "runtime/render/KeptFilterPictures.h"
#include "runtime/render/Surface.h"

namespace rt {

class Bitmap;
class TextField;

namespace paint {

// Larger kept pictures (cacheAsBitmap) are not made: the content is drawn
// straight instead.
inline constexpr long long kMaxCachedPixels = 4096LL * 4096LL;

// How an object's pixels depend on the clip it is drawn under (see
// Painter::clipFit).
enum class ClipFit { Needed, AnyBox, Inside };

class Painter {
public:
    Painter(cairo_t* cr, const DisplayObject& root, const Matrix& rootToDevice, const ColorTransform& inherited,
            const PaintOptions& options);

    void paintRoot(const DisplayObject& root, const Matrix& toDevice, const ColorTransform& inherited);

private:
    // The walk (DisplayPainter.cpp).
    void paintObject(const DisplayObject& o, const Matrix& toDevice, const ColorTransform& inherited, bool asMask);
    bool applying(const DisplayObject& mask) const;
    ClipFit clipFit(const DisplayObject& o, const Matrix& toDevice, const std::optional<Rect>& extent) const;
    static bool touchesAreas(const std::vector<PaintBand>& bands, const PixelRect& reach);
    template <typename Draw>
    void drawClipped(const PixelRect& clip, const cairo_matrix_t& current, const Draw& draw);
    template <typename Draw>
    void eachBand(const std::optional<Rect>& extent, const Draw& draw, ClipFit fit = ClipFit::Needed);
    void uncover(const DisplayObject& o);
    bool onTheWayToCover(const DisplayObject& o) const;
    bool reachesBands(const std::optional<Rect>& extent) const;
    static bool reachesAreas(const std::vector<PaintBand>& bands, const Rect& wide);
    bool reaches(const DisplayObject& o, const Matrix& toDevice) const;
    void paintContent(const DisplayObject& o, const Matrix& toDevice, const ColorTransform& ct);
    void withColorTransform(const ColorTransform& ct, const std::function<void()>& draw);
    void paintBitmap(const Bitmap& bitmap, const Matrix& toDevice, const ColorTransform& ct);
    void paintText(const TextField& text);

    // The pictures (PainterPictures.cpp).
    static std::optional<Rect> filteredReach(const DisplayObject& o, const Matrix& toDevice);
    std::optional<Rect> wholeFiltered(const DisplayObject& o, const Matrix& toDevice) const;
    static std::optional<double> zoomLevel(const DisplayObject& o, const Matrix& toDevice);
    bool paintCached(const DisplayObject& o, const Matrix& toDevice, const ColorTransform& ct);
    cairo_pattern_t* groupPicture(const DisplayObject& o, const Matrix& toDevice, const ColorTransform& ct);
    cairo_pattern_t* filteredPicture(const DisplayObject& o, const Matrix& toDevice, const ColorTransform& ct,
                                     const Rect* wholeReach);
    cairo_pattern_t* zoomedPicture(const DisplayObject& o, const Matrix& toDevice, const ColorTransform& ct,
                                   double level);
    const Surface& filteredSurface(const DisplayObject& o, const Matrix& toPicture, const ColorTransform& ct,
                                   const PixelRect& rect, const FilterPictureSource& source,
                                   std::optional<Surface>& once);
    static cairo_pattern_t* pictureAt(const Surface& picture, const PixelRect& rect);
    cairo_pattern_t* maskedPicture(cairo_pattern_t* picture, const DisplayObject& mask);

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

} // namespace paint
} // namespace rt
