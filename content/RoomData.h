#pragma once
// The typed record of one room of the rooms document, and one row of its
// prize table by finishing place. Plain value holders: the catalogue fills
// them (fillRoomData) and every other part only reads them.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/data/XmlNode.h"

namespace content {

struct RankRewardData {
    std::int32_t pos = 0;
    std::int32_t tickets = 0;
    std::int32_t coins = 0;
    std::int32_t xp = 0;
};

struct RoomData {
    std::int32_t id = 0;
    bool enabled = false;
    bool moredate = false;
    std::int32_t level = 0;
    std::string name;
    std::string bg;
    std::string music;
    std::string colorDaub;
    std::string type;
    // The room whose art this room shows (a pro room borrows its newbie
    // room's); 0 when the attribute is absent: its own.
    std::int32_t artId = 0;
    // The rooms whose collection and music it takes; 0 when absent: its own.
    std::int32_t collectionsId = 0;
    std::int32_t musicId = 0;
    std::int32_t achievementsRarity = 0;
    bool isStandAlone = false;
    std::array<std::int32_t, 4> cardPrices{0, 0, 0, 0};
    std::int32_t lotteryPrice = 0;
    std::int32_t xpPerNumber = 0;
    std::int32_t coinsPerBingo = 0;
    std::int32_t ticketsPerBingo = 0;
    std::int32_t xpPerBingo = 0;
    std::int32_t posDecrementPercent = 0;
    std::int32_t ticketsCollections = 0;
    std::int32_t dailyTicketsCollections = 0;
    std::int32_t dailyTicketsActive = 0;
    std::int32_t giftPowerUp = 0;
    std::int32_t coinsPerLosing = 0;
    bool mysteryRoom = false;
    bool isSpecial = false;
    bool isRescueRoom = false;
    std::int32_t parentVintageRoomId = 0;
    // Absent unless the room has a roomSet element.
    std::optional<std::vector<std::int32_t>> vintageRoomSet;
    std::int32_t newRoomItemChance = 0;
    std::uint32_t startDate = 0;
    std::uint32_t endDate = 0;
    std::vector<RankRewardData> rankRewards;
    // Disco rooms only; absent on every other kind.
    std::optional<std::vector<RankRewardData>> rankRewardsDisco;
    std::int32_t coolDown = 0;
    std::int32_t matchesToTips = 0;
    std::int32_t minThunderTile = 0;
    std::int32_t minDoubleThunder = 0;
    std::int32_t coinsPerNumber = 0;
    std::int32_t rare = 0;
    std::int32_t uncommon = 0;
    // Pattern rooms only; absent on every other kind.
    std::optional<std::vector<std::string>> daubColors;
    std::int32_t autoModeNormalPrice = 0;
    std::int32_t autoModeSalePrice = 0;
    bool isAutoModeSaleOn = false;
    bool hasAutoMode = false;
};

// The decimal integer at the start of a text ("25-800" reads 25, "-7x"
// reads -7); 0 when the text does not start with one. Clamped to 32 bits.
std::int32_t leadingInt(std::string_view text);
// The whole text as a decimal integer; 0 when any of it is not a number.
std::int32_t wholeInt(std::string_view text);
// An attribute read with leadingInt; 0 when the node or attribute is absent.
std::int32_t intAttribute(const rt::XmlNode& node, std::string_view name);
// Whether text contains any of the letters, compared without case.
bool containsAnyLetter(std::string_view text, std::string_view letters);

// Fills every field the room element carries. The availability flags
// (enabled, moredate) are left to the catalogue's rule.
void fillRoomData(RoomData& record, const rt::XmlNode& room);

} // namespace content
