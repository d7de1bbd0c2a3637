#pragma once
// An object's filter list run as image passes, in order.
#include "runtime/display/DamageTracker.h"
#include "runtime/display/Filters.h"
#include "runtime/render/FilterPasses.h"

namespace rt {

// Room the whole chain needs around the content (each filter spreads what
// the ones before it produced).
PassMargin filterChainMargin(const FilterList& filters);
// The same margin in the display list's terms, for its damage tracking.
FilterSpread filterSpread(const FilterList& filters);
void applyFilterChain(Surface& surface, const FilterList& filters);

} // namespace rt
