#pragma once
// Bitmap filter passes on premultiplied ARGB32 surfaces. Each pass works in
// place; the caller gives the surface enough transparent margin around the
// content for what the pass spreads out (see the *Margin functions).
#include <array>
#include <cstdint>

#include "runtime/display/Filters.h"
#include "runtime/render/Surface.h"

namespace rt {

// Extra pixels a pass needs on each side of the content.
struct PassMargin {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// Box radius of one blur pass for a blur amount (the box is about `blur`
// pixels wide); 0 means no blur.
int blurRadius(double blur);
PassMargin blurMargin(double blurX, double blurY, int quality);

// `quality` box passes approximate a gaussian (1 = box, 3 = close to
// gaussian). Pixels outside the surface count as transparent.
void applyBlur(Surface& surface, double blurX, double blurY, int quality);

// 4x5 matrix on unpremultiplied colour, rows R, G, B, A; the fifth column is
// an offset in 0..255 units.
void applyColorMatrix(Surface& surface, const std::array<double, 20>& matrix);

// A coloured, blurred copy of the content's shape: a glow when distance is 0,
// a drop shadow otherwise.
struct ShadowPass {
    std::uint32_t color = 0x000000; // 0xRRGGBB
    double alpha = 1.0;
    double blurX = 4.0;
    double blurY = 4.0;
    double strength = 1.0;
    int quality = 1;
    double distance = 0.0;
    double angleDegrees = 45.0;
    bool inner = false;      // inside the shape's edge instead of outside
    bool knockout = false;   // keep only the effect, punched out of the shape
    bool hideObject = false; // keep only the effect (outer shadows)
};
PassMargin shadowMargin(const ShadowPass& pass);
void applyShadow(Surface& surface, const ShadowPass& pass);

// A highlight on the edge facing away from the angle (the light comes from
// the opposite side) and a shadow on the other.
PassMargin bevelMargin(const BevelFilter& pass);
void applyBevel(Surface& surface, const BevelFilter& pass);

} // namespace rt
