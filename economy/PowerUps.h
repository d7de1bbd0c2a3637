#pragma once
// The power-up inventory: the save's "powerUps" object, count per id. Packs
// of random kinds are drawn without replacement, each kind weighted by the
// game data's "chances" (bounded); a once-per-game kind ("amountPerGame" 1) comes at most once in a
// pack drawn during a round.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "economy/CounterCallbacks.h"
#include "economy/EconomyKit.h"
#include "runtime/data/XmlNode.h"

namespace eco {

struct PowerUpKind {
    std::string id;
    int chances = 0;
    int amountPerGame = 0;
};

struct PowerUpRecord {
    std::string id, name, info;
    int count = 0;
};

struct PowerUpSources {
    // The game data's `powerUps` element.
    rt::XmlNode powerUps;
    // The bootstrap's "powerupsNotAvailable": room id text or "blackout" to ids.
    nlohmann::json notAvailable = nlohmann::json::object();
    // A locale text, absent when the locale has none.
    std::function<std::optional<std::string>(const std::string& id)> text;
    // A uniform draw in [0, n) for n > 0; the default uses the program's
    // random source.
    std::function<std::uint64_t(std::uint64_t n)> pick;
};

class PowerUps {
public:
    static constexpr const char* SINGLE_COVER = "single_cover";
    static constexpr const char* DOUBLE_COVER = "double_cover";
    static constexpr const char* EXTRA_COLOR = "extra_color";
    static constexpr const char* RANDOMIZER = "randomizer";
    static constexpr const char* INSTANT_WIN = "instant_win";
    static constexpr const char* GIFT_BOX = "gift_box";
    static constexpr const char* DOUBLE_PAYOUT = "double_payout";
    static constexpr const char* COINS_REWARD = "coins_reward";
    static constexpr const char* DOUBLE_XP = "double_xp";
    static const std::vector<std::string>& POWER_UPS();
    static const std::vector<std::string>& POWER_UPS_NO_RANDOMIZER();

    PowerUps(EconomyKit& kit, PowerUpSources sources);
    ~PowerUps();
    PowerUps(const PowerUps&) = delete;
    PowerUps& operator=(const PowerUps&) = delete;
    static PowerUps* i();

    void add(const std::string& id, unsigned amount = 1, Done callback = {});
    void remove(const std::string& id, Done callback = {});
    void removeAll();
    // A friend's counts come from the friend's record ("powerUps" object).
    int count(const std::string& id, const nlohmann::json* friendCounts = nullptr);
    int totalCount(const nlohmann::json* friendCounts = nullptr);
    void addPack(int amount, bool isInGame = false, std::map<std::string, int>* retPowers = nullptr);
    // Adds the power-ups the service drew for a pack of `most`, one of each
    // id in order: no more than `most`, and none of a kind the game data
    // does not have. retPowers, when given, tallies the ids added.
    void addDrawn(const std::vector<std::string>& ids, int most, std::map<std::string, int>* retPowers = nullptr);
    // The same for a pack the service pays once and tells again when it is
    // asked again (a welcome pack, a share's payout, a week's, a campaign's),
    // named by `pack`, its request: a pack the player's record has added
    // before adds nothing (an answer told again in a later run), and one
    // added is kept in the record with the stock, so the save that holds
    // the one holds the other. A pack told without ids is kept as settled
    // (the service owes it nothing). False when nothing was added.
    bool addDrawnPack(const std::string& pack, const std::vector<std::string>& ids, int most,
                      std::map<std::string, int>* retPowers = nullptr);
    bool packAdded(const std::string& pack);
    // The packs a record keeps, newest last; an older one leaves the list.
    static constexpr std::size_t kPacksKept = 200;
    // The ids a pack of amount draws from the kinds, in order; pick is a
    // uniform draw in [0, n).
    static std::vector<std::string> drawPack(const std::vector<PowerUpKind>& kinds, int amount, bool isInGame,
                                             const std::function<std::uint64_t(std::uint64_t)>& pick);
    std::vector<PowerUpRecord> getPowerUps(int amountPerGame = 0, const nlohmann::json* friendCounts = nullptr,
                                           bool onlyPositiveCount = false);
    // The ids that the room does not allow.
    std::vector<std::string> getPowerUpsForRoom(const std::string& roomId, bool blackout) const;
    int amountPerGame(const std::string& id) const;
    std::string getName(const std::string& id) const;
    std::string getInfo(const std::string& id) const;
    const std::vector<PowerUpKind>& kinds() const { return m_kinds; }

    nlohmann::json& powerUpsObj();

    std::string activePowerUp;
    int columExtraColor = -1;
    bool powerShopShow = false;

private:
    void saveCount(const std::string& id, Done callback);
    nlohmann::json& packsAdded();

    EconomyKit& m_kit;
    PowerUpSources m_src;
    std::vector<PowerUpKind> m_kinds;
};

} // namespace eco
