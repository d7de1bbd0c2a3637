/*
 * Adapts the economy's collections to the counts the door panel reads. Each method fetches the
 * collections pointer anew through collections(), so the object can be made before they exist, and
 * answers with a fixed value while there are none.
 */
#include "lobby/EconomyCollectionCounts.h"

#include <algorithm>

#include "economy/collections/Collections.h"

namespace lobby {

EconomyCollectionCounts::EconomyCollectionCounts(std::function<eco::Collections*()> collections)
    : m_collections(std::move(collections)) {}

eco::Collections* EconomyCollectionCounts::collections() const {
    return m_collections ? m_collections() : eco::Collections::i();
}

std::vector<CollectionItem> EconomyCollectionCounts::availableItems(std::int32_t roomId) const {
    std::vector<CollectionItem> out;
    eco::Collections* c = collections();
    if (!c || !c->built()) return out;
    // A completed value below 1 is raised to 1, so the caller never gets 0 there.
    for (const auto& item : c->getAvailableItemsByArchitecture(roomId))
        if (item) out.push_back({item->key, std::max<std::int64_t>(1, item->completed), item->path});
    return out;
}

std::int64_t EconomyCollectionCounts::count(const std::string& key) const {
    eco::Collections* c = collections();
    return c ? c->count(key) : 0;
}

std::int64_t EconomyCollectionCounts::countPerRoom(std::int32_t roomId) const {
    eco::Collections* c = collections();
    // Missing collections give -1, which keeps them apart from a real count of 0.
    return c ? c->countPerRoom(roomId) : -1;
}

std::pair<std::int64_t, std::int64_t> EconomyCollectionCounts::mastery(std::int32_t roomId, std::int32_t patternRoomId,
                                                                     bool device) const {
    eco::Collections* c = collections();
    if (!c || !c->built()) return {0, 1}; // nothing is mastered before the collections exist
    const auto items = device ? c->getItemsByArchitecture(roomId) : c->getItemsByRoom(roomId);
    const auto total = static_cast<std::int64_t>(items.size());
    if (roomId != patternRoomId) return {c->countPerRoom(roomId), total};
    // Held counts of 7, 2 and 0 give 5 + 2 + 0 = 7 owned of 5 * 3 = 15: a surplus of one item
    // cannot stand in for another.
    std::int64_t owned = 0;
    for (const auto& item : items)
        if (item) owned += std::min<std::int64_t>(5, c->count(item->key));
    return {owned, 5 * total};
}

} // namespace lobby
