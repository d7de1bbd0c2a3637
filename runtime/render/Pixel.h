#pragma once
// Helpers on one premultiplied ARGB32 word.
#include <algorithm>
#include <cstdint>

namespace rt::pixel {

inline std::uint32_t alpha(std::uint32_t p) { return p >> 24; }
inline std::uint32_t red(std::uint32_t p) { return (p >> 16) & 0xFF; }
inline std::uint32_t green(std::uint32_t p) { return (p >> 8) & 0xFF; }
inline std::uint32_t blue(std::uint32_t p) { return p & 0xFF; }

inline std::uint32_t pack(std::uint32_t a, std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    return (a << 24) | (r << 16) | (g << 8) | b;
}

// x * y / 255 with rounding, for 0..255 operands.
inline std::uint32_t mul255(std::uint32_t x, std::uint32_t y) {
    std::uint32_t t = x * y + 128;
    return (t + (t >> 8)) >> 8;
}

// Rounded into 0..255; NaN counts as 0.
inline std::uint8_t clampByte(double v) {
    if (!(v > 0)) return 0;
    if (v >= 254.5) return 255;
    return static_cast<std::uint8_t>(v + 0.5);
}

// Premultiplied word of an 0xRRGGBB colour at coverage a (0..255).
inline std::uint32_t coloured(std::uint32_t rgb, std::uint32_t a) {
    return pack(a, mul255((rgb >> 16) & 0xFF, a), mul255((rgb >> 8) & 0xFF, a), mul255(rgb & 0xFF, a));
}

// top over bottom, both premultiplied.
inline std::uint32_t over(std::uint32_t top, std::uint32_t bottom) {
    std::uint32_t inv = 255 - alpha(top);
    return pack(alpha(top) + mul255(alpha(bottom), inv), red(top) + mul255(red(bottom), inv),
                green(top) + mul255(green(bottom), inv), blue(top) + mul255(blue(bottom), inv));
}

// Every channel scaled by a (0..255).
inline std::uint32_t scaled(std::uint32_t p, std::uint32_t a) {
    return pack(mul255(alpha(p), a), mul255(red(p), a), mul255(green(p), a), mul255(blue(p), a));
}

} // namespace rt::pixel
