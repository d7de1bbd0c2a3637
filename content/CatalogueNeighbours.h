#pragma once
// What the room catalogue reaches of other subsystems when it applies the
// service's list of enabled rooms and answers its queries: collection
// items, level rewards, What's New links, the slot-machine user test, the
// lobby doors and the player's level. Every hook has a harmless default so
// that the catalogue runs before its neighbours exist; the shell overrides
// what it wires.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace content {

class CatalogueNeighbours {
public:
    virtual ~CatalogueNeighbours() = default;

    // The room of every collection item, in catalogue order.
    virtual std::vector<std::int32_t> collectionItemRooms() const { return {}; }
    // Keeps the collection items whose room passes the test, in order.
    virtual void keepCollectionItems(const std::function<bool(std::int32_t room)>&) {}

    virtual bool slotMachineUserValid() const { return true; }

    struct LevelReward {
        std::string kind;        // "Room" for a reward that unlocks a room
        std::int32_t value = 0;  // the room id of such a reward
    };
    virtual int maxLevel() const { return 0; }
    // which: 1 or 2, the level's first or second reward.
    virtual LevelReward levelReward(int /*level*/, int /*which*/) const { return {}; }
    virtual void clearLevelReward(int /*level*/, int /*which*/) {}

    virtual bool whatsNewLoaded() const { return false; }
    // The id_room of every What's New item, in order (0 for none).
    virtual std::vector<std::int32_t> whatsNewRoomIds() const { return {}; }
    // Clears that room's link on every item that carries it.
    virtual void removeWhatsNewRoom(std::int32_t) {}

    virtual bool isWebBuild() const { return false; }
    virtual void testAssets() {}
    virtual bool lobbyRendered() const { return true; }
    virtual void updateDoors() {}
    // Web builds: the lobby's team board shows the current blackout room
    // again (the hook decides whether the lobby and its board are showing).
    virtual void updateTeamBoardBlackout() {}

    virtual int playerLevel() const { return 1; }
};

} // namespace content
