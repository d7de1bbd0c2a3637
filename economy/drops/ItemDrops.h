#pragma once
// The collection items a round's cards hide: whether a card gets one (the
// chance per card, the round's limit, the devices' rules) and which item of
// the room it is (a rarity drawn by the room's shares, then an item of that
// rarity, in a vintage room possibly of its set's rooms). The game service
// deals them with each card and tells them to the client, which shows the
// item it was told; the client's catalogue draws with the same code.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace eco {

// Uniform in [0, 1).
using UnitDraw = std::function<double()>;

// What a drop reads of a collection item.
struct DropItem {
    std::string key;
    std::int64_t room = 0;
    std::string rarity; // "rare", "uncommon", "common"; other items never drop
};

// What a drop reads of the room played.
struct DropRoom {
    std::int32_t roomId = 0;
    // The drop chances as fractions.
    double rarityRare = 0.10;
    double rarityUncommon = 0.30;
    // A vintage room's set of rooms and the percent chance that a drop is
    // of the room's own items rather than of the set's.
    std::optional<std::vector<std::int32_t>> vintageRoomSet;
    double newRoomItemChance = 0;
};

// The item of the room for a rarity value in [0, 1) (rare below the rare
// share, uncommon below both shares, common otherwise), picked evenly; in a
// vintage room from its set's rooms unless a draw falls within its own
// items' chance (or the set has none of the rarity). None when the room has
// no item of the rarity. An index into items.
std::optional<std::size_t> itemByRoomAndRarity(const std::vector<DropItem>& items, const DropRoom& room, double value,
                                               const UnitDraw& draw);
// The same with the rarity value drawn first.
std::optional<std::size_t> collectibleItem(const std::vector<DropItem>& items, const DropRoom& room,
                                           const UnitDraw& draw);

enum class DropDevice { Web, Tablet, Phone };

// The rules of the round's drops on cards.
struct CardDropRules {
    DropDevice device = DropDevice::Web;
    double achievementOnCardProbability = 0; // the chance per card
    int collectiblesAvailable = 0;           // the most a round gives
    bool vintageRoom = false;                // every card gets one
    bool roomGivesCollectibles = false;      // the room's `achievementRarity`
    bool avoidCollectibles = false;          // cards that are a demonstration
    bool firstPlayTutorial = false;
};

// What the round's drops gave so far, shared by the round's cards.
struct RoundDrops {
    int given = 0;
    std::string last;       // the last item's key
    bool fourCards = false; // four cards were bought
};

// Whether card n (1 to 4) of count cards gets an item.
bool cardGetsCollectible(int n, int count, const CardDropRules& rules, const RoundDrops& round, const UnitDraw& draw);

// An item of the room's; none when the room has none to give.
using ItemDraw = std::function<std::optional<std::string>()>;
// The drop of card n (1 to 4) of count cards: the item's key, "" for none.
// The item is drawn again while it repeats the round's last one (a room
// with a single item of the drawn rarity gives the repeat after a few
// tries); the round's count and last key follow.
std::string dealCollectible(int n, int count, const CardDropRules& rules, RoundDrops& round, const ItemDraw& item,
                            const UnitDraw& draw);

} // namespace eco
