/*
 * Keeps the day's gift bookkeeping in the save. A two-character prefix plus today's day key picks
 * the entry, so a new day starts with empty lists without any reset, and deleteOldData() clears
 * what other days left. The functions that add something write through a reference into the save
 * and then save at once.
 */
#include "social/Gifts.h"

#include <algorithm>

#include "service/Save.h"
#include "social/SocialText.h"

namespace social {

std::string Gifts::objectType(const std::string& kind) {
    if (kind == POWER_UPS) return "powerup";
    if (kind == SEND_TEN_COINS || kind == COINS) return "coins";
    // A prefix test, so collection_5 gives collectible; a kind that none of the tests matches,
    // such as tickets, comes back unchanged.
    if (isCollection(kind)) return "collectible";
    return kind;
}

nlohmann::json& Gifts::gifts() {
    nlohmann::json& g = m_save.getAttribute("gifts", nlohmann::json::object());
    // A value of the wrong type is overwritten in place, so callers can index the result.
    if (!g.is_object()) g = nlohmann::json::object();
    return g;
}

nlohmann::json& Gifts::todayList(const char* prefix) {
    nlohmann::json& list = svc::Save::getAttributeFromObject(gifts(), prefix + timeKey(m_clock.today()),
                                                             nlohmann::json::array());
    if (!list.is_array()) list = nlohmann::json::array();
    return list;
}

bool Gifts::inList(const char* prefix, const std::string& id) {
    const nlohmann::json& list = todayList(prefix);
    return std::find(list.begin(), list.end(), nlohmann::json(id)) != list.end();
}

void Gifts::append(const char* prefix, const std::string& id) {
    todayList(prefix).push_back(id);
    m_save.save();
}

void Gifts::addSentGift(const std::string& kind, const std::string& id) {
    // Coins sent to a friend go to a list of their own and leave wasSentToday() unaffected.
    append(kind == SEND_TEN_COINS ? "c_" : "s_", id);
}

void Gifts::addSentRequest(const std::string& id) { append("q_", id); }

void Gifts::saveTodayReceived(const std::string& kind) {
    nlohmann::json& counts =
        svc::Save::getAttributeFromObject(gifts(), "r_" + timeKey(m_clock.today()), nlohmann::json::object());
    if (!counts.is_object()) counts = nlohmann::json::object();
    counts[kind] = getTodayReceived(kind) + 1;
    m_save.save();
}

unsigned Gifts::getTodayReceived(const std::string& kind) {
    const nlohmann::json& counts =
        svc::Save::getAttributeFromObject(gifts(), "r_" + timeKey(m_clock.today()), nlohmann::json::object());
    if (!counts.is_object()) return 0;
    auto it = counts.find(kind);
    // A count that is missing, not an integer or below 1 reads as 0, so saveTodayReceived() then
    // starts again at 1.
    return it != counts.end() && it->is_number_integer() && it->get<std::int64_t>() > 0
               ? static_cast<unsigned>(it->get<std::int64_t>())
               : 0;
}

void Gifts::deleteOldData() {
    nlohmann::json& g = gifts();
    const std::string today = timeKey(m_clock.today());
    bool removed = false;
    for (auto it = g.begin(); it != g.end();) {
        const std::string& key = it.key();
        const bool dayKey = key.rfind("s_", 0) == 0 || key.rfind("r_", 0) == 0 || key.rfind("q_", 0) == 0 ||
                            key.rfind("c_", 0) == 0;
        // The four prefixes are two characters long, which substr(2) relies on; other keys in the
        // object stay.
        if (dayKey && key.substr(2) != today) {
            it = g.erase(it);
            removed = true;
        } else {
            ++it;
        }
    }
    if (removed) m_save.save();
}

} // namespace social
