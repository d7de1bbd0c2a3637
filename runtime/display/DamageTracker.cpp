#include "runtime/display/DamageTracker.h"

#include <algorithm>

#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/MaskUse.h"

namespace rt {

namespace {

// Rounds are numbered across all trackers, so an object that moves from one
// stage to another is never taken for already recorded by the second.
std::uint64_t g_nextRound = 1;

// Antialiasing, snapped bitmaps and hinted lines may touch the pixel next to
// the drawn geometry.
constexpr double kPad = 1;

// Reaches past either side of any frame.
constexpr int kWholeRowReach = 1 << 24;

// Changed objects listed in one round before the round gives up on places
// and counts as the whole frame (a renderer that seldom draws, objects made
// and dropped by the thousand).
constexpr std::size_t kMaxListed = 4096;

Rect spreadOut(const Rect& r, const FilterSpread& s) {
    return {r.x - s.left, r.y - s.top, r.width + s.left + s.right, r.height + s.top + s.bottom};
}

void include(std::optional<Rect>& acc, const std::optional<Rect>& r) {
    if (!r || r->isEmpty()) return;
    acc = acc ? acc->unionWith(*r) : *r;
}

std::optional<Rect> clipToScroll(const DisplayObject& o, const Matrix& toDevice, std::optional<Rect> acc) {
    if (!acc || !o.scrollRect()) return acc;
    const Rect clipped = acc->intersection(toDevice.transformRect(*o.scrollRect()));
    if (clipped.isEmpty()) return std::nullopt;
    return clipped;
}

bool usedAsMask(const DisplayObject& o) {
    const auto* use = o.findAttached<MaskUse>();
    return use && use->users > 0;
}

// Where a subtree puts pixels, in two shares: what it draws, which the
// scroll rectangles and filters around it clip and spread, and the coverage
// of masks inside it, which is drawn from the mask's own matrix alone and
// so reaches past the scroll rectangles of the mask's ancestors.
struct Extent {
    std::optional<Rect> drawn;
    std::optional<Rect> masks;

