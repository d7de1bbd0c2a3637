#pragma once
// What changed on a stage since each renderer last drew it.
//
// Every change that can alter pixels (a setter of a drawn property, a
// drawing command, new bitmap pixels or text, a child added, removed or
// restacked) tells the tracker of the stage the object is on before it is
// made. The first such change of an object in a round records where the
// object shows now (its old place); when a renderer asks, the objects that
// changed add where they show then (their new place). Objects off the stage
// cost nothing, and nothing is tracked while no renderer subscribes.
//
// Places are device rectangles of the object with its whole subtree, its
// filters' spread, the filters of its ancestors and the scroll rectangles
// around it, rounded out to whole pixels. A change inside an object drawn as
// one picture (filtered, or kept as a picture) counts as a change of that
// object; a change with a mask in its line of ancestors damages whole rows.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "runtime/display/DamageRegion.h"
#include "runtime/display/Filters.h"
#include "runtime/display/Geometry.h"

namespace rt {

class DisplayObject;

// How far a filter list spreads pixels around what it is given, in device
// pixels. The renderer, which runs the filters, knows.
struct FilterSpread {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};
// A plain function: what it gives for a list never changes, so extents
// worked out with it can be kept (see subtreeExtent).
using FilterSpreadFn = FilterSpread (*)(const FilterList&);

// Where o and its subtree can put pixels in the space toDevice maps to
// (toDevice already includes o.localMatrix()): own content, children, o's
// filter spread, clipped to o's scroll rectangle (all but the coverage of
// masks inside, which no scroll rectangle above a mask clips). Nothing when
// it draws nothing. Ancestors are not counted. A container keeps its
// children's share, for the matrix and spread it was asked with, until its
// contentRevision() grows (any change below it does), so asking again after
// a change elsewhere costs one step per container on the way; kept false
// works it all out afresh and keeps nothing.
std::optional<Rect> subtreeExtent(const DisplayObject& o, const Matrix& toDevice, FilterSpreadFn spread,
                                  bool kept = true);

class DamageTracker {
public:
    DamageTracker();

    // A renderer starts following the stage; its first region is the whole
    // frame. The id is handed back to take() and unsubscribe().
    int subscribe(FilterSpreadFn spread);
    void unsubscribe(int id);
    bool tracking() const { return !m_regions.empty(); }

    // o is about to change how it looks (called before the change).
    void willChange(DisplayObject& o);
    // o has just come onto the stage (called after it is in place).
    void appeared(DisplayObject& o);
    // Everything, for every subscriber (a change no rectangle describes).
    void damageWhole();

    // The damage for subscriber id since its last take, clipped and merged
    // for a frame of width x height; its next round starts empty.
    DamageRegion take(int id, int width, int height);

    // Where o shows on the stage now (see above); nothing when off it.
    std::optional<PixelRect> placeOnStage(const DisplayObject& o) const { return place(o, false); }

private:
    // keep: the changes are made (a take), so extents worked out may be kept.
    std::optional<PixelRect> place(const DisplayObject& o, bool keep) const;
    void addToAll(const PixelRect& r);
    // Lists o for its new place at the next take.
    void list(DisplayObject& o);
    // Adds the new places of the objects changed this round to every
    // region and starts a new round.
    void settle();

    struct Subscriber {
        int id;
        DamageRegion region;
    };
    std::vector<Subscriber> m_regions;
    std::vector<std::weak_ptr<DisplayObject>> m_changed;
    FilterSpreadFn m_spread = nullptr;
    std::uint64_t m_round;
    int m_nextId = 1;
};

} // namespace rt
