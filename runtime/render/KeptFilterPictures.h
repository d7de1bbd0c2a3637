#pragma once
// The filtered pictures of an object, kept on it between frames.
//
// Running an object's filters is the dearest thing a frame draws, and most
// filtered objects do not change from one frame to the next. The picture
// of the whole object, or of one part of the frame (a band: its rectangle,
// widened by what the filters spread) for a large one, is kept with what
// it was drawn from: the object's
// matrix to device space, the colour transform it was drawn with, its
// contentRevision() (which grows with any change inside its subtree), its
// filters, and how it was drawn. While all of those stay the same,
// the same part is the same picture, pixel for pixel, and is used again;
// the first difference drops every part.
#include <cstdint>
#include <optional>
#include <vector>

#include "runtime/display/ColorTransform.h"
#include "runtime/display/DamageRegion.h"
#include "runtime/display/Filters.h"
#include "runtime/display/Geometry.h"
#include "runtime/render/Surface.h"

namespace rt {

struct FilterPictureSource {
    Matrix toDevice;
    ColorTransform transform;
    std::uint64_t revision = 0;
    bool smooth = false;
    bool limited = false;       // drawn only what reaches the rectangle
    bool cachedContent = false; // the content drawn from its own kept picture (cacheAsBitmap)

    bool operator==(const FilterPictureSource&) const = default;
};

class KeptFilterPictures {
public:
    // The picture kept for this source, filters and device rectangle, or
    // nothing. A different source or filter list drops every picture.
    const Surface* find(const FilterPictureSource& source, const FilterList& filters, const PixelRect& rect);
    // Keeps picture (filtered, rect's size) and hands it back.
    const Surface& keep(const FilterPictureSource& source, const FilterList& filters, const PixelRect& rect,
                        Surface picture);

private:
    struct Part {
        PixelRect rect;
        Surface picture;
    };
    std::optional<FilterPictureSource> m_source;
    FilterList m_filters;
    std::vector<Part> m_parts; // the last used at the back
};

} // namespace rt
