#pragma once
// The pets room's collection items: the room's items of the collections
// document, in its order, taken by fours. Set w is carried by pet w (0 to
// 11, the pet the room draws for a card); items after the last full set
// belong to none. A card's house shows the first item of its pet's set the
// player holds none of, else the set's last, and the card's bingo brings it
// home; the service records that give as the bingo's.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "standins/gameservice/service/CollectionItems.h"

namespace gs {

using PetSet = std::vector<std::string>; // four item keys

// The sets of the room petsRoom's items.
std::vector<PetSet> petSetsOf(const std::vector<CatalogueItem>& items, std::int64_t petsRoom);

// The item a house of this set shows to a player holding held(key) of each.
std::string petItemOf(const PetSet& set, const std::function<std::int64_t(const std::string&)>& held);

} // namespace gs
