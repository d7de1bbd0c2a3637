#pragma once
// What the reward popups and the mega card need of the collection catalogue
// and the player's item counts. The catalogue implements it; tests use a
// small table of their own.
#include <optional>
#include <string>
#include <vector>

namespace eco {

struct CollectionItemInfo {
    std::string key;
    std::string name;
    int room = 0;
    std::string rarity;
    std::string path;
};

class CollectionStore {
public:
    virtual ~CollectionStore() = default;
    // The player's count of the item; 0 for an unknown key.
    virtual int count(const std::string& key) const = 0;
    // One more of the item, saved (the catalogue retries on its own).
    virtual void add(const std::string& key) = 0;
    virtual std::optional<CollectionItemInfo> getItem(const std::string& key) const = 0;
    // The room's items among those of the rooms available, in catalogue order.
    virtual std::vector<CollectionItemInfo> getItemsByRoom(int room) const = 0;
    // Every item of the room in the collections document.
    virtual std::vector<CollectionItemInfo> getItemsByArchitecture(int room) const = 0;
    // A completion not yet acknowledged is waiting.
    virtual bool CheckForCompletedCollections() const = 0;
    // The front of the completed list ("<room>_..."), "" when empty.
    virtual std::string getLastRoomCompleted() const = 0;
    // Acknowledges the completion at the front of the list.
    virtual void saveLastCompleted() = 0;
};

} // namespace eco
