/*
 * Turns the service's pet id into a kind and an index, and uses these two to find the pet's four
 * items in the room's list.
 */
#include "rooms/pets/Pet.h"

#include <utility>

namespace rooms::pets {

std::unique_ptr<Pet> Pet::fromWireId(int wireId) {
    if (wireId < 0 || wireId > 11) return nullptr;
    // Counted from 1, even numbers are puppies: id 0 gives 1, kitten 1; id 11 gives 12, puppy 6.
    const int petId = wireId + 1;
    const bool puppy = petId % 2 == 0;
    return std::make_unique<Pet>(puppy ? TYPE_PUPPY : TYPE_KITTY, puppy ? petId / 2 : petId / 2 + 1);
}

Pet::Pet(std::string type, int index) : m_type(std::move(type)), m_index(index), m_id(m_type + std::to_string(index)) {}

eco::CollectionItemPtr House::checkPuppyAchievements(const Pet& pet, const std::vector<eco::CollectionItemPtr>& items,
                                                    const std::function<std::int64_t(const std::string&)>& count) {
    // Kitten 1 starts at 0, puppy 1 at 4, puppy 6 at 44, which needs 48 items. An index below 1
    // would wrap in the cast, so it is refused before the position is used.
    const std::size_t first = static_cast<std::size_t>(((pet.index() - 1) * 2 + (pet.isPuppy() ? 1 : 0)) * 4);
    if (pet.index() < 1 || first + 4 > items.size()) return nullptr;
    for (std::size_t i = first; i < first + 4; ++i)
        if (items[i] && count && count(items[i]->key) == 0) return items[i];
    // Also the answer when no count function is given.
    return items[first + 3];
}

House::House(Pet& pet, const std::vector<eco::CollectionItemPtr>& items,
             const std::function<std::int64_t(const std::string&)>& count)
    : m_item(checkPuppyAchievements(pet, items, count)) {
    if (!m_item) return;
    pet.setItem(m_item);
    m_isHouse = m_item->name == NAME_HOUSE;
}

} // namespace rooms::pets
