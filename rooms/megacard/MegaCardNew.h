#pragma once
// The mega card's progress: a card of all 75 numbers marked by the player's
// daubs in classic rooms once the mega card is unlocked; card n rewards the
// collection item "megacard_" + n of room 300. Everything lives in the save
// attribute "megaCardNew"; the older "megaCard" is taken over once at start.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "economy/CollectionStore.h"
#include "economy/MegaCardProgress.h"
#include "service/Save.h"

namespace rooms {

struct MegaCardServices {
    svc::Save* save = nullptr;
    eco::CollectionStore* collections = nullptr;
    // The player's level, and the level of room 300 that unlocks the card.
    std::function<int()> level;
    std::function<int()> unlockLevel;
};

class MegaCardNew : public eco::MegaCardProgress {
public:
    static constexpr int TOTAL_DAUBS = 75;
    static constexpr int TOTAL_MCARDS = 19;
    static constexpr int MEGACARD_ROOM_ID = 300;
    static constexpr int PART2_GAP = 32;
    static constexpr int PART3_GAP = 64;
    static constexpr const char* ATTRIBUTE = "megaCardNew";
    static constexpr const char* OLD_ATTRIBUTE = "megaCard";
    static constexpr const char* KEY_PREFIX = "megacard_";

    explicit MegaCardNew(MegaCardServices services);
    ~MegaCardNew() override;
    MegaCardNew(const MegaCardNew&) = delete;
    MegaCardNew& operator=(const MegaCardNew&) = delete;
    static MegaCardNew* i();

    // After the player save has loaded: migration, then repair.
    void init();

    int lastMegaCard() override;
    void setLastMegaCard(int card);
    std::optional<std::string> itemReward() override;
    void setItemReward(const std::string& key);
    int totalItems();
    void setTotalItems(int total);
    std::uint32_t part1() { return part("part1"); }
    std::uint32_t part2() { return part("part2"); }
    std::uint32_t part3() { return part("part3"); }
    void setPart1(std::uint32_t bits) { setPart("part1", bits); }
    void setPart2(std::uint32_t bits) { setPart("part2", bits); }
    void setPart3(std::uint32_t bits) { setPart("part3", bits); }
    // The reward keys handed out so far, sorted by their number; the stored list.
    nlohmann::json& currentItems();
    void setCurrentItems(std::vector<std::string> keys);

    void addDaub(int number);
    // A daub the room accepted on a classic card: marks it, and answers true
    // once per card, for the daub that finds the card complete (the alert).
    bool daubAccepted(int number);
    bool getDaub(int number);
    std::vector<int> currentDaubs();
    bool hasDaubedAll();
    bool complete() override;
    bool completeAllItems();
    bool unlock() const;

    void addItemReward() override;
    void addItemRewardGuest(const std::string& key);
    void forceCompleteItems();

    // The service keeps the mega card: what it tells wins over the save. At a
    // classic room's join it tells the current card and its marks; when a
    // daub completes a card, that card full and the reward it recorded,
    // which is then the card's reward the completion popup gives. A card
    // number of its that differs is taken, with the repair of the rewards
    // of the cards finished before it.
    void serviceTold(int card, std::uint32_t part1, std::uint32_t part2, std::uint32_t part3,
                     const std::string& reward);
    // Whether the service told the reward of the current card.
    bool rewardTold() { return m_toldCard != 0 && m_toldCard == lastMegaCard(); }

    unsigned showMegaCard() const { return m_showMegaCard; }
    void setShowMegaCard(unsigned flag) { m_showMegaCard = flag; }

private:
    nlohmann::json& data();
    nlohmann::json& field(const char* key, const nlohmann::json& fallback);
    std::uint32_t part(const char* key);
    void setPart(const char* key, std::uint32_t bits);
    std::vector<eco::CollectionItemInfo> rewards() const;
    void migrate();
    void moveOn();

    MegaCardServices m_s;
    unsigned m_showMegaCard = 0;
    int m_toldCard = 0; // the card whose reward the service told
    // The service's next card, told while the reward of the current one is
    // still to be given.
    struct Later {
        int card = 0;
        std::uint32_t part1 = 0, part2 = 0, part3 = 0;
    };
    std::optional<Later> m_later;
};

// The number after the last "_" of a key; 0 when there is none.
int megaCardKeyNumber(const std::string& key);

} // namespace rooms
