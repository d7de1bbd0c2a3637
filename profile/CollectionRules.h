#pragma once
// The figures a room's collection shows wherever it is shown (its tile in
// the collections tab, its page, the pet rows): the items of the room, how
// many are owned, whether it is complete, the ticket bonus for completing it,
// and for the tile the room's state and expiry message. Computed from the
// inputs each time; nothing is stored.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "economy/collections/WrpCollectionItem.h"
#include "runtime/data/XmlNode.h"

namespace eco {
class Collections;
class Tickets;
}
namespace content {
class Rooms;
}

namespace profile {

inline constexpr std::int32_t kJewelRoom = 13;
inline constexpr std::int64_t kJewelsPerItem = 5;
inline constexpr std::int32_t kItemsPerPet = 4;
// Rooms ending this far off or more show no expiry message (99 days).
inline constexpr std::int64_t kExpiryHorizon = 8553600;

struct Progress {
    std::int64_t owned = 0;
    std::int64_t goal = 0;
    bool complete() const { return owned == goal; }
    // "3/8"
    std::string text() const { return std::to_string(owned) + "/" + std::to_string(goal); }
    double fraction() const { return goal > 0 ? static_cast<double>(owned) / static_cast<double>(goal) : 0; }
};

// Items owned of the list (a count above 0 is owned).
Progress ordinaryProgress(const std::vector<std::int64_t>& counts);
// Jewels found, at most five of each, against five of every jewel.
Progress jewelProgress(const std::vector<std::int64_t>& counts);
// The jewel number (1 to 12) from the item's name, ninth character on; 0 when none.
std::int32_t jewelNumber(const std::string& name);

struct PetItem {
    std::int64_t count = 0;
    std::string reward;
};

struct Pet {
    std::int32_t index = 0;
    bool kitten = true;      // even pets are kittens, odd ones puppies
    std::int32_t number = 1; // within its kind, from 1
    bool complete = false;
    std::string ticketReward;  // the second field of its first item's reward
};

struct PetsProgress {
    std::vector<Pet> pets;
    // Kittens are the even pets, so they are the larger half when the pets are odd.
    std::int32_t kittenGoal = 0;
    std::int32_t puppyGoal = 0;
    std::int32_t completeKittens = 0;
    std::int32_t completePuppies = 0;
    bool complete() const { return completeKittens + completePuppies == static_cast<std::int32_t>(pets.size()); }
};

// Four items a pet, in list order; items past the last whole pet belong to none.
PetsProgress petsProgress(const std::vector<PetItem>& items);

struct TicketBonus {
    std::string text;
    bool dailyLabel = false;
};

// A one-time bonus (G above 0) shows G alone; otherwise "+D", daily.
TicketBonus ticketBonus(std::int64_t glimmoTickets, std::int64_t dailyTickets);

enum class RoomState { Complete, Locked, Expired, Active };

// What a room's tile reads of its room element.
struct RoomFacts {
    std::int32_t id = 0;
    std::int32_t level = 1;
    std::string type;
    bool enabled = true;
    bool hasDates = false;
    double starts = 0;  // seconds, sign already applied
    static RoomFacts of(const rt::XmlNode& room);
};

struct TileState {
    RoomState state = RoomState::Active;
    bool isNew = false;
    // A wheel collection whose wheel room has ended shows as expired,
    // whatever `state` says (the icon's greying follows `state`).
    bool shownExpired = false;
};

TileState tileState(const RoomFacts& room, bool complete, std::int32_t playerLevel, double nowMs, std::int32_t daysToBeNew,
                    bool wheelRoomEnded);
// Started no more than `days` days before now (both in milliseconds here).
bool isNewRoom(const RoomFacts& room, double nowMs, std::int32_t days);
// "Expires in 2d 5h", "Room Expires in 23h 59m", "Room Expires in 12 days" or "".
std::string expiryMessage(const std::string& type, std::int64_t secondsLeft, std::int32_t daysLeft);

// The rules over the running game's collections, catalogue and player.
struct CollectionRulesContext {
    // The collections (null before they exist).
    std::function<eco::Collections*()> collections;
    const eco::Tickets* tickets = nullptr;
    std::function<const content::Rooms*()> rooms;
    std::function<std::int32_t()> playerLevel;
    std::function<std::int32_t()> puppyRoomId;
    std::function<bool(std::int32_t roomId)> isDownloaded;
    std::function<std::uint32_t()> wheelRoom;
    std::function<double()> nowMs;
    std::int32_t daysToBeNew = 0;
    bool mobile = false;
};

class CollectionRules {
public:
    explicit CollectionRules(CollectionRulesContext context) : m_ctx(std::move(context)) {}

    std::vector<eco::CollectionItemPtr> items(std::int32_t roomId) const;
    // The room's figures by its kind: the jewel room, the pets room (on the
    // page; `forTile` counts it as an ordinary room), or an ordinary one.
    Progress progress(std::int32_t roomId, bool forTile) const;
    std::optional<PetsProgress> pets(std::int32_t roomId) const;
    TicketBonus ticketBonus(std::int32_t roomId) const;
    TileState tile(const rt::XmlNode& room) const;
    std::string expiryMessage(const rt::XmlNode& room) const;

private:
    std::vector<std::int64_t> counts(std::int32_t roomId) const;
    eco::Collections* collections() const { return m_ctx.collections ? m_ctx.collections() : nullptr; }

    CollectionRulesContext m_ctx;
};

} // namespace profile
