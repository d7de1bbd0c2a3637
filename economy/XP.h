#pragma once
// Experience, the level it gives and the level table, and the player's total
// of bingos. Experience is the save's "xp", bingos its "bingos", both stored
// with the common bias. Level n starts at 15n² + 15n experience (level 1 at
// 0) and caps bonus tickets at 2n.
#include <cstdint>
#include <string>
#include <vector>

#include "economy/CounterCallbacks.h"
#include "economy/EconomyKit.h"
#include "economy/XPLevel.h"
#include "runtime/data/XmlNode.h"

namespace eco {

class XP {
public:
    static constexpr const char* REWARD_SINGLEDAUB = "SingleDaub";
    static constexpr const char* REWARD_DOUBLEDAUB = "DoubleDaub";
    static constexpr const char* REWARD_EXTRACOLOR = "ExtraColor";
    static constexpr const char* REWARD_RANDOMIZER = "Randomizer";
    static constexpr const char* REWARD_INSTANTWIN = "InstantWin";
    static constexpr const char* REWARD_GIFTBOX = "GiftBox";
    static constexpr const char* REWARD_DOUBLEPAYOUT = "DoublePayout";
    static constexpr const char* REWARD_COINSREWARD = "CoinsReward";
    static constexpr const char* REWARD_DOUBLEXP = "DoubleXP";
    static constexpr const char* REWARD_COINS = "Coins";
    static constexpr const char* REWARD_TICKETS = "Tickets";
    static constexpr const char* REWARD_ROOM = "Room";

    explicit XP(EconomyKit& kit);
    ~XP();
    XP(const XP&) = delete;
    XP& operator=(const XP&) = delete;
    static XP* i();

    // Builds the table from the levelProgression document (its conditional
    // blocks already resolved); a second call does nothing.
    void init(const rt::XmlNode& levelProgression);
    bool built() const { return !m_levels.empty(); }
    int MAX_LEVEL() const { return static_cast<int>(m_levels.size()); }
    std::int64_t tutorialCoinsReward() const { return m_tutorialCoinsReward; }
    const std::vector<XPLevel>& levels() const { return m_levels; }

    std::uint32_t xp() const;
    // Sets the experience with no cap and no journal entry.
    void setXPDirect(std::uint32_t value) { setXP(value); }
    // Adds capped at the last level's threshold; journals the amount asked
    // for (also 0) when makeBackUp. The error callback is kept for the retry
    // and never run: experience errors reach the player by the popup only.
    void addXP(std::uint32_t value, Done onComplete = {}, Failed onError = {}, bool makeBackUp = true);
    void setXP(std::uint32_t value, Done onComplete = {}, Failed onError = {});
    std::uint32_t level() const { return getLevelByXP(xp()); }

    std::uint32_t getLevelByXP(std::uint32_t xp) const;
    // -1 above MAX_LEVEL.
    std::int64_t getXPByLevel(std::uint32_t level) const;
    std::uint32_t getMaxTicketsByXP(std::uint32_t xp) const;

    std::string getReward1(int level) const;
    int getRewardVar1(int level) const;
    std::string getReward2(int level) const;
    int getRewardVar2(int level) const;
    // Clear that reward of the level (a room that is not available).
    void setReward1(int level);
    void setReward2(int level);

    std::uint32_t bingos() const;
    // Stores and saves without flag, journal or popup.
    void setBingos(std::uint32_t value, Done success = {});

private:
    const XPLevel* at(int level) const;
    XPLevel* at(int level);

    EconomyKit& m_kit;
    std::vector<XPLevel> m_levels;
    std::int64_t m_tutorialCoinsReward = 0;
    std::int64_t m_remembered = 0;  // stored (biased) form
};

} // namespace eco
