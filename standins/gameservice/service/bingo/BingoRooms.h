#pragma once
// The bingo room types of the service: "Bingo_R" + id + "_v4" for every
// room of the rooms document (pro copies are rooms of their own there) and
// the tutorial room 200, each with its kind and pattern description.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "runtime/core/Loop.h"
#include "standins/gameservice/service/CollectionItems.h"
#include "standins/gameservice/service/MegaCardMarks.h"
#include "standins/gameservice/service/Rooms.h"
#include "standins/gameservice/service/ServiceContext.h"
#include "standins/gameservice/service/bingo/BingoRoom.h"

namespace gs {

std::string bingoRoomType(const std::string& roomId);

// What each room of the document is, from its type and the blackout rules:
// a room of the blackout set shares "patterns_blackout" unless the current
// blackout room is of the type "blackoutSpecial" or "classic".
std::vector<BingoRoomConfig> bingoRoomConfigs(const RoomsCatalogue& catalogue, std::int64_t nowSeconds);

// The collection items a room's cards hide, by its record and the settings'
// switches: whether it drops them, its chances, a vintage room's set, and
// none in the tutorial room's first round.
void setRoomDrops(BingoRoomConfig& config, const RoomsCatalogue& catalogue, const BingoSettings& settings);

class BingoRooms {
public:
    // Throws std::invalid_argument for unusable settings.
    BingoRooms(rt::Loop& loop, ServiceContext& context, BingoSettings settings);
    void registerTypes(Rooms& rooms, const RoomsCatalogue& catalogue);
    const BingoSettings& settings() const { return m_settings; }

private:
    rt::Loop& m_loop;
    ServiceContext& m_context;
    BingoSettings m_settings;
    std::map<std::string, double> m_lastChatByPlayer;
    std::set<const BingoRoom*> m_liveRooms;
    std::set<std::string> m_scriptedTutorialPlayers;
    // The collections document's items that drop on cards.
    std::vector<eco::DropItem> m_collectionItems;
    // Every item of the document, for the items a room's own rules give.
    std::vector<CatalogueItem> m_catalogueItems;
    // The mega card's level and rewards, shared by the classic rooms.
    MegaCardRules m_megaCard;
};

} // namespace gs
