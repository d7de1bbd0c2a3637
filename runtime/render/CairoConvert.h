#pragma once
// The display list's geometry and colours in cairo's terms.
#include <cairo.h>

#include <cstdint>

#include "runtime/display/Geometry.h"

namespace rt {

inline cairo_matrix_t toCairo(const Matrix& m) {
    cairo_matrix_t cm;
    cairo_matrix_init(&cm, m.a, m.b, m.c, m.d, m.tx, m.ty);
    return cm;
}

// `rgb` is 0xRRGGBB (higher bits ignored); alpha 0..1.
inline void setSourceRgb(cairo_t* cr, std::uint32_t rgb, double alpha = 1.0) {
    cairo_set_source_rgba(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0,
                          alpha);
}

} // namespace rt
