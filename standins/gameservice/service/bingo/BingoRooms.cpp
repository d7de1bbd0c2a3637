/*
 * Turns the rooms and collections documents into bingo room types that can be opened by name.
 * bingoRoomConfigs works out each room's kind, pattern and merged rewards, setRoomDrops adds its
 * item chances, and registerTypes completes each config and stores it in a factory that builds a
 * BingoRoom. The constructor reads the item lists, which registerTypes later sorts into the
 * configs. All the rooms share the chat times, the live rooms and the tutorial record held by the
 * one BingoRooms object.
 */
#include "standins/gameservice/service/bingo/BingoRooms.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "runtime/core/DebugOut.h"
#include "standins/gameservice/service/CollectionItems.h"
#include "standins/gameservice/service/PetItems.h"

namespace gs {

std::string bingoRoomType(const std::string& roomId) { return "Bingo_R" + roomId + "_v4"; }

std::vector<BingoRoomConfig> bingoRoomConfigs(const RoomsCatalogue& catalogue, std::int64_t nowSeconds) {
    // Only rooms switched on at nowSeconds can join the blackout set. A seasonal room that is off
    // still gets a config below, but with blackout false and its own pattern.
    std::set<std::string> open = catalogue.switchedOn(nowSeconds);
    std::set<std::string> blackoutSet;
    std::string currentBlackoutType;
    for (const RoomsCatalogue::Entry& room : catalogue.rooms()) {
        if (!open.count(room.id)) continue;
        bool blackout = room.seasonal || room.type == "blackout";
        if (blackout) blackoutSet.insert(room.id);
        // The last open room that matches decides, so document order matters: a blackout room
        // followed by a blackoutSpecial one leaves blackoutSpecial, and no pattern is shared.
        if ((blackout && !room.mysterySpecial) || room.type == "blackoutSpecial" || room.type == "seasonal" ||
            room.type == "specialPattern")
            currentBlackoutType = room.type;
    }
    // The type is still empty when no room matched, and that counts as shared too.
    bool shared = currentBlackoutType != "blackoutSpecial" && currentBlackoutType != "classic";
    // A room listed in more than one branch of the document earns the most of them.
    std::map<std::string, RoomRewards> rewards;
    for (const RoomsCatalogue::Entry& room : catalogue.rooms()) {
        // Must be read before rewards[room.id] creates the entry; otherwise no entry would count
        // as the first and prices would be compared with the defaults of a new RoomRewards.
        const bool first = !rewards.count(room.id);
        RoomRewards& r = rewards[room.id];
        // Prices take the lowest value and gains the highest: entries priced 5 and 3 that pay 100
        // and 150 coins merge into a price of 3 and 150 coins.
        for (std::size_t n = 0; n < r.cardPrices.size(); ++n)
            r.cardPrices[n] = first ? room.cardPrices[n] : std::min(r.cardPrices[n], room.cardPrices[n]);
        r.lotteryPrice = first ? room.lotteryPrice : std::min(r.lotteryPrice, room.lotteryPrice);
        r.xpPerDaub = std::max(r.xpPerDaub, room.xpPerDaub);
        // The rank rows and disco days move as one set from the entry with the highest
        // coinsPerBingo; a tie keeps the earlier one. The test has to come before coinsPerBingo is
        // raised below, or a later entry could never pass it.
        if (first || room.coinsPerBingo > r.coinsPerBingo) {
            r.rankRows = room.rankRows;
            r.rankRowsDisco = room.rankRowsDisco;
            r.discoDays = room.discoDays;
        }
        r.xpPerBingo = std::max(r.xpPerBingo, room.xpPerBingo);
        r.coinsPerBingo = std::max(r.coinsPerBingo, room.coinsPerBingo);
        r.coinsPerLosing = std::max(r.coinsPerLosing, room.coinsPerLosing);
        r.coinsPerSpecial = std::max(r.coinsPerSpecial, room.coinsPerSpecial);
        r.thunderCells = std::max(r.thunderCells, room.thunderCells);
        r.doubleThunderCells = std::max(r.doubleThunderCells, room.doubleThunderCells);
        r.ticketsPerBingo = std::max(r.ticketsPerBingo, room.ticketsPerBingo);
        r.mysteryTickets = std::max(r.mysteryTickets, room.mysteryTickets);
        r.giftPowerUps = std::max(r.giftPowerUps, room.giftPowerUps);
    }
    std::map<std::string, std::int64_t> levels;
    for (const RoomsCatalogue::Entry& room : catalogue.rooms())
        if (auto [at, first] = levels.try_emplace(room.id, room.level); !first) at->second = std::min(at->second, room.level);
    std::vector<BingoRoomConfig> out;
    bool tutorial = false;
    // Makes one config per entry, so a room listed twice appears twice with the same rewards and
    // level, while its kind comes from the entry itself.
    for (const RoomsCatalogue::Entry& room : catalogue.rooms()) {
        BingoRoomConfig config;
        config.roomId = room.id;
        // Room 200 is the tutorial whatever type the document gives it. That kind makes its cards
        // free in selectionPrice and is required by scriptedRoundDue.
        config.kind = room.id == "200" ? "tutorial" : room.type;
        config.blackout = blackoutSet.count(room.id) != 0;
        config.patternAsset = config.blackout && shared ? "patterns_blackout" : "patterns_" + room.id;
        config.privateToUser = room.id == "200";
        config.rewards = rewards[room.id];
        config.unlockLevel = levels[room.id];
        tutorial = tutorial || config.privateToUser;
        out.push_back(std::move(config));
    }
    // These values fill the struct's members by position, so a member inserted among them would
    // shift the rest. Rewards and level keep their defaults.
    if (!tutorial) out.push_back({"200", "tutorial", "patterns_200", false, true});
    return out;
}

// Uses only the first entry with the room's id, unlike the merged rewards. For a room the document
// lacks, such as the added tutorial, just the settings' values, the tutorial flag and the numeric
// id are set.
void setRoomDrops(BingoRoomConfig& config, const RoomsCatalogue& catalogue, const BingoSettings& settings) {
    eco::CardDropRules& rules = config.drops;
    rules.achievementOnCardProbability = settings.achievementOnCardProbability;
    rules.collectiblesAvailable = settings.collectiblesAvailable;
    rules.firstPlayTutorial = config.kind == "tutorial";
    config.dropRoom.roomId = static_cast<std::int32_t>(std::strtol(config.roomId.c_str(), nullptr, 10));
    for (const RoomsCatalogue::Entry& room : catalogue.rooms()) {
        if (room.id != config.roomId) continue;
        // A room of rarity 2 gives items only while the settings' switch is on; rarity 1 does
        // either way and 0 never does.
        rules.roomGivesCollectibles =
            settings.allRoomsHaveCollectibles ? room.achievementsRarity != 0 : room.achievementsRarity == 1;
        rules.vintageRoom = room.vintageRoomSet.has_value();
        // The rare chance decides for both: a room with rare 0 and uncommon 20 does not use its
        // 20. Percentages become fractions, so 5 is stored as 0.05.
        if (room.rareChance > 0) {
            config.dropRoom.rarityRare = room.rareChance / 100.0;
            config.dropRoom.rarityUncommon = room.uncommonChance / 100.0;
        } else if (settings.allRoomsHaveCollectibles) {
            config.dropRoom.rarityRare = settings.collectibleRareDefault / 100.0;
            config.dropRoom.rarityUncommon = settings.collectibleUncommonDefault / 100.0;
        }
        config.dropRoom.vintageRoomSet = room.vintageRoomSet;
        config.dropRoom.newRoomItemChance = room.newRoomItemChance;
        return;
    }
}

BingoRooms::BingoRooms(rt::Loop& loop, ServiceContext& context, BingoSettings settings)
    : m_loop(loop), m_context(context), m_settings(std::move(settings)) {
    // Runs before the document is read, and checks the member because the parameter has been moved
    // from.
    validateBingoSettings(m_settings);
    // The items the client's catalogue reads, from the same data folder.
    const std::string path = m_settings.dataDir + "/content/collections.xml";
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    m_collectionItems = readDropItems(text.str(), &error);
    m_catalogueItems = readCatalogueItems(text.str());
    // A missing or faulty document is logged rather than thrown, so construction still completes.
    if (!in || !error.empty())
        rt::debugOut("game service: no collection items drop on cards: " + (in ? error : "no document at " + path));
}

void BingoRooms::registerTypes(Rooms& rooms, const RoomsCatalogue& catalogue) {
    if (auto chances = catalogue.chancesToEnterInGame(); chances && *chances >= 0)
        m_settings.chancesToEnterInGame = *chances;
    // Room 300 is the mega card: its level unlocks it (the lowest where the
    // document lists it more than once, so the service marks every daub the
    // client marks) and its items are the cards' rewards in document order.
    m_megaCard = {};
    bool megaRoom = false;
    for (const RoomsCatalogue::Entry& room : catalogue.rooms())
        if (room.id == "300") {
            m_megaCard.level = megaRoom ? std::min(m_megaCard.level, room.level) : room.level;
            megaRoom = true;
        }
    // Without an entry for room 300 the mega card gets no rewards, even if items name that room.
    if (megaRoom)
        for (const CatalogueItem& item : m_catalogueItems)
            if (item.room == 300) m_megaCard.rewards.push_back(item.key);
    for (BingoRoomConfig config : bingoRoomConfigs(catalogue, m_context.nowMs() / 1000)) {
        config.lastChatByPlayer = &m_lastChatByPlayer;
        config.liveRooms = &m_liveRooms;
        config.scriptedTutorialPlayers = &m_scriptedTutorialPlayers;
        // Has to run before the item loop, which compares item.room with the dropRoom.roomId set
        // here.
        setRoomDrops(config, catalogue, m_settings);
        config.collectionItems = &m_collectionItems;
        if (config.kind == "classic") config.megaCard = &m_megaCard;
        for (const CatalogueItem& item : m_catalogueItems) {
            if (config.kind == "pattern" && item.room == config.dropRoom.roomId) config.jewelKeys.push_back(item.key);
            // The panda room's items are room 19's, whatever the room's own id.
            if (config.kind == "pandaJam" && item.room == 19) config.pandaKeys.push_back(item.key);
            if (!item.condition.empty() && item.rarity.empty() &&
                std::to_string(item.room) == config.roomId)
                config.conditionItems.push_back(item);
        }
        if (config.kind == "puppies") config.petSets = petSetsOf(m_catalogueItems, std::atoll(config.roomId.c_str()));
        std::string type = bingoRoomType(config.roomId);
        // The type name is built first because config is moved away here. The factory keeps this
        // and pointers to its members, so the BingoRooms object must outlive the registration and
        // the rooms made from it.
        rooms.registerType(type, [this, config = std::move(config)](RoomHost& host) {
            return std::make_unique<BingoRoom>(host, m_loop, m_context, m_settings, config);
        });
    }
}

} // namespace gs
