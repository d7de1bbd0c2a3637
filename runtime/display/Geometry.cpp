/*
 * Implements the arithmetic of points, rectangles and affine matrices. The matrix operations build
 * on operator*, which applies its left operand first, so scale and rotate act after whatever the
 * matrix already does. Rectangles are half-open when tested for points, and their overlap test
 * rests on intersection.
 */
#include "runtime/display/Geometry.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace rt {

double Point::length() const { return std::hypot(x, y); }

double Point::distance(const Point& p, const Point& q) { return (p - q).length(); }

bool Rect::contains(double px, double py) const {
    return px >= x && px < x + width && py >= y && py < y + height;
}

bool Rect::containsRect(const Rect& r) const {
    // Shared edges are allowed here, so a rectangle contains itself.
    return r.x >= x && r.y >= y && r.right() <= right() && r.bottom() <= bottom();
}

bool Rect::intersects(const Rect& r) const { return !intersection(r).isEmpty(); }

Rect Rect::intersection(const Rect& r) const {
    double l = std::max(x, r.x);
    double t = std::max(y, r.y);
    double rr = std::min(right(), r.right());
    double bb = std::min(bottom(), r.bottom());
    // Rectangles that merely touch along an edge have no overlap.
    if (rr <= l || bb <= t) return {};
    return {l, t, rr - l, bb - t};
}

Rect Rect::unionWith(const Rect& r) const {
    if (isEmpty()) return r;
    if (r.isEmpty()) return *this;
    double l = std::min(x, r.x);
    double t = std::min(y, r.y);
    return {l, t, std::max(right(), r.right()) - l, std::max(bottom(), r.bottom()) - t};
}

std::string Rect::toString() const {
    std::ostringstream out;
    out << "(x=" << x << ", y=" << y << ", w=" << width << ", h=" << height << ")";
    return out.str();
}

Matrix operator*(const Matrix& m, const Matrix& n) {
    // The translation of m passes through the linear part of n before n's own is added.
    return {m.a * n.a + m.b * n.c,   m.a * n.b + m.b * n.d,   m.c * n.a + m.d * n.c,
            m.c * n.b + m.d * n.d,   m.tx * n.a + m.ty * n.c + n.tx, m.tx * n.b + m.ty * n.d + n.ty};
}

void Matrix::concat(const Matrix& m) { *this = *this * m; }

void Matrix::invert() {
    double det = determinant();
    // Only an exact zero counts as singular; a tiny determinant is still divided by.
    if (det == 0) {
        *this = Matrix(0, 0, 0, 0, -tx, -ty);
        return;
    }
    Matrix r(d / det, -b / det, -c / det, a / det, 0, 0);
    // Uses the already inverted coefficients. For a scale of 2 with tx = 10, r.a is 0.5 and r.tx
    // becomes -5, so 10 maps back to 0.
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    *this = r;
}

Matrix Matrix::inverted() const {
    Matrix m = *this;
    m.invert();
    return m;
}

void Matrix::scale(double sx, double sy) { concat(Matrix(sx, 0, 0, sy, 0, 0)); }

void Matrix::rotate(double radians) {
    double cs = std::cos(radians), sn = std::sin(radians);
    // A quarter turn takes (1, 0) to (0, 1).
    concat(Matrix(cs, sn, -sn, cs, 0, 0));
}

void Matrix::translate(double dx, double dy) {
    // Same result as concat with a translation, since appending one leaves a to d alone.
    tx += dx;
    ty += dy;
}

void Matrix::createBox(double sx, double sy, double radians, double dx, double dy) {
    identity();
    scale(sx, sy);
    rotate(radians);
    translate(dx, dy);
}

void Matrix::createGradientBox(double width, double height, double radians, double dx, double dy) {
    // 1638.4 is the side of the gradient square, which is centred on 0. For width 200 and dx 10
    // without rotation, its left edge goes to -100 + 110 = 10.
    createBox(width / 1638.4, height / 1638.4, radians, dx + width / 2, dy + height / 2);
}

Rect Matrix::transformRect(const Rect& r) const {
    Point corners[4] = {transformPoint({r.x, r.y}), transformPoint({r.right(), r.y}),
                        transformPoint({r.x, r.bottom()}), transformPoint({r.right(), r.bottom()})};
    // Starts from a real corner, not from zero, which would pull the origin into the box.
    double l = corners[0].x, t = corners[0].y, rr = l, bb = t;
    for (const Point& p : corners) {
        l = std::min(l, p.x);
        t = std::min(t, p.y);
        rr = std::max(rr, p.x);
        bb = std::max(bb, p.y);
    }
    return {l, t, rr - l, bb - t};
}

} // namespace rt
