#pragma once
// What the disco room (ShellDisco) needs of the other features. Its owner
// is made with the main object, before the player's record loads: the
// economy reaches it as a late neighbour (app/LateNeighbour.h). The set's
// wiring check lists a neighbour left unbound or null.
#include <memory>
#include <string>
#include <vector>

#include "app/LateNeighbour.h"

namespace content {
class Rooms;
struct RoomRoles;
} // namespace content
namespace lobby {
class PlayerCounters;
}
namespace rt {
class Loop;
}

namespace bingo {

// The special rooms module's own side (app/specialrooms/SpecialRoomsSides.cpp):
// the lobby's room catalogue (null
// until the lobby is first installed).
class DiscoRootServices {
public:
    virtual ~DiscoRootServices() = default;
    virtual const content::Rooms* catalogue() = 0;
};

// The disco room's neighbours, handed to its owner when it is made.
struct DiscoNeighbours {
    // Made before the disco room; they outlive it.
    rt::Loop* loop = nullptr;
    const content::RoomRoles* roles = nullptr;
    // The economy (ShellEconomy): the player's level (1 before the record).
    LateNeighbour<lobby::PlayerCounters> counters;
    std::unique_ptr<DiscoRootServices> root;

    // The neighbours missing, as "disco neighbours: <name>".
    std::vector<std::string> missingSlots() const {
        std::vector<std::string> missing;
        const auto need = [&](const char* name, bool set) {
            if (!set) missing.push_back(std::string("disco neighbours: ") + name);
        };
        need("loop", loop != nullptr);
        need("roles", roles != nullptr);
        need("counters", counters.bound());
        need("root", root != nullptr);
        return missing;
    }
};

} // namespace bingo
