#pragma once
// The per-day gift lists of the save's "gifts" object: whom the player sent
// a gift, asked for help or sent nudge coins today ("s_", "q_", "c_" and the
// day key), and how many gifts of each kind the player collected today
// ("r_"). The pickers' one-per-friend-per-day rule rests on these lists.
#include <string>

#include <nlohmann/json.hpp>

#include "social/SocialClock.h"

namespace svc {
class Save;
}

namespace social {

inline constexpr const char* TICKETS = "tickets";
inline constexpr const char* POWER_UPS = "power_ups";
inline constexpr const char* COINS = "coins";
inline constexpr const char* SEND_TEN_COINS = "send_ten_coins";
inline constexpr const char* COLLECTION = "collection";

class Gifts {
public:
    Gifts(svc::Save& save, SocialClock clock) : m_save(save), m_clock(std::move(clock)) {}

    static bool isCollection(const std::string& kind) { return kind.rfind(COLLECTION, 0) == 0; }
    static std::string extractCollection(const std::string& kind) { return kind.size() > 11 ? kind.substr(11) : ""; }
    // The Open Graph object type of a gift or help request of the kind.
    static std::string objectType(const std::string& kind);

    bool wasSentToday(const std::string& id) { return inList("s_", id); }
    bool wasSentTodayRequest(const std::string& id) { return inList("q_", id); }
    bool wasSentTodaySentTenCoins(const std::string& id) { return inList("c_", id); }
    // Appends one recipient of a completed send and saves.
    void addSentGift(const std::string& kind, const std::string& id);
    void addSentRequest(const std::string& id);

    void saveTodayReceived(const std::string& kind);
    unsigned getTodayReceived(const std::string& kind);
    // Drops the lists of other days; saves when anything went.
    void deleteOldData();

private:
    nlohmann::json& gifts();
    nlohmann::json& todayList(const char* prefix);
    bool inList(const char* prefix, const std::string& id);
    void append(const char* prefix, const std::string& id);

    svc::Save& m_save;
    SocialClock m_clock;
};

} // namespace social
