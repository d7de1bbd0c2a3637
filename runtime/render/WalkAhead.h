#pragma once
// Reading ahead of the painter's walk. A scene of thousands of objects does
// not stay in the processor's caches from one frame to the next, and each
// object is first touched when its turn comes, so a walk that only reads
// would wait on memory once for every object (about a tenth of a whole
// repaint of a busy scene). Asking for the next siblings' memory, and the
// children of the next one, while the current object is drawn hides most
// of that wait. These are hints only: nothing is read through them.
#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

#include "runtime/display/DisplayObject.h"

namespace rt {

namespace walkahead {

// How many siblings ahead of the one drawn are asked for.
constexpr std::size_t kSiblings = 3;
// The part of an object the painter reads: the common display objects
// (shapes with their graphics, text fields, sprites) fit in it.
constexpr std::size_t kObjectBytes = 1024;
constexpr std::size_t kLine = 64;

inline void object(const DisplayObject* o) {
    const char* bytes = reinterpret_cast<const char*>(o);
    for (std::size_t at = 0; at < kObjectBytes; at += kLine) __builtin_prefetch(bytes + at);
}

} // namespace walkahead

// Before children[i] is drawn: the siblings kSiblings ahead, and the first
// children of the next sibling (asked for kSiblings steps ago, so reading
// its list seldom waits).
inline void readAhead(const std::vector<std::shared_ptr<DisplayObject>>& children, std::size_t i) {
    using namespace walkahead;
    const std::size_t n = children.size();
    if (i == 0)
        for (std::size_t k = 1; k < std::min(n, kSiblings); ++k) object(children[k].get());
    if (i + kSiblings < n) object(children[i + kSiblings].get());
    if (i + 1 >= n) return;
    const auto* inner = children[i + 1]->childList();
    if (!inner || inner->empty()) return;
    __builtin_prefetch(inner->data());
    for (std::size_t k = 0; k < std::min(inner->size(), kSiblings); ++k) object((*inner)[k].get());
}

} // namespace rt
