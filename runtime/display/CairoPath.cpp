/*
 * Replays a recorded path into a cairo context and sets how its stroke is widened. Trace first and
 * call setStrokeGeometry after, since it may swap the matrix that places the points.
 */
#include "runtime/display/CairoPath.h"

#include <algorithm>

namespace rt {

void tracePath(cairo_t* cr, const Path& path) {
    cairo_new_path(cr);
    for (const PathOp& op : path) {
        switch (op.kind) {
        case PathOp::Kind::MoveTo: cairo_move_to(cr, op.p[0].x, op.p[0].y); break;
        case PathOp::Kind::LineTo: cairo_line_to(cr, op.p[0].x, op.p[0].y); break;
        case PathOp::Kind::CubicTo:
            cairo_curve_to(cr, op.p[0].x, op.p[0].y, op.p[1].x, op.p[1].y, op.p[2].x, op.p[2].y);
            break;
        case PathOp::Kind::Close: cairo_close_path(cr); break;
        }
    }
}

bool setStrokeGeometry(cairo_t* cr, const LineStyle& s) {
    switch (s.caps) {
    case CapsStyle::Round: cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND); break;
    case CapsStyle::None: cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT); break;
    case CapsStyle::Square: cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE); break;
    }
    switch (s.joints) {
    case JointStyle::Round: cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND); break;
    case JointStyle::Bevel: cairo_set_line_join(cr, CAIRO_LINE_JOIN_BEVEL); break;
    case JointStyle::Miter: cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER); break;
    }
    // Cairo bevels a miter join whose length over the line width passes this limit; smaller values
    // are raised to 1, the least that ratio can be.
    cairo_set_miter_limit(cr, std::max(1.0, s.miterLimit));
    const bool deviceWidth = s.thickness <= 0 || s.scaleMode == LineScaleMode::None;
    if (deviceWidth) cairo_identity_matrix(cr);
    cairo_set_line_width(cr, s.thickness <= 0 ? 1.0 : s.thickness);
    return deviceWidth;
}

} // namespace rt
