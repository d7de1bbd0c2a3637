#pragma once
// What the mystery rooms (ShellMystery: the bootstrap's list, the story of
// the room being played, the story popups' services) need of the other
// features, one small interface per feature that provides it. Their owner
// is made with the main object, before the player's record loads: the save,
// the economy, the social features and the summary are made later, and the
// room link goes before it, so every owner is read at each use
// (app/LateNeighbour.h). The set's wiring check lists a neighbour left null
// or unbound.
#include <memory>
#include <string>
#include <vector>

#include "app/LateNeighbour.h"
#include "economy/collections/CollectionSource.h"

namespace content {
class Rooms;
}
namespace svc {
class FBManager;
class Save;
} // namespace svc
namespace tutorial {
class TutorialState;
}

namespace bingo {

namespace round {
class Room;
}
class ShellEconomy;

// The room link (RoomLink): the room being entered or played.
class MysteryRoomReads {
public:
    virtual ~MysteryRoomReads() = default;
    virtual round::Room& room() = 0;
};

// The social features (ShellSocial): the story posts of an investigation
// started, a suspect interrogated and a mystery solved.
class MysteryStories {
public:
    virtual ~MysteryStories() = default;
    virtual void postInvestigation(int roomId, bool shared) = 0;
    virtual void postInterrogation(int roomId, bool shared) = 0;
    virtual void postSolved(int roomId, bool shared) = 0;
};

// The special rooms module's own side (app/specialrooms/SpecialRoomsSides.cpp).
class MysteryRootServices {
public:
    virtual ~MysteryRootServices() = default;
    // The lobby's room catalogue (null until the lobby is first installed).
    virtual const content::Rooms* catalogue() = 0;
    // The top bar's ticket counter.
    virtual void refreshTickets() = 0;
};

// The mystery rooms' neighbours, handed to their owner when it is made.
struct MysteryNeighbours {
    bool mobile = false;
    // Made before the mystery rooms; it outlives them. The bootstrap's list
    // and the social connection are read from it when asked.
    svc::FBManager* login = nullptr;
    // Read at each use.
    LateNeighbour<svc::Save> save;
    LateNeighbour<MysteryRoomReads> room;
    LateNeighbour<ShellEconomy> economy;
    LateNeighbour<MysteryStories> social;
    // The round summary (ShellSummary): the collections of the rooms' clues.
    LateNeighbour<eco::CollectionSource> collections;
    // Whether the new tutorial runs (the new-pattern popup's form).
    LateNeighbour<tutorial::TutorialState> tutorial;
    std::shared_ptr<MysteryRootServices> root;

    // The neighbours missing, as "mystery neighbours: <name>".
    std::vector<std::string> missingSlots() const {
        std::vector<std::string> missing;
        const auto need = [&](const char* name, bool set) {
            if (!set) missing.push_back(std::string("mystery neighbours: ") + name);
        };
        need("login", login != nullptr);
        need("save", save.bound());
        need("room", room.bound());
        need("economy", economy.bound());
        need("social", social.bound());
        need("collections", collections.bound());
        need("tutorial", tutorial.bound());
        need("root", root != nullptr);
        return missing;
    }
};

} // namespace bingo
