#pragma once
// A Pango layout on a 1x1 measuring surface, with unhinted metrics so that
// measurements do not depend on where the text lands. Text fields and rich
// text lay out with one of these; the renderer draws the same layout.
#include <pango/pangocairo.h>

namespace rt {

class MeasureLayout {
public:
    MeasureLayout();
    ~MeasureLayout();
    MeasureLayout(const MeasureLayout&) = delete;
    MeasureLayout& operator=(const MeasureLayout&) = delete;

    PangoLayout* get() const { return m_layout; }

private:
    cairo_surface_t* m_surface = nullptr;
    cairo_t* m_context = nullptr;
    PangoLayout* m_layout = nullptr;
};

} // namespace rt
