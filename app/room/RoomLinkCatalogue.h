#pragma once
// The room link's reading of the lobby's room catalogue and game data: a
// room's record, its prizes, its payout by player count, the special rooms'
// ids copied into the room, and the room's locale texts.
#include <string>
#include <vector>

#include "content/RoomData.h"
#include "content/RoomRoles.h"
#include "round/engine/Room.h"
#include "round/world/BingoWorld.h"

namespace bingo::roomlink {

// The lobby's catalogue record of a room, regular or special; none before
// the lobby has read the rooms document or for a room it lacks.
const content::RoomData* catalogueRoom(int roomId);
round::RoomRecord roundRecord(const content::RoomData& data);
// The summary's prize lookup: a row applies from its position on, and a
// position above every row's gets the first row.
round::RankReward rankReward(const std::vector<round::RankRewardRow>& rows, int position);
// The game data's payout by player count, as the summary reads it.
double payoutFraction(const std::string& roomType, int players);
// The locale's text of an id; the id itself when the locale lacks it.
std::string localeText(const std::string& id);
// The catalogue's special rooms as they stand when the player enters one:
// the room's type checks (puppies, blackout, pattern rooms…) read them.
void applyRoomRoles(const content::RoomRoles& roles, round::Room& room);

} // namespace bingo::roomlink
