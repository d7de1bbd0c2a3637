/*
 * Filters the room catalogue and does the index arithmetic of the door carousel, keeping no state
 * between calls. sortRooms gives the catalogue list, carouselIds picks the list the build walks,
 * and one of the centre functions gives a start index into it. doorRooms turns list and centre
 * into the row of doors, while afterArrow and afterSwipe move the centre.
 */
#include "lobby/DoorCarousel.h"

#include <algorithm>

namespace lobby {

const std::set<std::string>& regularLeftOut() {
    static const std::set<std::string> types{"tournament"};
    return types;
}

const std::set<std::string>& specialLeftOut() {
    static const std::set<std::string> types{"tutorial",   "blackout", "specialPattern",
                                             "tournament", "seasonal", "wheelCollection"};
    return types;
}

std::vector<SortedRoom> sortRooms(const std::map<std::int32_t, content::RoomData>& rooms,
                                  const std::set<std::string>& leftOutTypes) {
    std::vector<SortedRoom> out;
    for (const auto& [id, room] : rooms) {
        bool leftOut = leftOutTypes.count(room.type) > 0;
        if (room.mysteryRoom && !room.isSpecial) continue;
        // Special mystery and seasonal rooms override the left-out types, but not the enabled test
        // below.
        if ((room.mysteryRoom || room.type == "seasonal") && room.isSpecial) leftOut = false;
        if (!room.enabled || leftOut) continue;
        out.push_back({room.name, room.id, room.level});
    }
    // Stable, so rooms of equal level keep the map's key order.
    std::stable_sort(out.begin(), out.end(), [](const SortedRoom& a, const SortedRoom& b) { return a.level < b.level; });
    return out;
}

std::int32_t levelIn(const std::vector<SortedRoom>& data, std::int32_t roomId) {
    for (const auto& room : data)
        if (room.id == roomId) return room.level;
    return 0;
}

int regularCentre(const std::vector<DoorEntry>& doors, const std::vector<SortedRoom>& data, std::int32_t playerLevel) {
    int centre = -1;
    for (int i = 0; i < static_cast<int>(doors.size()); ++i) {
        if (!doors[i].active) continue;
        // Remembered before the level test, so the last active door is the fallback. With door
        // levels 9, 5, 1 and player level 5, index 0 is passed over and the loop stops at 1.
        centre = i;
        const std::int32_t level = levelIn(data, doors[i].roomId);
        if (level > 0 && level <= playerLevel) break;
    }
    return centre;
}

int specialCentre(const std::vector<DoorEntry>& doors, std::int32_t newestSpecialId) {
    int centre = -1;
    for (int i = 0; i < static_cast<int>(doors.size()); ++i) {
        if (!doors[i].active) continue;
        centre = i;
        if (doors[i].roomId == newestSpecialId) break;
    }
    return centre;
}

int wrap(int a, int n) {
    if (n <= 0) return 0;
    // C++ gives a negative remainder for a negative a: wrap(-1, 7) gets -1 here and returns 6.
    const int r = a % n;
    return r < 0 ? r + n : r;
}

int webCentre(const std::vector<SortedRoom>& data, std::int32_t playerLevel) {
    int centre = 0;
    // No early stop: levels rise along the list, so the last match is the highest, and among equal
    // levels the later entry wins.
    for (int i = 0; i < static_cast<int>(data.size()); ++i)
        if (data[static_cast<std::size_t>(i)].level <= playerLevel) centre = i;
    return centre;
}

int indexIn(const std::vector<SortedRoom>& data, std::int32_t roomId) {
    for (int i = 0; i < static_cast<int>(data.size()); ++i)
        if (data[static_cast<std::size_t>(i)].id == roomId) return i;
    return -1;
}

std::vector<std::int32_t> carouselIds(const std::vector<DoorEntry>& doors, const std::vector<SortedRoom>& data,
                                      bool device) {
    std::vector<std::int32_t> ids;
    // Inactive doors stay in, so indexes from regularCentre and specialCentre still fit this list.
    if (device)
        for (const auto& d : doors) ids.push_back(d.roomId);
    else
        for (const auto& r : data) ids.push_back(r.id);
    return ids;
}

std::array<std::int32_t, kDoors> doorRooms(const std::vector<std::int32_t>& ids, int centre, bool device) {
    std::array<std::int32_t, kDoors> out;
    out.fill(-1);
    const int n = static_cast<int>(ids.size());
    if (n == 0) return out;
    const int c = wrap(centre, n);
    auto at = [&](int i) { return ids[static_cast<std::size_t>(wrap(i, n))]; };
    for (int j = 0; j < kDoors; ++j) {
        // With 10 rooms and centre 2, the web's doors run from index 9 (2 - 3 = -1, wrapped) up to
        // 5, a device's from 5 down to 9. A list shorter than the row repeats its rooms.
        int i = c + (j - kCentre);                    // the web: lowest level first
        if (device) i = j < kCentre ? c + kCentre - j  // devices: highest first, so the left walks down
                                    : c - (j - kCentre);
        out[static_cast<std::size_t>(j)] = at(i);
    }
    out[kCentre] = at(c);
    return out;
}

int afterArrow(int centre, int n, Arrow arrow, bool device) {
    const int step = device ? 1 : -1;
    return arrow == Arrow::Left ? wrap(centre + step + n, n) : wrap(centre - step + n, n);
}

int afterSwipe(int centre, int n, int dx) { return wrap(centre + dx + n, n); }

std::int32_t comparisonRoom(const std::vector<std::int32_t>& ids, int centre) {
    const int n = static_cast<int>(ids.size());
    // Unlike the doors this does not wrap: with 5 rooms, centre 4 gives 0.
    if (centre > 0 && centre + 1 < n) return ids[static_cast<std::size_t>(centre + 1)];
    return 0;
}

} // namespace lobby
