/*
 * Wraps the target's pixels in a cairo surface, paints the source onto it, and marks the target
 * changed once the surface is finished.
 */
#include "runtime/render/DrawInto.h"

#include "runtime/render/CairoBitmap.h"
#include "runtime/render/DisplayPainter.h"

namespace rt {

void drawInto(BitmapData& target, const DisplayObject& source, const Matrix& matrix,
              const std::optional<ColorTransform>& colorTransform, const std::optional<Rect>& clip,
              bool smoothing) {
    CairoSurfacePtr surface = wrapBitmap(target);
    if (!surface) return;
    cairo_t* cr = cairo_create(surface.get());
    // No transform is set on the context yet, so the rectangle is in the bitmap's own space,
    // unaffected by matrix.
    if (clip) {
        cairo_rectangle(cr, clip->x, clip->y, clip->width, clip->height);
        cairo_clip(cr);
    }
    paintDisplayObject(cr, source, matrix, colorTransform.value_or(ColorTransform()),
                       {.rootProperties = false, .smoothBitmaps = smoothing});
    cairo_destroy(cr);
    cairo_surface_finish(surface.get());
    target.markChanged();
}

} // namespace rt
