/*
 * Builds the display order of the collections tab and picks the entries that get a tile.
 * buildEntryList() filters the rooms into candidates, moves a vintage set to their end, then walks
 * them backwards to form the entries. tiledEntries() takes that result and looks its rooms up in
 * the same candidate list.
 */
#include "profile/CollectionEntryList.h"

#include <algorithm>

namespace profile {

namespace {

constexpr std::int32_t kSlotMachineRoom = 400;
constexpr std::int32_t kLobbyOnlyRoom = 500;

bool inSet(const VintageSet& set, std::int32_t id) {
    return id == set.id || std::find(set.rooms.begin(), set.rooms.end(), id) != set.rooms.end();
}

// The vintage room and its set go last: the other candidates keep their
// order, then the set from its last listed room to its first, then the
// vintage room itself. Set rooms that are not candidates stay out.
std::vector<EntryRoom> vintageLast(std::vector<EntryRoom> rooms, const VintageSet& set) {
    std::vector<EntryRoom> out;
    for (const auto& r : rooms)
        if (!inSet(set, r.id)) out.push_back(r);
    const auto take = [&](std::int32_t id) {
        for (const auto& r : rooms)
            if (r.id == id) {
                out.push_back(r);
                return;
            }
    };
    // The set's own room is skipped here and taken last, so it appears once even if the set also
    // lists it.
    for (auto it = set.rooms.rbegin(); it != set.rooms.rend(); ++it)
        if (*it != set.id) take(*it);
    take(set.id);
    return out;
}

} // namespace

EntryList buildEntryList(const EntryListInput& in) {
    EntryList list;
    for (const auto& r : in.rooms) {
        if (r.id == kSlotMachineRoom || !r.started) continue;
        if (in.blackOutStartsLater && !r.enabled) continue;
        list.candidates.push_back(r);
    }
    if (in.vintage) list.candidates = vintageLast(std::move(list.candidates), *in.vintage);
    const bool vintageRunning = in.vintage && in.vintage->running;
    std::vector<std::int32_t> entries{kWeeklyEntry};
    std::vector<std::int32_t> aside;
    // Running rooms go in front and the others are appended, so the former keep their order and
    // the latter are reversed. Candidates 1 (running), 2, 3 (running), 4 give 1, 3, weekly, 4, 2.
    for (auto it = list.candidates.rbegin(); it != list.candidates.rend(); ++it) {
        const std::int32_t id = it->id;
        if (id == kLobbyOnlyRoom || id == kSlotMachineRoom || id == in.blackOutId ||
            static_cast<std::int64_t>(id) == static_cast<std::int64_t>(in.wheelRoom))
            continue;
        if (vintageRunning && inSet(*in.vintage, id)) {
            aside.push_back(id);
            continue;
        }
        if (it->enabled) entries.insert(entries.begin(), id);
        else if (!in.leaveOutNotRunning) entries.push_back(id);
    }
    // The backward walk has undone the order of vintageLast(): set 10 with rooms 11 and 12 lies in
    // aside as 10, 11, 12.
    if (vintageRunning) entries.insert(entries.begin(), aside.begin(), aside.end());
    if (in.blackOutId != 0) entries.insert(entries.begin(), in.blackOutId);
    list.entries = std::move(entries);
    return list;
}

// The pointer refers into the list's own vector, so it is valid only while that list lives
// unchanged.
const EntryRoom* candidate(const EntryList& list, std::int32_t id) {
    for (const auto& r : list.candidates)
        if (r.id == id) return &r;
    return nullptr;
}

std::vector<std::int32_t> tiledEntries(const EntryList& list, bool leaveOutNotRunning,
                                       const std::function<bool(std::int32_t)>& isProRoom) {
    std::vector<std::int32_t> out;
    for (std::int32_t id : list.entries) {
        if (id == kWeeklyEntry) {
            out.push_back(id);
            continue;
        }
        const EntryRoom* room = candidate(list, id);
        // The event room enters the list without a candidate check, so it can drop out here.
        if (!room) continue;
        if (!room->enabled && !room->vintageMember && leaveOutNotRunning) continue;
        if (isProRoom && isProRoom(id)) continue;
        out.push_back(id);
    }
    return out;
}

} // namespace profile
