#pragma once
// Whether a room is open to the player, by the one rule every button that
// enters a room follows (its door, the top bar's room and tournament buttons,
// a campaign's or a news item's play): the player's level has reached the
// room's.
#include <cstdint>
#include <string>

#include "content/RoomData.h"

namespace lobby {

inline bool roomUnlocked(const content::RoomData& room, std::int32_t playerLevel) { return room.level <= playerLevel; }

// What a locked door and an entry refused for the level tell the player,
// in the locale's words: "Locked" and "Unlock at level 5".
std::string roomLockedWord();
std::string unlockAtLevelText(std::int32_t level);
// Shows, over the screen on show until the player closes it, the notice of
// an entry refused for the level: "Locked" over a padlock, the room's name
// and the level that opens it, each said once.
void showRoomLocked(const content::RoomData& room);

} // namespace lobby
