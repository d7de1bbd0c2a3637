#pragma once
// The rooms of the game's rooms document that are open at a given time: a
// room without a "dates" element is always open, one with dates is open
// inside its window (negated when "changeSign" is "true").
#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace gs {

class RoomsCatalogue {
public:
    // A missing or unreadable document is logged and gives no rooms.
    static RoomsCatalogue fromFile(const std::string& path);
    static RoomsCatalogue fromText(const std::string& xml);

    std::set<std::string> switchedOn(std::int64_t nowSeconds) const;
    // Whether a room's end has come, as the game reads it: its "ends" as
    // written is at or before now; a room without dates, or none of the
    // document, has ended (its collection is over, though the room plays).
    bool ended(const std::string& id, std::int64_t nowSeconds) const;

    struct Entry {
        std::string id;
        bool dated = false;
        std::int64_t starts = 0;
        std::int64_t ends = 0;
        std::int64_t endsAsWritten = 0;  // "ends" without the sign change
        std::string type;      // "classic", "blackout", "pattern", ...
        bool seasonal = false; // counts as a blackout room
        bool mysterySpecial = false;
        // The experience a daub of the room earns ("rewards"@"xpPerNumber")
        // and the most a bingo's place earns (the largest "xp" of its
        // "rankRewards" and "rankRewardsDisco" rows).
        std::int64_t xpPerDaub = 0;
        std::int64_t xpPerBingo = 0;
        // The coins of a round: the most a bingo's place pays (the largest
        // "coins" of the same rows), a lost round's consolation
        // ("rewards"@"coinsPerLosing") and a coin power-up's cell
        // ("specialTile"@"coinsPerNumber").
        std::int64_t coinsPerBingo = 0;
        std::int64_t coinsPerLosing = 0;
        std::int64_t coinsPerSpecial = 0;
        // The tickets of a round: the most a bingo's place pays (the largest
        // "tickets" of the same rows, or "rewards"@"ticketsPerBingo"), a
        // solved mystery's reward ("mysteryData"'s "rewards"@"tickets"), the
        // collection's completion and daily rewards ("ticketsCollections",
        // "dailyTicketsCollections") and the most a round's purchases cost
        // ("prices"@"cards4" and "lottery").
        std::int64_t ticketsPerBingo = 0;
        std::int64_t mysteryTickets = 0;
        std::int64_t collectionTickets = 0;
        std::int64_t dailyCollectionTickets = 0;
        std::int64_t purchaseMost = 0;
        // The tickets the extra balls after a lost round cost ("prices"@"lottery").
        std::int64_t lotteryPrice = 0;
        // The rank reward rows of a bingo's place ("rewards"'s "rankRewards",
        // and "rankRewardsDisco" for the disco room's days), in document order.
        struct RankRow {
            std::int64_t pos = 0, tickets = 0, coins = 0, xp = 0;
        };
        std::vector<RankRow> rankRows, rankRowsDisco;
        // The weekdays a disco room pays its "rankRewardsDisco" rows on
        // ("discoDays", 0 Sunday to 6 Saturday, by UTC), empty for another room.
        std::string discoDays;
        // The tickets one to four cards cost ("prices"@"cards1" … "cards4").
        std::array<std::int64_t, 4> cardPrices{};
        // The most power-ups the summary's gift boxes give in one round
        // ("rewards"@"giftPowerUp", none when absent).
        std::int64_t giftPowerUps = 0;
        // The collection items its cards hide: "achievementsRarity", the
        // drop chances in percent ("rarity"@"rare" and "uncommon", 0 when
        // absent), a vintage room's set of rooms ("roomSet") and the chance
        // that a drop is of its own items ("newRoomItemChance").
        int achievementsRarity = 0;
        int rareChance = 0, uncommonChance = 0;
        std::optional<std::vector<std::int32_t>> vintageRoomSet;
        int newRoomItemChance = 0;
        // The experience level that opens the room ("level"); room 300's
        // opens the mega card.
        std::int64_t level = 0;
        // The thunder and double-thunder cells of each card
        // ("specialTile"@"minThunderTile" and "minDoubleThunder").
        int thunderCells = 0, doubleThunderCells = 0;
    };
    // Every room of the document, in document order.
    const std::vector<Entry>& rooms() const { return m_rooms; }
    // The called balls up to which a purchase still joins a running round;
    // nullopt when the document does not say.
    std::optional<int> chancesToEnterInGame() const { return m_chancesToEnterInGame; }

private:
    std::vector<Entry> m_rooms;
    std::optional<int> m_chancesToEnterInGame;
    friend RoomsCatalogue parseCatalogue(const std::string& xml, const std::string& origin);
};

} // namespace gs
