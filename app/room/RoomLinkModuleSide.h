#pragma once
// The room link's side over the main object and the lobby's screens
// (RoomLinkModuleSide): the main object's loading overlay and world
// layer, the event log, the switches between the lobby and the room, the
// room's exits and the top bar over a room, made by the room module with the
// link; and the pages a room opens over it, the help pages (the lobby's) and
// the page's rewarded ad (the campaigns'), one typed neighbour each.
#include <memory>
#include <string>
#include <vector>

namespace bingo {

class Bingo;
class LobbyModule;
class RoomExits;
class RoomLinkModuleSide;
class TrackingModule;

// The settings box's help screen and the puppies room's how-to-play page
// (app/lobby/LobbyHelp.h).
class RoomLinkHelp {
public:
    virtual ~RoomLinkHelp() = default;
    virtual void openHelp() = 0;
    virtual void openPuppiesHelp() = 0;
};

// The page's rewarded ad, which the purchase panel offers when the top bar
// is not there (app/campaigns/CampaignsRoomLink.cpp).
class RoomLinkAd {
public:
    virtual ~RoomLinkAd() = default;
    virtual void showIncentiveAd() = 0;
};

struct RoomLinkPages {
    std::shared_ptr<RoomLinkHelp> help;
    std::shared_ptr<RoomLinkAd> ad;

    // The neighbours missing, as "room link pages: <name>"; the link's side
    // holds the check while it lives.
    std::vector<std::string> missingSlots() const {
        std::vector<std::string> missing;
        if (!help) missing.emplace_back("room link pages: help");
        if (!ad) missing.emplace_back("room link pages: ad");
        return missing;
    }
};

// Every argument outlives the link (the module's, the lobby's and tracking's
// owners are read at each use).
std::shared_ptr<RoomLinkModuleSide> roomLinkModuleSide(Bingo& game, TrackingModule& tracking, LobbyModule& lobby,
                                                       RoomExits& exits, RoomLinkPages pages);

} // namespace bingo
