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

// What an entry refused for the level tells the player: "Locked: Unlock at
// level 5", in the locale's words.
std::string roomLockedText(std::int32_t level);
// Its two parts: "Locked" and "Unlock at level 5".
std::string roomLockedWord();
std::string unlockAtLevelText(std::int32_t level);
// Shows that notice over the screen on show, until the player closes it.
void showRoomLocked(std::int32_t level);

} // namespace lobby
