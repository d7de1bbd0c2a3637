#pragma once
// What the surprise room's quest (ShellSurprise) needs of the other
// features, one small interface per feature that provides it. The quest is
// made with the round summary, once the player's record has loaded, over
// the economy; the room link, made with the main object before it, is read
// at each use (app/LateNeighbour.h). The set's wiring check lists a
// neighbour left null or unbound, or whose owner is not made: the report is
// read once the record's step is over.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/LateNeighbour.h"

namespace svc {
class Save;
}

namespace bingo {

class ShellEconomy;

// The room link (RoomLink): the room a round's room stands for, a newbie
// room for its pro copy, which a player past the newbie levels plays in its
// place.
class SurpriseRoomReads {
public:
    virtual ~SurpriseRoomReads() = default;
    virtual int newbieRoomOf(int roomId) const = 0;
};

// The special rooms module's own side over its neighbours
// (app/specialrooms/SpecialRoomsSides.cpp). The quest's
// popups hold it too.
class SurpriseRootServices {
public:
    virtual ~SurpriseRootServices() = default;
    // The top bar's counter of a kind ("BingoMedals").
    virtual void refreshTopBar(const std::string& kind) = 0;
    virtual void track(const std::string& event, const nlohmann::json& fields) = 0;
    // A short notice over the screen for `ms` milliseconds.
    virtual void notice(const std::string& text, int ms) = 0;
    // The quest's "play": the room entered.
    virtual void playRoom(int roomId) = 0;
    // Whether the lobby is the screen, and the lobby's entry popups go on.
    virtual bool inMainMenu() = 0;
    virtual void continueLobby() = 0;
};

// The quest's neighbours, handed to it when it is made.
struct SurpriseNeighbours {
    // Made before the quest; they outlive it.
    svc::Save* save = nullptr;
    // The bingo medals the quest pays and its events name.
    ShellEconomy* economy = nullptr;
    // Read at each use; while none, every room counts as itself.
    LateNeighbour<SurpriseRoomReads> room;
    // The root's services; the popups' hooks hold them too.
    std::shared_ptr<SurpriseRootServices> root;

    // The neighbours missing, as "surprise neighbours: <name>".
    std::vector<std::string> missingSlots() const {
        std::vector<std::string> missing;
        const auto need = [&](const char* name, bool set) {
            if (!set) missing.push_back(std::string("surprise neighbours: ") + name);
        };
        need("save", save != nullptr);
        need("economy", economy != nullptr);
        need("room", room.get() != nullptr);
        need("root", root != nullptr);
        return missing;
    }
};

} // namespace bingo
