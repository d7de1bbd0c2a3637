#include "runtime/render/TextCaches.h"

#include <pango/pangocairo.h>

namespace rt {

void releaseTextCaches() {
    // The default font map sits in thread-local storage, which leak
    // checkers do not scan; dropping it frees the fonts it holds.
    pango_cairo_font_map_set_default(nullptr);
}

} // namespace rt
