/*
 * Builds a layout through a surface, a context and font options, and releases them in reverse.
 */
#include "runtime/display/MeasureLayout.h"

namespace rt {

// Each initializer uses the one before it, so the members must stay declared in this order.
MeasureLayout::MeasureLayout()
    : m_surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1)), m_context(cairo_create(m_surface)),
      m_layout(pango_cairo_create_layout(m_context)) {
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    pango_cairo_context_set_font_options(pango_layout_get_context(m_layout), options);
    cairo_font_options_destroy(options);
    // Tells the layout to drop anything computed under the old font options.
    pango_layout_context_changed(m_layout);
}

MeasureLayout::~MeasureLayout() {
    g_object_unref(m_layout);
    cairo_destroy(m_context);
    cairo_surface_destroy(m_surface);
}

} // namespace rt
