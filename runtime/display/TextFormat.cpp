/*
 * Supplies the complete default format and overlays a partial format on another one.
 */
#include "runtime/display/TextFormat.h"

namespace rt {

TextFormat TextFormat::defaults() {
    TextFormat f;
    f.font = "DejaVu Sans";
    f.size = 12;
    f.color = 0x000000;
    f.bold = false;
    f.italic = false;
    f.underline = false;
    f.align = TextAlign::Left;
    f.leading = 0;
    f.letterSpacing = 0;
    return f;
}

// Each test asks whether a field is set, not what it holds, so an explicit false or 0 still wins:
// bold=false over bold=true gives false.
TextFormat TextFormat::merged(const TextFormat& over) const {
    TextFormat f = *this;
    if (over.font) f.font = over.font;
    if (over.size) f.size = over.size;
    if (over.color) f.color = over.color;
    if (over.bold) f.bold = over.bold;
    if (over.italic) f.italic = over.italic;
    if (over.underline) f.underline = over.underline;
    if (over.align) f.align = over.align;
    if (over.leading) f.leading = over.leading;
    if (over.letterSpacing) f.letterSpacing = over.letterSpacing;
    return f;
}

} // namespace rt
