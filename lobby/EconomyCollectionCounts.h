#pragma once
// The door panel's collection counts read from the economy's collections:
// a room's available items and the player's owned count of each. Before
// the collections exist every room has no items.
#include <functional>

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

private:
    eco::Collections* collections() const;
    std::function<eco::Collections*()> m_collections;
};

} // namespace lobby
