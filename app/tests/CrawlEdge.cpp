/*
 * Measures how far a drawing reaches on the stage and words a finding when a part sticks out past
 * an edge. drawnOnStage maps each path point through the object's full matrix and gathers the
 * points in an Extent, then widens the box for strokes. pastStageEdge takes such a box, or one
 * measured elsewhere, picks one side and asks unclippedAt whether the overhang can be seen there.
 */
#include "CrawlEdge.h"

#include <algorithm>
#include <cmath>

#include "CrawlState.h"

namespace apptest::crawl {

bool unclippedAt(const rt::DisplayObject& o, const rt::Point& at) {
    // The point stays in stage space and is converted afresh for each ancestor, since each clip is
    // tested in its owner's local space.
    for (const rt::DisplayObject* p = &o; p; p = p->parent())
        if (!p->clipAllows(p->globalToLocal(at))) return false;
    return true;
}

namespace {

struct Extent {
    bool any = false;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    void add(const rt::Point& p) {
        // The first point sets both corners; otherwise the box would always include 0,0.
        if (!any) x0 = x1 = p.x, y0 = y1 = p.y;
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
        any = true;
    }
};

double along(double a, double b, double c, double d, double t) {
    const double u = 1 - t;
    return u * u * u * a + 3 * u * u * t * b + 3 * u * t * t * c + t * t * t * d;
}

// The turning points of one coordinate of a cubic curve, inside (0, 1).
void turningPoints(double a, double b, double c, double d, double out[2], int& n) {
    // Its derivative over three: (1-t)^2 d0 + 2 (1-t) t d1 + t^2 d2.
    const double d0 = b - a, d1 = c - b, d2 = d - c;
    // Collects the derivative by powers of t. For 0, 1, 1, 0 this gives qa 0, qb -2, qc 1, so the
    // linear branch finds t = 0.5, where the curve peaks at 0.75, short of its control points.
    const double qa = d0 - 2 * d1 + d2, qb = 2 * (d1 - d0), qc = d0;
    n = 0;
    auto keep = [&](double t) {
        // The ends are left out because addPath adds them itself.
        if (t > 0 && t < 1) out[n++] = t;
    };
    if (std::abs(qa) < 1e-12) {
        if (std::abs(qb) > 1e-12) keep(-qc / qb);
        return;
    }
    const double disc = qb * qb - 4 * qa * qc;
    if (disc < 0) return;
    const double root = std::sqrt(disc);
    keep((-qb + root) / (2 * qa));
    keep((-qb - root) / (2 * qa));
}

// A path through the matrix: its ends and the curves' turning points. A
// move that no line or curve follows draws nothing, so it counts for nothing.
void addPath(const rt::Path& path, const rt::Matrix& m, Extent& e) {
    rt::Point at = m.transformPoint({0, 0}), start = at;
    for (const rt::PathOp& op : path) {
        if (op.kind == rt::PathOp::Kind::MoveTo || op.kind == rt::PathOp::Kind::Close) {
            // Closing adds no point: the closing line runs between two points already counted.
            at = start = op.kind == rt::PathOp::Kind::MoveTo ? m.transformPoint(op.p[0]) : start;
            continue;
        }
        e.add(at);
        if (op.kind == rt::PathOp::Kind::LineTo) {
            at = m.transformPoint(op.p[0]);
            e.add(at);
        } else if (op.kind == rt::PathOp::Kind::CubicTo) {
            // A curve through an affine map is the curve of the mapped points.
            const rt::Point p1 = m.transformPoint(op.p[0]), p2 = m.transformPoint(op.p[1]), p3 = m.transformPoint(op.p[2]);
            for (int axis = 0; axis < 2; ++axis) {
                const auto pick = [axis](const rt::Point& p) { return axis == 0 ? p.x : p.y; };
                double ts[2];
                int n = 0;
                turningPoints(pick(at), pick(p1), pick(p2), pick(p3), ts, n);
                for (int i = 0; i < n; ++i)
                    e.add({along(at.x, p1.x, p2.x, p3.x, ts[i]), along(at.y, p1.y, p2.y, p3.y, ts[i])});
            }
            at = p3;
            e.add(at);
        }
    }
}

} // namespace

std::optional<rt::Rect> drawnOnStage(const rt::DisplayObject& o, const rt::Graphics& g) {
    const rt::Matrix m = o.concatenatedMatrix();
    const double stretch = std::sqrt(std::abs(m.determinant()));
    Extent e;
    double grow = 0;
    for (const rt::GraphicsPart& part : g.parts()) {
        addPath(part.fillPath, m, e);
        for (const rt::StrokeRun& run : part.strokes) {
            addPath(run.path, m, e);
            const rt::LineStyle& s = run.style;
            const bool deviceWidth = s.thickness <= 0 || s.scaleMode == rt::LineScaleMode::None;
            // The widest stroke widens the whole box by half its width. Thickness 6 at double
            // scale adds 6 px on each side; a hairline adds half a pixel.
            grow = std::max(grow, (s.thickness <= 0 ? 1.0 : s.thickness) / 2 * (deviceWidth ? 1.0 : stretch));
        }
    }
    if (!e.any) return std::nullopt;
    return rt::Rect{e.x0 - grow, e.y0 - grow, e.x1 - e.x0 + 2 * grow, e.y1 - e.y0 + 2 * grow};
}

std::string pastStageEdge(const rt::DisplayObject& o, const rt::Rect& b, double w, double h) {
    // Both sides must reach 90%: on a 960 x 640 stage a 900 x 600 box is skipped, a 900 x 100
    // strip is still checked.
    if (b.width >= 0.9 * w && b.height >= 0.9 * h) return {};
    const double cx = b.x + b.width / 2, cy = b.y + b.height / 2;
    const char* side = nullptr;
    rt::Point off{cx, cy};
    // The probe is the middle of the overhang: a box from 600 to 700 on a stage 640 high is tested
    // at 670.
    if (b.y + b.height > h + 4) side = "bottom", off = {cx, (h + b.y + b.height) / 2};
    else if (b.y < -4) side = "top", off = {cx, b.y / 2};
    else if (b.x + b.width > w + 4) side = "right", off = {(w + b.x + b.width) / 2, cy};
    else if (b.x < -4) side = "left", off = {b.x / 2, cy};
    if (!side || !unclippedAt(o, off)) return {};
    return nameOf(o) + " runs past the " + side + " of the stage, down to " +
           std::to_string(static_cast<int>(b.y + b.height)) + " and across to " + std::to_string(static_cast<int>(b.x + b.width));
}

} // namespace apptest::crawl
