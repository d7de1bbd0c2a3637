#pragma once
// Vector shapes drawn through pictures of themselves, and the pictures kept
// between frames.
//
// Cairo rounds a stroke's outline, a gradient's colours and a curve's edge
// differently depending on the clip it draws under, so a shape drawn again
// under a small clip (the damaged part of a frame) does not come out as it
// does under a whole frame. A picture of the shape drawn whole, in device
// pixels, and copied at a whole-pixel offset comes out the same under any
// rectangle: so such shapes are always drawn through a picture, in every
// frame, whole or partial, and a partial frame copies only the damaged part
// of it. The picture depends only on the graphics, the colour transform and
// the matrix to device space less its whole pixels of translation, so it is
// kept on the object while those stay, and moving by whole pixels reuses it.
#include <cairo.h>

#include <cstdint>
#include <list>
#include <optional>

#include "runtime/display/ColorTransform.h"
#include "runtime/display/DamageRegion.h"
#include "runtime/display/DisplayObject.h"
#include "runtime/display/Geometry.h"
#include "runtime/display/Graphics.h"
#include "runtime/render/Surface.h"

namespace rt {

class KeptShapePicture;

// Bounds the pixels kept in shape pictures, least recently used dropped
// first. Made by a renderer that keeps pictures between frames; its end
// lets go of every picture it counted.
class ShapePictureBudget {
public:
    explicit ShapePictureBudget(long long maxPixels);
    ~ShapePictureBudget();
    ShapePictureBudget(const ShapePictureBudget&) = delete;
    ShapePictureBudget& operator=(const ShapePictureBudget&) = delete;

    long long keptPixels() const { return m_pixels; }
    std::size_t keptCount() const { return m_kept.size(); }
    // Lets go of the pictures of objects no longer in root's tree.
    void dropOutside(const DisplayObject& root);

private:
    friend class KeptShapePicture;
    struct Entry {
        KeptShapePicture* picture;
        const DisplayObject* owner;
    };
    using Entries = std::list<Entry>;
    void used(Entries::iterator it);
    Entries::iterator add(KeptShapePicture* picture, const DisplayObject* owner);
    void remove(Entries::iterator it, long long pixels);
    void trim();

    long long m_max;
    long long m_pixels = 0;
    Entries m_kept; // the last used at the back
};

// How a shape's picture was drawn: the graphics at a version, the colour
// transform, the matrix's scale and rotation and fraction of a pixel.
struct ShapePictureSource {
    const Graphics* graphics = nullptr;
    std::uint64_t version = 0;
    double a = 0, b = 0, c = 0, d = 0, fracX = 0, fracY = 0;
    ColorTransform transform;

    bool operator==(const ShapePictureSource&) const = default;
};

// The picture kept on an object (attached), counted in one budget.
class KeptShapePicture {
public:
    KeptShapePicture() = default;
    ~KeptShapePicture();
    KeptShapePicture(const KeptShapePicture&) = delete;
    KeptShapePicture& operator=(const KeptShapePicture&) = delete;

    // The picture drawn from source, or nothing.
    const Surface* find(const ShapePictureSource& source, ShapePictureBudget& budget);
    // The same, without counting it as used.
    const Surface* peek(const ShapePictureSource& source, const ShapePictureBudget& budget) const;
    const Surface& keep(const ShapePictureSource& source, const DisplayObject& owner, Surface picture,
                        ShapePictureBudget& budget);

private:
    friend class ShapePictureBudget;
    void release();
    long long pixels() const;

    ShapePictureSource m_source;
    std::optional<Surface> m_picture;
    ShapePictureBudget* m_budget = nullptr;
    ShapePictureBudget::Entries::iterator m_entry;
};

// Where the picture of graphics drawn through toDevice sits, relative to
// toDevice's whole pixels of translation; nothing when the graphics are
// drawn straight instead (only solid or bitmap fills, nothing to draw, or a
// picture too large to make).
std::optional<PixelRect> shapePictureRect(const Graphics& graphics, const Matrix& toDevice);

// The picture kept in budget for owner's graphics drawn through toDevice
// with transform, while it is still what paintShape would copy, and the
// device rectangle it is copied to; nothing otherwise (none kept, or kept
// from other graphics, matrix or transform). Only looks: the budget's order
// of use stays as it was.
const Surface* currentShapePicture(const DisplayObject& owner, const Graphics& graphics, const Matrix& toDevice,
                                   const ColorTransform& transform, const ShapePictureBudget& budget,
                                   PixelRect& where);

// Draws owner's graphics in cr's device space through toDevice: through its
// picture when shapePictureRect gives one (kept in budget's count, or made
// for this drawing alone without a budget), else straight.
void paintShape(cairo_t* cr, const DisplayObject& owner, const Graphics& graphics, const Matrix& toDevice,
                const ColorTransform& transform, ShapePictureBudget* budget);

} // namespace rt
