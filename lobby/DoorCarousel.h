#pragma once
// The lobby's door carousel as numbers: the sorted catalogue lists, the
// choice of the centre door, the index of the room each of the seven doors
// shows, and the steps of the arrows and of a swipe. The lobby screen
// animates what these give; the state that outlives a lobby (list type,
// centre index, starting room, door slots) lives in MainMenuMgr.
#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "content/RoomData.h"

namespace lobby {

// One entry of a door list: the lobby door lists are sorted by level,
// highest first.
struct DoorEntry {
    std::int32_t roomId = 0;
    bool active = true;
    std::int32_t level = 0;
};

// One entry of a sorted catalogue list, lowest level first.
struct SortedRoom {
    std::string name;
    std::int32_t id = 0;
    std::int32_t level = 0;
};

constexpr int kDoors = 7;
constexpr int kCentre = 3;

// The catalogue's rooms that may show as doors, lowest level first: a room
// of a left-out type, a disabled room and a mystery room that is not
// special are dropped; a special mystery or seasonal room stays.
std::vector<SortedRoom> sortRooms(const std::map<std::int32_t, content::RoomData>& rooms,
                                  const std::set<std::string>& leftOutTypes);
// The left-out types of the regular and of the special list.
const std::set<std::string>& regularLeftOut();
const std::set<std::string>& specialLeftOut();

// The level of a room in a sorted list, 0 when it is not there.
std::int32_t levelIn(const std::vector<SortedRoom>& data, std::int32_t roomId);

// The regular centre: the first active door, highest level first, whose
// level (from the sorted list) is above 0 and not above the player's; else
// the last active door; -1 for a list with no active door.
int regularCentre(const std::vector<DoorEntry>& doors, const std::vector<SortedRoom>& data, std::int32_t playerLevel);
// The special centre: the active door of the newest special room, else the
// last active door; -1 for a list with no active door.
int specialCentre(const std::vector<DoorEntry>& doors, std::int32_t newestSpecialId);

// a mod n from 0 to n - 1.
int wrap(int a, int n);

// The web's centre: the highest entry of the sorted list (lowest first)
// whose level is not above the player's; 0 when none is.
int webCentre(const std::vector<SortedRoom>& data, std::int32_t playerLevel);
// The index of a room in the sorted list, -1 when it is not there.
int indexIn(const std::vector<SortedRoom>& data, std::int32_t roomId);

// The rooms the carousel walks, in its own order: on devices the door list
// (highest level first), on the web the sorted catalogue list (lowest
// first). The centre index addresses this list on both builds.
std::vector<std::int32_t> carouselIds(const std::vector<DoorEntry>& doors, const std::vector<SortedRoom>& data,
                                      bool device);

// The room id each door position shows around the centre index c, lower
// levels on the left on both builds; -1 for no room.
std::array<std::int32_t, kDoors> doorRooms(const std::vector<std::int32_t>& ids, int centre, bool device);

enum class Arrow { Left, Right };
// The centre index after an arrow: the step is +1 on devices and -1 on the
// web for the left button, the other way for the right one.
int afterArrow(int centre, int n, Arrow arrow, bool device);
// After a horizontal swipe (dx +1 to the right, -1 to the left).
int afterSwipe(int centre, int n, int dx);

// The comparison room of the door panel: the carousel list's entry at c + 1
// when c is above 0 and c + 1 is below n, else 0.
std::int32_t comparisonRoom(const std::vector<std::int32_t>& ids, int centre);

} // namespace lobby
