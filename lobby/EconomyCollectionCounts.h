#pragma once
// The door panel's collection counts read from the economy's collections:
// a room's available items and the player's owned count of each. Before
// the collections exist every room has no items.
#include <cstdint>
#include <functional>
#include <utility>

#include "lobby/LobbyServices.h"

namespace eco {
class Collections;
}

namespace lobby {

class EconomyCollectionCounts : public CollectionCounts {
public:
    // `collections` is asked at each read (null: none yet); the default is
    // the run's one collections object.
    explicit EconomyCollectionCounts(std::function<eco::Collections*()> collections = {});
    std::vector<CollectionItem> availableItems(std::int32_t roomId) const override;
    std::int64_t count(const std::string& key) const override;
    std::int64_t countPerRoom(std::int32_t roomId) const override;
    // A door's mastery: the room's items held at least once and the room's
    // items; in the pattern room each item counts up to five held. Devices
    // list a room's items by its architecture.
    std::pair<std::int64_t, std::int64_t> mastery(std::int32_t roomId, std::int32_t patternRoomId, bool device) const;

private:
    eco::Collections* collections() const;
    std::function<eco::Collections*()> m_collections;
};

} // namespace lobby
