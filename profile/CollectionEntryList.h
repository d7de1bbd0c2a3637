#pragma once
// The order of the collections tab's entries: the event room first, a
// running vintage set next, then the running rooms, the weekly collection
// and the rooms that are not running; and which entries get a tile.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "runtime/data/XmlNode.h"

namespace profile {

// The weekly collection's entry (no room has id 0).
inline constexpr std::int32_t kWeeklyEntry = 0;

struct EntryRoom {
    std::int32_t id = 0;
    bool enabled = false;         // running now
    bool started = false;         // its start has passed
    bool vintageMember = false;   // carries a parent vintage id
    rt::XmlNode element;
};

struct VintageSet {
    std::int32_t id = 0;
    bool running = false;
    std::vector<std::int32_t> rooms;  // in the order the set lists them
};

struct EntryListInput {
    std::vector<EntryRoom> rooms;  // catalogue order, regular then special
    std::int32_t blackOutId = 0;
    // The event room starts a whole day or more from now.
    bool blackOutStartsLater = false;
    std::optional<VintageSet> vintage;
    std::uint32_t wheelRoom = 0;
    bool leaveOutNotRunning = false;
};

struct EntryList {
    std::vector<std::int32_t> entries;  // display order
    std::vector<EntryRoom> candidates;  // the rooms the entries are drawn from
};

EntryList buildEntryList(const EntryListInput& input);

// The entries that get a tile, in order: the weekly one always; a room
// when it is a candidate, not a pro room, and running, in a vintage set or
// shown although not running.
std::vector<std::int32_t> tiledEntries(const EntryList& list, bool leaveOutNotRunning,
                                       const std::function<bool(std::int32_t)>& isProRoom);
// The first candidate with that id, null when none.
const EntryRoom* candidate(const EntryList& list, std::int32_t id);

} // namespace profile
