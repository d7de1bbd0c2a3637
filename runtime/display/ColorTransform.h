#pragma once
// Colour adjustment applied to an object and its subtree when drawn:
// each channel becomes channel * multiplier + offset (offsets in -255..255),
// computed on unpremultiplied colour and clamped to 0..255.
#include <cstdint>

namespace rt {

struct ColorTransform {
    double redMultiplier = 1;
    double greenMultiplier = 1;
    double blueMultiplier = 1;
    double alphaMultiplier = 1;
    double redOffset = 0;
    double greenOffset = 0;
    double blueOffset = 0;
    double alphaOffset = 0;

    // The colour as offsets with the colour multipliers at 0: a solid fill of
    // 0xRRGGBB (alpha untouched), the way a transform's `color` is set.
    static ColorTransform solid(std::uint32_t rgb);
    // Blend towards rgb by amount (0 = unchanged, 1 = solid rgb).
    static ColorTransform tint(std::uint32_t rgb, double amount);

    // The offsets as 0xRRGGBB (what reading a transform's colour gives).
    std::uint32_t color() const;
    void setColor(std::uint32_t rgb) { *this = solidKeepingAlpha(rgb); }
    bool isIdentity() const;
    // this applied after inner: the result of drawing through inner, then this.
    void concat(const ColorTransform& inner);
    // Applies to an unpremultiplied 0xAARRGGBB colour.
    std::uint32_t apply(std::uint32_t argb) const;
    bool operator==(const ColorTransform&) const = default;

private:
    ColorTransform solidKeepingAlpha(std::uint32_t rgb) const;
};

} // namespace rt
