#pragma once
// Bitmap filters as data. Any display object carries a list of them; the
// renderer applies them in order as image passes over the object's picture.
#include <array>
#include <cstdint>
#include <variant>
#include <vector>

#include "runtime/display/Geometry.h"

namespace rt {

// 4x5 matrix on unpremultiplied colour, rows R, G, B, A; the fifth column is
// an offset in 0..255 units.
struct ColorMatrixFilter {
    std::array<double, 20> matrix{1, 0, 0, 0, 0,
                                  0, 1, 0, 0, 0,
                                  0, 0, 1, 0, 0,
                                  0, 0, 0, 1, 0};
};

struct BlurFilter {
    double blurX = 4;
    double blurY = 4;
    int quality = 1;
};

struct GlowFilter {
    std::uint32_t color = 0xFF0000; // 0xRRGGBB
    double alpha = 1;
    double blurX = 6;
    double blurY = 6;
    double strength = 2;
    int quality = 1;
    bool inner = false;
    bool knockout = false;
};

struct DropShadowFilter {
    double distance = 4;
    double angle = 45; // degrees
    std::uint32_t color = 0x000000;
    double alpha = 1;
    double blurX = 4;
    double blurY = 4;
    double strength = 1;
    int quality = 1;
    bool inner = false;
    bool knockout = false;
    bool hideObject = false;
};

enum class BevelType { Inner, Outer, Full };

struct BevelFilter {
    double distance = 4;
    double angle = 45; // degrees
    std::uint32_t highlightColor = 0xFFFFFF;
    double highlightAlpha = 1;
    std::uint32_t shadowColor = 0x000000;
    double shadowAlpha = 1;
    double blurX = 4;
    double blurY = 4;
    double strength = 1;
    int quality = 1;
    BevelType type = BevelType::Inner;
    bool knockout = false;
};

using Filter = std::variant<ColorMatrixFilter, BlurFilter, GlowFilter, DropShadowFilter, BevelFilter>;
using FilterList = std::vector<Filter>;

// The rectangle a filter's output covers for content in `source` (same
// space): blurs widen it, shadows and bevels also shift it.
Rect filterOutputBounds(const Filter& filter, const Rect& source);
// All filters applied in order.
Rect filterOutputBounds(const FilterList& filters, const Rect& source);

} // namespace rt
