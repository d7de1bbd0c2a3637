/*
 * Cuts one room's catalogue items into sets of four and picks the item of a set to show from the
 * counts the caller's function reports.
 */
#include "standins/gameservice/service/PetItems.h"

#include <utility>

namespace gs {

namespace {
constexpr std::size_t kPetSetSize = 4;
} // namespace

std::vector<PetSet> petSetsOf(const std::vector<CatalogueItem>& items, std::int64_t petsRoom) {
    std::vector<PetSet> sets;
    PetSet next;
    for (const CatalogueItem& item : items) {
        if (item.room != petsRoom) continue;
        next.push_back(item.key);
        // Ten items give two sets; the last two stay in next and are dropped.
        if (next.size() == kPetSetSize) sets.push_back(std::exchange(next, {}));
    }
    return sets;
}

std::string petItemOf(const PetSet& set, const std::function<std::int64_t(const std::string&)>& held) {
    if (set.empty()) return "";
    for (const std::string& key : set)
        if (held(key) <= 0) return key;
    return set.back();
}

} // namespace gs
