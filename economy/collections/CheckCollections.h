#pragma once
// The end-of-round award check: records a first place, then tests every
// item of the room that the player does not own against its conditions
// and adds the ones that hold to the round's list of won items. The round
// summary runs it once per round, after the round's coin and XP counters
// (Achievements::summaryCredited) and before it reads the list.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "economy/collections/Achievements.h"
#include "economy/collections/Collections.h"

namespace eco {

// The items the service judged by its own counters as the round ended:
// those it gave and every one it judged.
struct ToldItems {
    std::vector<std::string> given;
    std::vector<std::string> judged;
};

// What the check reads of the round just ended.
struct RoundFacts {
    // The player's winning places, in the order won (the first place is 1).
    std::vector<int> myPos;
    int totalWinners = 0;
    // Balls called at the player's first bingo; 0 when none.
    int ballsBeforeBingo = 0;
    std::int64_t usedPowerUps = 0;
    int differentPowerUpsUsed = 0;
    bool wasLastBingoWithExtraBall = false;
    // The round's totals before any doubling.
    std::int64_t xp = 0;
    std::int64_t coins = 0;
    std::int64_t gifts = 0;
    int level = 0;
    // When the service told: an item it judged holds when it gave it; the
    // others are tested here.
    std::optional<ToldItems> told;
};

// The panda room's round bookkeeping, as far as the check needs it; the
// panda room owns the real one.
class PandaRound {
public:
    virtual ~PandaRound() = default;
    virtual bool won() const = 0;
    virtual CollectionItemPtr specialPanda() const = 0;
    // Records the special panda as waiting to be viewed in the profile.
    virtual void pandaCollectionAdded() = 0;
};

// The surprise room's quests, as far as the check needs them.
class SurpriseQuests {
public:
    virtual ~SurpriseQuests() = default;
    // Raises the quest's stored count of the kind and its count held since start.
    virtual void save1stPlaceBingo(const std::string& kind) = 0;
};

struct CheckServices {
    Collections* collections = nullptr;
    Achievements* achievements = nullptr;
    std::function<PlayedRoom()> playedRoom;
    // The surprise room's id; below 0 when there is none.
    std::int32_t surpriseRoomId = -1;
    PandaRound* panda = nullptr;
    SurpriseQuests* quests = nullptr;
    // The analytics event "GAME_ACHIEVEMENT" with its fields.
    std::function<void(const std::string& event, const nlohmann::json& fields)> track;
};

class CheckCollections {
public:
    explicit CheckCollections(CheckServices services);

    // The check for the round just ended; `won` is the round's list of won
    // items (drops already in it stop the check) and ends as the awarded list.
    void doCheck(const RoundFacts& round, std::vector<CollectionItemPtr>& won);

    // The award test alone (moves the joined streak counters it reads).
    std::vector<CollectionItemPtr> awardedItems(const RoundFacts& round);
    bool itemHolds(const WrpCollectionItem& item, const RoundFacts& round);
    // The service's verdict on an item it judged, else the item test.
    bool holdsThisRound(const WrpCollectionItem& item, const RoundFacts& round);
    bool plainHolds(const ConditionPart& part, const RoundFacts& round);
    bool joinedHolds(const ConditionPart& first, const ConditionPart& second, const RoundFacts& round);

private:
    std::int32_t room() const;
    CheckServices m_s;
};

} // namespace eco
