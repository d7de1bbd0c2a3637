#pragma once
// A set of neighbours that its hooks share: it registers its check (the
// set's `missingSlots()`) with the wiring report for as long as it lives,
// which is as long as one of the hooks holding it does.
#include <utility>

#include "runtime/core/Wiring.h"

namespace bingo {

template <class Neighbours>
struct WiredNeighbours : Neighbours {
    explicit WiredNeighbours(Neighbours neighbours) : Neighbours(std::move(neighbours)) {}
    WiredNeighbours(const WiredNeighbours&) = delete;
    WiredNeighbours& operator=(const WiredNeighbours&) = delete;
    rt::Wiring::Holder wiring = rt::Wiring::addHolder([this] { return this->missingSlots(); });
};

} // namespace bingo
