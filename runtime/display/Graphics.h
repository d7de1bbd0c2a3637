#pragma once
// Vector drawing of a Shape or Sprite. Drawing calls record commands that
// are resolved into parts: each part is one fill (or none) with its closed
// path, plus the stroked runs drawn with it. Renderers draw parts in order,
// each as: fill the fill path (even-odd), then stroke every run over it.
// Circles, ellipses and rounded rectangles become cubic curves, quadratic
// curves become exact cubics, so paths only use four kinds of operations.
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "runtime/display/Geometry.h"

namespace rt {

class BitmapData;
class DisplayObject;

enum class GradientType { Linear, Radial };
enum class SpreadMethod { Pad, Reflect, Repeat };
enum class CapsStyle { Round, None, Square };
enum class JointStyle { Round, Bevel, Miter };
enum class LineScaleMode { Normal, None, Horizontal, Vertical };

struct SolidFill {
    std::uint32_t color = 0; // 0xRRGGBB
    double alpha = 1;
};

// colors, alphas and ratios (0..255 along the gradient) have equal length.
// The matrix maps the gradient square (-819.2..819.2 on both axes) into the
// shape's space; see Matrix::createGradientBox.
struct GradientFill {
    GradientType type = GradientType::Linear;
    std::vector<std::uint32_t> colors;
    std::vector<double> alphas;
    std::vector<double> ratios;
    Matrix matrix;
    SpreadMethod spread = SpreadMethod::Pad;
    double focalPointRatio = 0; // radial only: -1..1 along the x axis
};

struct BitmapFill {
    std::shared_ptr<BitmapData> bitmap;
    Matrix matrix;
    bool repeat = true;
    bool smooth = false;
};

using FillStyle = std::variant<SolidFill, GradientFill, BitmapFill>;

struct LineStyle {
    double thickness = 0; // 0 is a hairline: one pixel whatever the scale
    std::uint32_t color = 0;
    double alpha = 1;
    bool pixelHinting = false;
    LineScaleMode scaleMode = LineScaleMode::Normal;
    CapsStyle caps = CapsStyle::Round;
    JointStyle joints = JointStyle::Round;
    double miterLimit = 3;
    std::optional<GradientFill> gradient; // replaces the colour when set
};

struct PathOp {
    enum class Kind { MoveTo, LineTo, CubicTo, Close };
    Kind kind = Kind::MoveTo;
    // MoveTo/LineTo use p[0]; CubicTo uses control points p[0], p[1] and end p[2].
    Point p[3];
};
using Path = std::vector<PathOp>;

struct StrokeRun {
    LineStyle style;
    Path path;
};

struct GraphicsPart {
    std::optional<FillStyle> fill;
    Path fillPath; // empty without a fill
    std::vector<StrokeRun> strokes;
};

class Graphics {
public:
    // owner is the object that shows the drawing: it is told before each
    // change (and when the pixels of a bitmap fill change).
    explicit Graphics(DisplayObject* owner = nullptr) : m_owner(owner) {}
    ~Graphics();
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    void clear();
    void beginFill(std::uint32_t color, double alpha = 1);
    void beginGradientFill(GradientType type, std::vector<std::uint32_t> colors, std::vector<double> alphas,
                           std::vector<double> ratios, const Matrix& matrix = Matrix(),
                           SpreadMethod spread = SpreadMethod::Pad, double focalPointRatio = 0);
    void beginBitmapFill(std::shared_ptr<BitmapData> bitmap, const Matrix& matrix = Matrix(), bool repeat = true,
                         bool smooth = false);
    // Closes the open fill back to where it started.
    void endFill();
    // A NaN thickness (the default) switches strokes off.
    void lineStyle(double thickness = std::numeric_limits<double>::quiet_NaN(), std::uint32_t color = 0,
                   double alpha = 1, bool pixelHinting = false, LineScaleMode scaleMode = LineScaleMode::Normal,
                   CapsStyle caps = CapsStyle::Round, JointStyle joints = JointStyle::Round, double miterLimit = 3);
    // Applies to the current line style (set one with lineStyle first).
    void lineGradientStyle(GradientType type, std::vector<std::uint32_t> colors, std::vector<double> alphas,
                           std::vector<double> ratios, const Matrix& matrix = Matrix(),
                           SpreadMethod spread = SpreadMethod::Pad, double focalPointRatio = 0);
    void moveTo(double x, double y);
    void lineTo(double x, double y);
    void curveTo(double controlX, double controlY, double anchorX, double anchorY);
    void cubicCurveTo(double c1x, double c1y, double c2x, double c2y, double anchorX, double anchorY);
    void drawRect(double x, double y, double width, double height);
    // ellipseHeight NaN means the same as ellipseWidth.
    void drawRoundRect(double x, double y, double width, double height, double ellipseWidth,
                       double ellipseHeight = std::numeric_limits<double>::quiet_NaN());
    void drawCircle(double x, double y, double radius);
    void drawEllipse(double x, double y, double width, double height);

    // The resolved drawing, including a still-open fill (closed implicitly).
    const std::vector<GraphicsPart>& parts() const;
    bool empty() const;
    // Grows on every change; renderers compare it to their cached copy.
    std::uint64_t version() const { return m_version; }

    // Local bounds; with strokes the half line width is added.
    std::optional<Rect> bounds(bool includeStrokes) const;
    // Where drawing the parts through toDevice can put pixels in device
    // space: paths, the widest stroke with its joins and caps, hinting.
    std::optional<Rect> deviceExtent(const Matrix& toDevice) const;
    // Whether the local point (x, y) is inside a fill or on a stroke. Fills
    // are tested in local space; strokes are widened as they are drawn,
    // through the owner's matrix to the stage (a hairline is as wide in
    // device pixels), or in local space when the owner has none usable.
    bool hitTest(double x, double y) const;

private:
    void willChange();
    void unwatchBitmaps();
    void changed();
    void flushFill();
    void flushStroke();
    void ensureStarted();
    void pathTo(PathOp op);

    std::vector<GraphicsPart> m_done;
    GraphicsPart m_open;     // the part being drawn
    Path m_openStroke;       // the stroke run being drawn
    std::optional<LineStyle> m_line;
    Point m_pen;
    Point m_fillStart;
    bool m_hasPen = false;
    mutable std::vector<GraphicsPart> m_resolved;
    mutable bool m_resolvedValid = true;
    // Bounds without and with strokes, valid while m_boundsValid.
    mutable std::optional<Rect> m_bounds[2];
    mutable bool m_boundsValid[2] = {true, true};
    std::uint64_t m_version = 0;
    DisplayObject* m_owner;
    // Bitmap fills whose pixel changes the owner hears of.
    std::vector<std::shared_ptr<BitmapData>> m_watched;
};

} // namespace rt
