/*
 * Searches a display tree for single shapes that hide whole areas of the bands. findHiddenAreas
 * starts a CoverSearch, which flattens the areas of the bands into one list and walks the tree
 * from the last child to the first. The walk hands each plain shape it reaches to a test against
 * the areas still without a cover, using cheap rectangle checks before it reads pixels. It stops
 * early once every area has a cover. The list is then turned into the hidden areas and the set of
 * objects leading to their covers.
 */
#include "runtime/render/HiddenAreas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "runtime/display/Shape.h"
#include "runtime/render/DrawingKinds.h"
#include "runtime/render/FilterChain.h"
#include "runtime/render/ShapePictures.h"
#include "runtime/render/Surface.h"

namespace rt {

namespace {

// Edges may coincide. An empty inner rectangle is refused, since opaqueOver finds no pixel to
// object to in an empty area and would return true.
bool inside(const PixelRect& inner, const PixelRect& outer) {
    return !inner.empty() && inner.x >= outer.x && inner.y >= outer.y && inner.right() <= outer.right() &&
           inner.bottom() <= outer.bottom();
}

// Every pixel of the picture (copied to where) inside area is opaque.
bool opaqueOver(const Surface& picture, const PixelRect& where, const PixelRect& area) {
    picture.beginPixels();
    for (int y = area.y; y < area.bottom(); ++y) {
        // Columns and rows count from the picture's own corner: with where.x 10 and area.x 14,
        // reading starts at column 4. The area must lie within where, or the index leaves the
        // picture; consider() checks that first.
        const std::uint32_t* row = picture.row(y - where.y) + (area.x - where.x);
        for (int x = 0; x < area.width; ++x)
            if ((row[x] >> 24) != 0xFF) return false;
    }
    return true;
}

// Only containers, and shapes with a picture kept, can hold a cover.
bool mayCover(const DisplayObject& o) {
    return o.childList() || (ownDrawing(o) == OwnDrawing::Shape && o.findAttached<KeptShapePicture>());
}

class CoverSearch {
public:
    CoverSearch(const std::vector<PaintBand>& bands, const ShapePictureBudget& budget) : m_budget(budget) {
        for (std::size_t b = 0; b < bands.size(); ++b)
            for (const PixelRect& area : bands[b].areas) m_found.push_back({b, area, nullptr, {}});
        // From here on m_open equals the number of entries whose cover is null.
        m_open = m_found.size();
    }

    // The painter's walk backwards, from the last object drawn, as far as it
    // draws plain shapes: what it draws as one picture, clips, or leaves out
    // is left out here too. The first cover found for an area is the
    // topmost; what reaches only covered areas is not looked into.
    void visit(const DisplayObject& o, const Matrix& toDevice, const ColorTransform& inherited) {
        if (m_open == 0 || !mayCover(o)) return;
        const auto* children = o.childList();
        if (!o.visible() || usedAsMask(o)) return;
        const double alpha = std::clamp(o.alpha(), 0.0, 1.0);
        const double det = toDevice.determinant();
        if (!(alpha > 0) || !std::isfinite(det) || std::abs(det) <= 1e-12 || !std::isfinite(toDevice.tx) ||
            !std::isfinite(toDevice.ty))
            return;
        // A faded shape without children still passes: its alpha goes into the colour transform
        // its picture is looked up with, and the pixel test decides.
        if (!o.filters().empty() || o.mask() || o.blendMode() != BlendMode::Normal || o.scrollRect() ||
            o.cacheAsBitmap() || (alpha < 1 && children && !children->empty()))
            return;
        const std::optional<Rect> extent = subtreeExtent(o, toDevice, &filterSpread, true);
        if (!extent) return;
        const PixelRect reach = PixelRect::covering(extent->inflated(1, 1));
        // mayCover() let an object without a child list through only as a Shape, which is what
        // makes the cast valid.
        if (!children) {
            consider(static_cast<const Shape&>(o), toDevice, ownTransform(inherited, o.colorTransform(), alpha), reach);
            return;
        }
        // A container that meets no open area is left before its children are visited.
        if (std::none_of(m_found.begin(), m_found.end(),
                         [&](const Found& f) { return !f.cover && reach.intersects(f.area); }))
            return;
        const ColorTransform ct = ownTransform(inherited, o.colorTransform(), alpha);
        m_path.push_back(&o);
        for (auto child = children->rbegin(); child != children->rend() && m_open > 0; ++child)
            if (mayCover(**child)) visit(**child, (*child)->localMatrix() * toDevice, ct);
        m_path.pop_back();
    }

    HiddenAreas result() const {
        HiddenAreas out;
        for (const Found& f : m_found) {
            if (!f.cover) continue;
            out.hidden.push_back({f.cover, f.band, f.area});
            out.onTheWay.push_back(f.cover);
            out.onTheWay.insert(out.onTheWay.end(), f.path.begin(), f.path.end());
        }
        // A shape covering three areas was added three times, with its ancestors. Sorting brings
        // equal pointers together so that unique can drop the repeats.
        std::sort(out.onTheWay.begin(), out.onTheWay.end());
        out.onTheWay.erase(std::unique(out.onTheWay.begin(), out.onTheWay.end()), out.onTheWay.end());
        return out;
    }

private:
    struct Found {
        std::size_t band;
        PixelRect area;
        // Null while the area is open. Once set it is not replaced, which keeps the topmost cover
        // because the walk runs backwards.
        const DisplayObject* cover;
        std::vector<const DisplayObject*> path;
    };

    void consider(const Shape& shape, const Matrix& toDevice, const ColorTransform& ct, const PixelRect& reach) {
        // One shape has to hold the whole area: two shapes that each cover half of it leave it
        // open. The reach is only an outer bound, so passing this test merely justifies looking up
        // the picture.
        const auto open = [&](const Found& f) { return !f.cover && inside(f.area, reach); };
        if (std::none_of(m_found.begin(), m_found.end(), open)) return;
        PixelRect where;
        const Surface* picture = currentShapePicture(shape, shape.graphics(), toDevice, ct, m_budget, where);
        if (!picture) return;
        for (Found& f : m_found) {
            // The rectangle test must come before opaqueOver, which indexes the picture's rows
            // without checking bounds.
            if (open(f) && inside(f.area, where) && opaqueOver(*picture, where, f.area)) {
                f.cover = &shape;
                f.path = m_path;
                --m_open;
            }
        }
    }

    const ShapePictureBudget& m_budget;
    std::vector<Found> m_found;
    std::vector<const DisplayObject*> m_path; // the containers above the object visited
    std::size_t m_open = 0;                   // areas without a cover yet
};

} // namespace

HiddenAreas findHiddenAreas(const DisplayObject& root, const Matrix& toDevice, const ColorTransform& inherited,
                            const std::vector<PaintBand>& bands, const ShapePictureBudget& budget) {
    CoverSearch search(bands, budget);
    search.visit(root, toDevice, inherited);
    return search.result();
}

} // namespace rt
