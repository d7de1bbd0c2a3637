#pragma once
// What the collections (ShellCollections) need of the other features, one
// small interface per feature that provides it. The collections are made by
// the round summary, which owns them, once the player's record has loaded,
// over the economy: the summary gives its own steps and the room downloads
// it reads at each use (app/LateNeighbour.h). The set's wiring check lists a
// neighbour left null or unbound, or whose owner is not made: the report is
// read once the record's step is over.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/LateNeighbour.h"
#include "economy/collections/CheckCollections.h"
#include "economy/collections/Collections.h"

namespace content {
class RoomDLC;
class Rooms;
} // namespace content
namespace eco {
class Achievements;
}

namespace bingo {

class ShellEconomy;

// The round summary (ShellSummary), which makes the collections: the round
// being played and its facts for the award check, a bought item's record in
// the payment vault and its debit report, the top bar's medals, and the
// award check's report of an achievement reached ("GAME_ACHIEVEMENT").
class CollectionSummarySteps {
public:
    virtual ~CollectionSummarySteps() = default;
    // The room being played (a zero room between rounds).
    virtual eco::PlayedRoom playedRoom() = 0;
    // What the award check reads of the round just ended.
    virtual eco::RoundFacts roundFacts() = 0;
    virtual void buyVaultItem(bool medals, std::function<void(bool)> done) = 0;
    virtual void reportDebit(const std::string& report, const std::string& key, std::int64_t price) = 0;
    virtual void refreshMedals() = 0;
    virtual void trackAchievement(const std::string& event, const nlohmann::json& fields) = 0;
};

// The collections' neighbours, handed to them when they are made.
struct CollectionNeighbours {
    bool mobile = false;
    // Made before the collections; they outlive them.
    ShellEconomy* economy = nullptr;
    eco::Achievements* achievements = nullptr;
    // The room catalogue; null counts as no rooms (it is not a fault).
    const content::Rooms* rooms = nullptr;
    // The surprise room's quests (its first places) and its room.
    eco::SurpriseQuests* quests = nullptr;
    std::int32_t surpriseRoomId = -1;
    // The summary that owns them.
    CollectionSummarySteps* summary = nullptr;
    // Read at each use: whether a room's content is still downloading.
    LateNeighbour<content::RoomDLC> downloads;

    // The neighbours missing, as "collection neighbours: <name>".
    std::vector<std::string> missingSlots() const {
        std::vector<std::string> missing;
        const auto need = [&](const char* name, bool set) {
            if (!set) missing.push_back(std::string("collection neighbours: ") + name);
        };
        need("economy", economy != nullptr);
        need("achievements", achievements != nullptr);
        need("quests", quests != nullptr);
        need("summary", summary != nullptr);
        need("downloads", downloads.get() != nullptr);
        return missing;
    }
};

} // namespace bingo
