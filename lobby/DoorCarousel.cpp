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
        if ((room.mysteryRoom || room.type == "seasonal") && room.isSpecial) leftOut = false;
        if (!room.enabled || leftOut) continue;
        out.push_back({room.name, room.id, room.level});
    }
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
    const int r = a % n;
    return r < 0 ? r + n : r;
}

std::array<std::int32_t, kDoors> doorRooms(const std::vector<DoorEntry>& doors, const std::vector<SortedRoom>& data,
                                           int centre, bool device) {
    std::array<std::int32_t, kDoors> out;
    out.fill(-1);
    const int n = static_cast<int>(doors.size());
    if (n == 0) return out;
    const int c = wrap(centre, n);
    out[kCentre] = doors[c].roomId;
    if (device) {
        // Highest level first: the left side walks down the list, the right side up.
        for (int j = 0; j < kCentre; ++j) out[j] = doors[wrap(c + kCentre - j, n)].roomId;
        for (int j = kCentre + 1; j < kDoors; ++j) out[j] = doors[wrap(c - (j - kCentre), n)].roomId;
        return out;
    }
    // The web's sorted list holds lowest first; the centre room's own place
    // there addresses its neighbours, so both lists agree on the centre.
    const int m = static_cast<int>(data.size());
    if (m == 0) return out;
    int at = -1;
    for (int i = 0; i < m; ++i)
        if (data[i].id == out[kCentre]) at = i;
    if (at < 0) at = wrap(c, m);
    for (int j = 0; j < kDoors; ++j)
        if (j != kCentre) out[j] = data[wrap(at + (j - kCentre), m)].id;
    return out;
}

int afterArrow(int centre, int n, Arrow arrow, bool device) {
    const int step = device ? 1 : -1;
    return arrow == Arrow::Left ? wrap(centre + step + n, n) : wrap(centre - step + n, n);
}

int afterSwipe(int centre, int n, int dx) { return wrap(centre + dx + n, n); }

std::int32_t comparisonRoom(const std::vector<DoorEntry>& doors, const std::vector<SortedRoom>& data, int centre,
                            bool device) {
    const int n = static_cast<int>(doors.size());
    if (centre > 0 && centre + 1 < n) return doors[centre + 1].roomId;
    if (!device && centre > 0 && centre + 1 < static_cast<int>(data.size())) return data[centre + 1].id;
    return 0;
}

} // namespace lobby
