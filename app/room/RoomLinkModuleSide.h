#pragma once
// The room link's side over the main object and the lobby's screens
// (RoomLinkModuleSide): the main object's loading overlay and world
// layer, the event log, the switches between the lobby and the room, the
// room's exits and the top bar over a room, made by the room module with the
// link. What no feature owns yet, the help pages and the page's rewarded ad,
// is `RoomLinkPages`, which the root provides.
#include <memory>

namespace bingo {

class Bingo;
class LobbyModule;
class RoomExits;
class RoomLinkModuleSide;
class TrackingModule;

class RoomLinkPages {
public:
    virtual ~RoomLinkPages() = default;
    virtual void openHelp() = 0;
    virtual void openPuppiesHelp() = 0;
    virtual void showIncentiveAd() = 0;
};

// Every argument outlives the link (the module's, the lobby's and tracking's
// owners are read at each use).
std::shared_ptr<RoomLinkModuleSide> roomLinkModuleSide(Bingo& game, TrackingModule& tracking, LobbyModule& lobby,
                                                       RoomExits& exits, std::shared_ptr<RoomLinkPages> pages);

} // namespace bingo
