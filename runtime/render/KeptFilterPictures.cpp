/*
 * Keeps one object's filtered pictures under a single shared key, the source and filter list, with
 * one entry per device rectangle. find() looks an entry up and marks it as last used; keep()
 * stores a new one, resets the key when it has changed and evicts the least recently used entry
 * when the list is full.
 */
#include "runtime/render/KeptFilterPictures.h"

#include <algorithm>
#include <tuple>
#include <type_traits>
#include <utility>

namespace rt {

namespace {

// Parts kept per object: a frame of fixed bands asks for one per band the
// object reaches; an object as tall as a frame of 1,024 rows reaches 16.
constexpr std::size_t kMaxParts = 16;

// These overloads decide whether an old picture may be reused. A filter field missing from its
// comparison could change without the kept picture being dropped.
bool same(const ColorMatrixFilter& a, const ColorMatrixFilter& b) { return a.matrix == b.matrix; }
bool same(const BlurFilter& a, const BlurFilter& b) {
    return std::tie(a.blurX, a.blurY, a.quality) == std::tie(b.blurX, b.blurY, b.quality);
}
bool same(const GlowFilter& a, const GlowFilter& b) {
    return std::tie(a.color, a.alpha, a.blurX, a.blurY, a.strength, a.quality, a.inner, a.knockout) ==
           std::tie(b.color, b.alpha, b.blurX, b.blurY, b.strength, b.quality, b.inner, b.knockout);
}
bool same(const DropShadowFilter& a, const DropShadowFilter& b) {
    return std::tie(a.distance, a.angle, a.color, a.alpha, a.blurX, a.blurY, a.strength, a.quality, a.inner,
                    a.knockout, a.hideObject) == std::tie(b.distance, b.angle, b.color, b.alpha, b.blurX, b.blurY,
                                                          b.strength, b.quality, b.inner, b.knockout, b.hideObject);
}
bool same(const BevelFilter& a, const BevelFilter& b) {
    return std::tie(a.distance, a.angle, a.highlightColor, a.highlightAlpha, a.shadowColor, a.shadowAlpha, a.blurX,
                    a.blurY, a.strength, a.quality, a.type, a.knockout) ==
           std::tie(b.distance, b.angle, b.highlightColor, b.highlightAlpha, b.shadowColor, b.shadowAlpha, b.blurX,
                    b.blurY, b.strength, b.quality, b.type, b.knockout);
}

bool sameFilters(const FilterList& a, const FilterList& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // The types must match before the visit, because std::get throws when b[i] holds another
        // alternative. Order counts too: a blur then a glow differs from a glow then a blur.
        if (a[i].index() != b[i].index()) return false;
        const bool equal = std::visit(
            [&](const auto& f) { return same(f, std::get<std::decay_t<decltype(f)>>(b[i])); }, a[i]);
        if (!equal) return false;
    }
    return true;
}

} // namespace

const Surface* KeptFilterPictures::find(const FilterPictureSource& source, const FilterList& filters,
                                        const PixelRect& rect) {
    if (!m_source || !(*m_source == source) || !sameFilters(m_filters, filters)) {
        // The old key stays in place, which is harmless with no parts left; keep() replaces it.
        m_parts.clear();
        return nullptr;
    }
    const auto it = std::find_if(m_parts.begin(), m_parts.end(), [&](const Part& p) { return p.rect == rect; });
    if (it == m_parts.end()) return nullptr;
    // Moves the hit to the back: using A in A, B, C gives B, C, A. Afterwards the iterator no
    // longer points at the hit, hence back(). The returned pointer holds only until the next
    // find() or keep(), which may move or drop parts.
    std::rotate(it, it + 1, m_parts.end());
    return &m_parts.back().picture;
}

const Surface& KeptFilterPictures::keep(const FilterPictureSource& source, const FilterList& filters,
                                        const PixelRect& rect, Surface picture) {
    if (!m_source || !(*m_source == source) || !sameFilters(m_filters, filters)) {
        m_parts.clear();
        m_source = source;
        m_filters = filters;
    }
    // Removing the same rectangle first keeps rectangles unique, and replacing one of 16 parts
    // leaves 15, so no other part is evicted.
    std::erase_if(m_parts, [&](const Part& p) { return p.rect == rect; });
    if (m_parts.size() >= kMaxParts) m_parts.erase(m_parts.begin());
    m_parts.push_back({rect, std::move(picture)});
    return m_parts.back().picture;
}

} // namespace rt