    // The subtree so far is a mask: nothing above clips it.
    void becomeMask() {
        include(masks, drawn);
        drawn.reset();
    }
    std::optional<Rect> all() const {
        std::optional<Rect> acc = drawn;
        include(acc, masks);
        return acc;
    }
};

// How extents use what containers keep of their children's share: not at
// all, read only (while a change is under way: the revisions have grown
// already but the objects are still as before, so nothing may be kept then),
// or read and kept.
enum class Keeping { None, Read, Keep };

Extent extentOf(const DisplayObject& o, const Matrix& toDevice, FilterSpreadFn spread, Keeping keeping);

Extent childrenExtentAfresh(const std::vector<std::shared_ptr<DisplayObject>>& children, const Matrix& toDevice,
                            FilterSpreadFn spread, Keeping keeping) {
    Extent e;
    for (const auto& child : children) {
        const Extent c = extentOf(*child, child->localMatrix() * toDevice, spread, keeping);
        include(e.drawn, c.drawn);
        include(e.masks, c.masks);
    }
    return e;
}

// The children's share of a container's extent, as last worked out.
struct KeptChildExtent {
    std::uint64_t revision = 0;
    Matrix toDevice;
    FilterSpreadFn spread = nullptr;
    Extent children;
};

// Every change below a container (a child's content, place, filters,
// visibility, being used as a mask...) grows its revision before it is
// made, so the share is the same while the revision and the matrix are.
Extent childrenExtent(const DisplayObject& o, const std::vector<std::shared_ptr<DisplayObject>>& children,
                      const Matrix& toDevice, FilterSpreadFn spread, Keeping keeping) {
    if (keeping == Keeping::None) return childrenExtentAfresh(children, toDevice, spread, keeping);
    const auto* found = o.findAttached<KeptChildExtent>();
    if (found && found->revision == o.contentRevision() && found->spread == spread && found->toDevice == toDevice)
        return found->children;
    Extent e = childrenExtentAfresh(children, toDevice, spread, keeping);
    if (keeping == Keeping::Keep)
        const_cast<DisplayObject&>(o).attached<KeptChildExtent>() = {o.contentRevision(), toDevice, spread, e};
    return e;
}

Extent extentOf(const DisplayObject& o, const Matrix& toDevice, FilterSpreadFn spread, Keeping keeping) {
    Extent e;
    e.drawn = o.paintedExtent(toDevice);
    if (const auto* children = o.childList(); children && !children->empty()) {
        const Extent c = childrenExtent(o, *children, toDevice, spread, keeping);
        include(e.drawn, c.drawn);
        include(e.masks, c.masks);
    }
    if (e.drawn && !o.filters().empty() && spread) e.drawn = spreadOut(*e.drawn, spread(o.filters()));
    e.drawn = clipToScroll(o, toDevice, e.drawn);
    if (usedAsMask(o)) e.becomeMask();
    return e;
}

} // namespace

std::optional<Rect> subtreeExtent(const DisplayObject& o, const Matrix& toDevice, FilterSpreadFn spread, bool kept) {
    return extentOf(o, toDevice, spread, kept ? Keeping::Keep : Keeping::None).all();
}

DamageTracker::DamageTracker() : m_round(g_nextRound++) {}

int DamageTracker::subscribe(FilterSpreadFn spread) {
    m_spread = spread;
    const int id = m_nextId++;
    m_regions.push_back({id, {}});
    m_regions.back().region.addWhole();
    return id;
}

void DamageTracker::unsubscribe(int id) {
    std::erase_if(m_regions, [id](const Subscriber& s) { return s.id == id; });
    if (m_regions.empty()) {
        m_changed.clear();
        m_round = g_nextRound++;
    }
}

void DamageTracker::addToAll(const PixelRect& r) {
    for (Subscriber& s : m_regions) s.region.add(r);
}

namespace {

// A filter, or a kept picture of an object marked cacheAsBitmap, draws the
// object's whole subtree as one picture placed by the subtree's bounds: a
// change anywhere inside can alter any pixel of it (a new origin rounds
// sampling differently), so the outermost such ancestor counts as changed.
DisplayObject* outermostPictured(const DisplayObject& o) {
    DisplayObject* found = nullptr;
    for (DisplayObjectContainer* p = o.parent(); p; p = p->parent())
        if (!p->filters().empty() || p->cacheAsBitmap()) found = p;
    return found;
}

} // namespace

void DamageTracker::willChange(DisplayObject& o) {
    if (!tracking() || o.m_damageRound == m_round) return;
    o.m_damageRound = m_round;
    // The pictured ancestor's place holds o's old place.
    if (DisplayObject* pictured = outermostPictured(o)) willChange(*pictured);
    else if (auto place = placeOnStage(o)) addToAll(*place);
    list(o);
}

void DamageTracker::appeared(DisplayObject& o) {
    if (!tracking() || o.m_damageRound == m_round) return;
    o.m_damageRound = m_round;
    if (DisplayObject* pictured = outermostPictured(o)) willChange(*pictured);
    list(o);
}

void DamageTracker::list(DisplayObject& o) {
    auto held = o.weak_from_this();
    if (held.expired() || m_changed.size() >= kMaxListed) {
        // Not shared (its new place cannot be looked up later), or too many
        // to follow: the whole frame covers every new place.
        damageWhole();
        return;
    }
    m_changed.push_back(std::move(held));
}

void DamageTracker::damageWhole() {
    for (Subscriber& s : m_regions) s.region.addWhole();
}

void DamageTracker::settle() {
    for (const auto& weak : m_changed) {
        if (auto o = weak.lock())
            if (auto where = place(*o, true)) addToAll(*where);
    }
    m_changed.clear();
    m_round = g_nextRound++;
}

DamageRegion DamageTracker::take(int id, int width, int height) {
    settle();
    DamageRegion out;
    for (Subscriber& s : m_regions) {
        if (s.id != id) continue;
        out = std::move(s.region);
        s.region.clear();
    }
    out.fitTo(width, height);
    return out;
}

std::optional<PixelRect> DamageTracker::place(const DisplayObject& o, bool keep) const {
    const DisplayObject& root = o.treeRoot();
    if (root.damageTracker() != this) return std::nullopt;
    Extent e = extentOf(o, o.concatenatedMatrix(), m_spread, keep ? Keeping::Keep : Keeping::Read);
    for (const DisplayObject* p = o.parent(); p && e.drawn; p = p->parent()) {
        if (!p->filters().empty() && m_spread) e.drawn = spreadOut(*e.drawn, m_spread(p->filters()));
        e.drawn = clipToScroll(*p, p->concatenatedMatrix(), e.drawn);
        if (usedAsMask(*p)) e.becomeMask();
    }
    const std::optional<Rect> acc = e.all();
    if (!acc) return std::nullopt;
    PixelRect r = PixelRect::covering(acc->inflated(kPad, kPad));
    if (r.empty()) return std::nullopt;
    // What a mask cuts does not always show inside the places counted for
    // it: a change with a mask in its line damages whole rows (the frame's
    // width is not known here; the region is cut to the frame).
    bool masking = o.mask() != nullptr || usedAsMask(o);
    for (const DisplayObject* p = o.parent(); p && !masking; p = p->parent())
        masking = p->mask() != nullptr || usedAsMask(*p);
    if (masking) {
        r.x = -kWholeRowReach;
        r.width = 2 * kWholeRowReach;
    }
    return r;
}

} // namespace rt
