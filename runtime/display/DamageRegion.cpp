/*
 * Keeps the area to redraw as a short list of disjoint pixel rectangles. add() folds a new
 * rectangle into those it overlaps and, past the limit, joins the cheapest pair; fitTo() then
 * clips the list to the frame and may swap it for the whole-frame flag. While that flag is set,
 * add() ignores rectangles, until clear().
 */
#include "runtime/display/DamageRegion.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace rt {

bool PixelRect::intersects(const PixelRect& r) const {
    // Right and bottom edges are exclusive: a rectangle from x 0 to 10 and one starting at x 10 do
    // not intersect, so they stay separate in a region.
    return !empty() && !r.empty() && x < r.right() && r.x < right() && y < r.bottom() && r.y < bottom();
}

PixelRect PixelRect::intersection(const PixelRect& r) const {
    if (!intersects(r)) return {};
    const int l = std::max(x, r.x), t = std::max(y, r.y);
    return {l, t, std::min(right(), r.right()) - l, std::min(bottom(), r.bottom()) - t};
}

PixelRect PixelRect::united(const PixelRect& r) const {
    if (empty()) return r;
    if (r.empty()) return *this;
    const int l = std::min(x, r.x), t = std::min(y, r.y);
    return {l, t, std::max(right(), r.right()) - l, std::max(bottom(), r.bottom()) - t};
}

PixelRect PixelRect::covering(const Rect& r) {
    if (r.isEmpty() || !std::isfinite(r.x) || !std::isfinite(r.y) || !std::isfinite(r.right()) ||
        !std::isfinite(r.bottom()))
        return {};
    // Far outside any frame: clamped so the integers cannot overflow.
    constexpr double kLimit = 1 << 28;
    auto clampd = [&](double v) { return std::clamp(v, -kLimit, kLimit); };
    // Near edges round down and far edges up, so a span from 1.2 to 3.1 becomes 1 to 4, a width of
    // 3.
    const int l = static_cast<int>(std::floor(clampd(r.left())));
    const int t = static_cast<int>(std::floor(clampd(r.top())));
    const int rr = static_cast<int>(std::ceil(clampd(r.right())));
    const int b = static_cast<int>(std::ceil(clampd(r.bottom())));
    return {l, t, rr - l, b - t};
}

void DamageRegion::clear() {
    m_rects.clear();
    m_whole = false;
}

void DamageRegion::mergeOverlaps(PixelRect r) {
    // Whatever r touches joins it; the grown rectangle may touch others.
    for (bool grew = true; grew;) {
        grew = false;
        for (std::size_t i = 0; i < m_rects.size(); ++i) {
            if (!m_rects[i].intersects(r)) continue;
            r = r.united(m_rects[i]);
            // The list has no order, so the last entry fills the gap and nothing needs shifting.
            m_rects[i] = m_rects.back();
            m_rects.pop_back();
            grew = true;
            break;
        }
    }
    m_rects.push_back(r);
}

void DamageRegion::add(const PixelRect& r) {
    if (m_whole || r.empty()) return;
    mergeOverlaps(r);
    while (m_rects.size() > static_cast<std::size_t>(kMaxRects)) {
        // Merge the pair whose union wastes the fewest pixels.
        std::size_t bi = 0, bj = 1;
        long long best = std::numeric_limits<long long>::max();
        for (std::size_t i = 0; i < m_rects.size(); ++i)
            for (std::size_t j = i + 1; j < m_rects.size(); ++j) {
                // Two 10 x 10 squares at x 0 and x 20 have a union of 30 x 10, so joining them
                // wastes 100 pixels.
                const long long waste = m_rects[i].united(m_rects[j]).area() - m_rects[i].area() - m_rects[j].area();
                if (waste < best) {
                    best = waste;
                    bi = i;
                    bj = j;
                }
            }
        const PixelRect merged = m_rects[bi].united(m_rects[bj]);
        // bj is greater than bi, so erasing it first leaves bi pointing at the right entry.
        m_rects.erase(m_rects.begin() + static_cast<std::ptrdiff_t>(bj));
        m_rects.erase(m_rects.begin() + static_cast<std::ptrdiff_t>(bi));
        // The union may reach into other rectangles, so it goes through the merge again to keep
        // the list disjoint.
        mergeOverlaps(merged);
    }
}

void DamageRegion::fitTo(int width, int height) {
    if (m_whole) {
        m_rects.clear();
        return;
    }
    const PixelRect frame{0, 0, width, height};
    std::vector<PixelRect> clipped;
    for (const PixelRect& r : m_rects) {
        const PixelRect c = r.intersection(frame);
        if (!c.empty()) clipped.push_back(c);
    }
    m_rects = std::move(clipped);
    // Disjoint entries count no pixel twice. In a 100 x 100 frame, 5000 damaged pixels stay as
    // rectangles and 5001 turn into the whole frame.
    if (static_cast<double>(area()) > kWholeShare * static_cast<double>(frame.area())) {
        m_whole = true;
        m_rects.clear();
    }
}

long long DamageRegion::area() const {
    long long total = 0;
    for (const PixelRect& r : m_rects) total += r.area();
    return total;
}

} // namespace rt
