#pragma once
// Where the room content's neighbours come from: each is made by the
// feature that owns it, in that feature's folder, over the owner's slot in
// its module, read at each use.
#include <memory>

#include "app/room/RoomContentNeighbours.h"

namespace bingo {

class RoomLink;
class ShellStore;
class StartupModule;

// app/startup/StartupRoomContent.cpp
std::shared_ptr<RoomContentStartup> roomContentStartup(StartupModule& startup);
// app/lobby/LobbyRoomContent.cpp
std::shared_ptr<RoomContentLobby> roomContentLobby();
// app/room/RoomEntryContent.cpp
std::shared_ptr<RoomContentEntry> roomContentEntry(const std::unique_ptr<RoomLink>& link);
// app/store/StoreRoomContent.cpp
std::shared_ptr<RoomContentStore> roomContentStore(const std::unique_ptr<ShellStore>& store);

} // namespace bingo
