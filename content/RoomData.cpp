/*
 * Fills a RoomData from a room's XML element and supplies the number parsing used for it and
 * elsewhere. Two readings are offered: leadingInt takes the number a text starts with, while
 * wholeInt wants nothing but the number; both fall back to 0 and clamp to 32 bits. fillRoomData
 * relies on intAttribute giving 0 for a missing element, so most groups are read without testing
 * that they exist.
 */
#include "content/RoomData.h"

#include <cctype>
#include <limits>

namespace content {

namespace {

// Out-of-range values stick to the nearest limit instead of wrapping: 3000000000 becomes
// 2147483647.
std::int32_t clamp32(long long value) {
    if (value > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (value < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

// Parses an optional sign and digits from the start; how many characters
// were used comes back in used (0 when there is no number).
long long parseLeading(std::string_view text, std::size_t& used) {
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    std::size_t digitsFrom = i;
    long long value = 0;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
        // Digits stop counting once the value reaches 2^40, which prevents overflow, but they are
        // still consumed so that used covers the whole number. Fourteen nines stop at
        // 9999999999999, far beyond 32 bits, and clamp32 gives the same limit as for the full
        // number.
        if (value < (1LL << 40)) value = value * 10 + (text[i] - '0');
        ++i;
    }
    // Blanks or a sign without digits count as no number, so "-" reports 0 used.
    used = i == digitsFrom ? 0 : i;
    return negative ? -value : value;
}

// Rows keep document order; a missing rewards element gives an empty list.
std::vector<RankRewardData> rankRows(const rt::XmlNode& rewards, std::string_view element) {
    std::vector<RankRewardData> rows;
    if (!rewards) return rows;
    for (const auto& row : rewards.children(element))
        rows.push_back({intAttribute(row, "pos"), intAttribute(row, "tickets"), intAttribute(row, "coins"),
                        intAttribute(row, "xp")});
    return rows;
}

} // namespace

// Trailing text is ignored: "12abc" gives 12 and "abc" gives 0.
std::int32_t leadingInt(std::string_view text) {
    std::size_t used = 0;
    long long value = parseLeading(text, used);
    return used ? clamp32(value) : 0;
}

// Blanks around the number are allowed, other text is not: " 12 " gives 12 but "12abc" gives 0. A
// result of 0 can therefore mean zero or unreadable.
std::int32_t wholeInt(std::string_view text) {
    std::size_t used = 0;
    long long value = parseLeading(text, used);
    while (used < text.size() && std::isspace(static_cast<unsigned char>(text[used]))) ++used;
    return used && used == text.size() ? clamp32(value) : 0;
}

std::int32_t intAttribute(const rt::XmlNode& node, std::string_view name) {
    if (!node || !node.hasAttribute(name)) return 0;
    return leadingInt(node.attribute(name));
}

// One shared letter is enough, in either case; an empty text never matches.
bool containsAnyLetter(std::string_view text, std::string_view letters) {
    for (char c : text)
        for (char l : letters)
            if (std::tolower(static_cast<unsigned char>(c)) == std::tolower(static_cast<unsigned char>(l))) return true;
    return false;
}

void fillRoomData(RoomData& r, const rt::XmlNode& room) {
    r.mysteryRoom = room.attribute("mysteryRoom") == "yes";
    r.isSpecial = room.attribute("isSpecial") == "true";
    // Looks for a t or a y, so "true", "yes" and "Y" count as set, while "false", "no" and a
    // missing value do not.
    r.isRescueRoom = containsAnyLetter(room.attribute("isRescue"), "ty");

    // This attribute and the next are assigned when present, so the record otherwise keeps its
    // earlier value. The plain fields further down are overwritten, with 0 if absent.
    if (room.hasAttribute("newRoomItemChance")) r.newRoomItemChance = wholeInt(room.attribute("newRoomItemChance"));
    if (room.hasAttribute("parentVintageId")) r.parentVintageRoomId = wholeInt(room.attribute("parentVintageId"));

    if (auto autoDaub = room.child("autoDaub")) {
        r.hasAutoMode = true;
        if (autoDaub.hasAttribute("normalPrice")) r.autoModeNormalPrice = intAttribute(autoDaub, "normalPrice");
        if (autoDaub.hasAttribute("salePrice")) r.autoModeSalePrice = intAttribute(autoDaub, "salePrice");
        if (autoDaub.hasAttribute("isSaleOn")) r.isAutoModeSaleOn = containsAnyLetter(autoDaub.attribute("isSaleOn"), "yt1");
    }

    if (auto roomSet = room.child("roomSet")) {
        std::vector<std::int32_t> set;
        std::string text = roomSet.text();
        std::size_t start = 0;
        while (true) {
            std::size_t comma = text.find(',', start);
            // Each piece between commas yields one entry, readable or not: "3, 4,x" becomes 3, 4,
            // 0, and an empty element becomes a single 0.
            set.push_back(wholeInt(std::string_view(text).substr(start, comma == std::string::npos ? std::string::npos
                                                                                                    : comma - start)));
            if (comma == std::string::npos) break;
            start = comma + 1;
        }
        r.vintageRoomSet = std::move(set);
    }

    if (auto dates = room.child("dates")) {
        // The value is clamped as a signed number before the cast, so a date above 2147483647 is
        // held at that limit.
        r.startDate = static_cast<std::uint32_t>(intAttribute(dates, "starts"));
        r.endDate = static_cast<std::uint32_t>(intAttribute(dates, "ends"));
    }

    r.id = intAttribute(room, "id");
    r.level = intAttribute(room, "level");
    r.achievementsRarity = intAttribute(room, "achievementsRarity");
    r.name = room.attribute("name");
    r.bg = room.attribute("bg");
    r.music = room.attribute("music");
    r.colorDaub = room.attribute("colorDaub");
    r.type = room.attribute("type");
    r.artId = intAttribute(room, "artId");
    r.collectionsId = intAttribute(room, "collectionsId");
    r.musicId = intAttribute(room, "musicId");
    r.isStandAlone = room.attribute("isStandAlone") == "true";

    auto prices = room.child("prices");
    // Index 0 takes "cards1" and index 3 takes "cards4".
    for (int k = 0; k < 4; ++k) r.cardPrices[k] = intAttribute(prices, "cards" + std::to_string(k + 1));
    r.lotteryPrice = intAttribute(prices, "lottery");

    auto rewards = room.child("rewards");
    r.xpPerNumber = intAttribute(rewards, "xpPerNumber");
    r.coinsPerBingo = intAttribute(rewards, "coinsPerBingo");
    r.ticketsPerBingo = intAttribute(rewards, "ticketsPerBingo");
    r.xpPerBingo = intAttribute(rewards, "xpPerBingo");
    r.posDecrementPercent = intAttribute(rewards, "posDecrementPercent");
    r.ticketsCollections = intAttribute(rewards, "ticketsCollections");
    r.dailyTicketsCollections = intAttribute(rewards, "dailyTicketsCollections");
    r.dailyTicketsActive = intAttribute(rewards, "dailyTicketsActive");
    r.giftPowerUp = intAttribute(rewards, "giftPowerUp");
    r.coinsPerLosing = intAttribute(rewards, "coinsPerLosing");

    r.rankRewards = rankRows(rewards, "rankRewards");
    // Depends on r.type having been read above; for other types the disco rows are left untouched.
    if (r.type == "disco") r.rankRewardsDisco = rankRows(rewards, "rankRewardsDisco");

    auto powerup = room.child("powerup");
    r.coolDown = intAttribute(powerup, "coolDown");
    // The attribute is looked up exactly as spelled here; a different spelling in the document
    // reads as 0.
    r.matchesToTips = intAttribute(powerup, "machesToTips");
    auto tiles = room.child("specialTile");
    r.minThunderTile = intAttribute(tiles, "minThunderTile");
    r.minDoubleThunder = intAttribute(tiles, "minDoubleThunder");
    r.coinsPerNumber = intAttribute(tiles, "coinsPerNumber");
    auto rarity = room.child("rarity");
    r.rare = intAttribute(rarity, "rare");
    r.uncommon = intAttribute(rarity, "uncommon");

    // A pattern room without a daubColors element ends up with an empty list, replacing whatever
    // the record held; other types keep theirs.
    if (r.type == "pattern") {
        std::vector<std::string> colours;
        if (auto daubColors = room.child("daubColors"))
            for (const auto& c : daubColors.children("color")) colours.push_back(c.attribute("colorDaub"));
        r.daubColors = std::move(colours);
    }
}

} // namespace content
