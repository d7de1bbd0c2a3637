/*
 * Dispatches each filter in a list to its image pass, and adds up the margins those passes need.
 * Both jobs turn glow and drop shadow filters into the same ShadowPass, so the room reserved and
 * the pixels drawn come from one set of parameters. The margin has to be known first, as the
 * passes work in place on a surface that already includes it.
 */
#include "runtime/render/FilterChain.h"

#include <type_traits>

namespace rt {

namespace {

// Distance is left at its default of 0, so the offset is zero whatever the default angle.
ShadowPass glowPass(const GlowFilter& f) {
    return {.color = f.color, .alpha = f.alpha, .blurX = f.blurX, .blurY = f.blurY, .strength = f.strength,
            .quality = f.quality, .inner = f.inner, .knockout = f.knockout};
}

ShadowPass shadowPass(const DropShadowFilter& f) {
    return {.color = f.color, .alpha = f.alpha, .blurX = f.blurX, .blurY = f.blurY, .strength = f.strength,
            .quality = f.quality, .distance = f.distance, .angleDegrees = f.angle, .inner = f.inner,
            .knockout = f.knockout, .hideObject = f.hideObject};
}

PassMargin marginOf(const Filter& filter) {
    return std::visit(
        [](const auto& f) -> PassMargin {
            using F = std::decay_t<decltype(f)>;
            // A colour matrix maps each pixel alone, so it spreads nothing. The final else takes
            // the one kind left, the bevel.
            if constexpr (std::is_same_v<F, ColorMatrixFilter>) return {};
            else if constexpr (std::is_same_v<F, BlurFilter>) return blurMargin(f.blurX, f.blurY, f.quality);
            else if constexpr (std::is_same_v<F, GlowFilter>) return shadowMargin(glowPass(f));
            else if constexpr (std::is_same_v<F, DropShadowFilter>) return shadowMargin(shadowPass(f));
            else return bevelMargin(f);
        },
        filter);
}

} // namespace

PassMargin filterChainMargin(const FilterList& filters) {
    PassMargin total;
    // Margins add up rather than taking the largest: two blurs of radius 2 and quality 1 need 4
    // pixels a side.
    for (const Filter& f : filters) {
        const PassMargin m = marginOf(f);
        total.left += m.left;
        total.top += m.top;
        total.right += m.right;
        total.bottom += m.bottom;
    }
    return total;
}

FilterSpread filterSpread(const FilterList& filters) {
    const PassMargin m = filterChainMargin(filters);
    return {m.left, m.top, m.right, m.bottom};
}

void applyFilterChain(Surface& surface, const FilterList& filters) {
    for (const Filter& filter : filters) {
        std::visit(
            [&](const auto& f) {
                using F = std::decay_t<decltype(f)>;
                if constexpr (std::is_same_v<F, ColorMatrixFilter>) applyColorMatrix(surface, f.matrix);
                else if constexpr (std::is_same_v<F, BlurFilter>) applyBlur(surface, f.blurX, f.blurY, f.quality);
                else if constexpr (std::is_same_v<F, GlowFilter>) applyShadow(surface, glowPass(f));
                else if constexpr (std::is_same_v<F, DropShadowFilter>) applyShadow(surface, shadowPass(f));
                else applyBevel(surface, f);
            },
            filter);
    }
}

} // namespace rt
