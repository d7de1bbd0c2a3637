#pragma once
// Plain 2-D value types of the display list: points, axis-aligned
// rectangles and affine matrices.
//
// Matrix maps (x, y) to (a*x + c*y + tx, b*x + d*y + ty), the same layout as
// cairo_matrix_t (xx=a, yx=b, xy=c, yy=d, x0=tx, y0=ty).
#include <string>

namespace rt {

struct Point {
    double x = 0;
    double y = 0;

    Point() = default;
    Point(double px, double py) : x(px), y(py) {}
    double length() const;
    static double distance(const Point& p, const Point& q);
    Point operator+(const Point& o) const { return {x + o.x, y + o.y}; }
    Point operator-(const Point& o) const { return {x - o.x, y - o.y}; }
    bool operator==(const Point&) const = default;
};

struct Rect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    Rect() = default;
    Rect(double rx, double ry, double w, double h) : x(rx), y(ry), width(w), height(h) {}

    double left() const { return x; }
    double top() const { return y; }
    double right() const { return x + width; }
    double bottom() const { return y + height; }
    // True when width or height is not above 0.
    bool isEmpty() const { return !(width > 0) || !(height > 0); }
    // Right and bottom edges are outside, as with pixel rectangles.
    bool contains(double px, double py) const;
    bool containsPoint(const Point& p) const { return contains(p.x, p.y); }
    bool containsRect(const Rect& r) const;
    bool intersects(const Rect& r) const;
    // Empty rectangle (all zero) when they do not overlap.
    Rect intersection(const Rect& r) const;
    // An empty operand is ignored.
    Rect unionWith(const Rect& r) const;
    Rect inflated(double dx, double dy) const { return {x - dx, y - dy, width + 2 * dx, height + 2 * dy}; }
    Rect offset(double dx, double dy) const { return {x + dx, y + dy, width, height}; }
    bool operator==(const Rect&) const = default;
    std::string toString() const;
};

struct Matrix {
    double a = 1;
    double b = 0;
    double c = 0;
    double d = 1;
    double tx = 0;
    double ty = 0;

    Matrix() = default;
    Matrix(double ma, double mb, double mc, double md, double mtx, double mty)
        : a(ma), b(mb), c(mc), d(md), tx(mtx), ty(mty) {}

    static Matrix translation(double dx, double dy) { return {1, 0, 0, 1, dx, dy}; }

    void identity() { *this = Matrix(); }
    // this = this followed by m (points go through this first, then m).
    void concat(const Matrix& m);
    // Inverts in place; a singular matrix becomes the zero matrix with the
    // translation negated, so mapped points collapse instead of blowing up.
    void invert();
    Matrix inverted() const;
    double determinant() const { return a * d - b * c; }
    // Each appends to the current transformation.
    void scale(double sx, double sy);
    void rotate(double radians);
    void translate(double dx, double dy);
    // Scale, then rotation (radians), then translation, replacing the matrix.
    void createBox(double sx, double sy, double radians = 0, double dx = 0, double dy = 0);
    // The matrix gradients expect: maps the unit gradient square
    // (-819.2..819.2) onto a box of width x height at (dx, dy).
    void createGradientBox(double width, double height, double radians = 0, double dx = 0, double dy = 0);

    Point transformPoint(const Point& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Without the translation.
    Point deltaTransformPoint(const Point& p) const { return {a * p.x + c * p.y, b * p.x + d * p.y}; }
    // Bounding box of the transformed rectangle's four corners.
    Rect transformRect(const Rect& r) const;
    bool operator==(const Matrix&) const = default;
};

// a followed by b.
Matrix operator*(const Matrix& a, const Matrix& b);

} // namespace rt
