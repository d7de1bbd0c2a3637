/*
 * Merges friend lists into the player's stored JSON arrays, reads them back, and keeps the time of
 * the last friend request in the save. The arrays run from oldest to newest: the savers walk their
 * input backwards and append, and the getters walk the array backwards. A list saved into an empty
 * store therefore comes back in its own order, and entries added later come before it. Both
 * directions must change together.
 */
#include "social/FriendsCache.h"

#include <algorithm>

#include "framework/dev/Dev.h"
#include "runtime/store/LocalStores.h"
#include "service/Save.h"
#include "service/SaveValues.h"
#include "social/FriendRecords.h"
#include "social/SocialText.h"

namespace social {


std::string FriendsCache::storeName(const std::string& userId) { return safeStoreName("friends", userId); }

nlohmann::json FriendsCache::list(const char* key) {
    const nlohmann::json value = m_stores.store(m_name).get(key, nlohmann::json::array());
    if (value.is_array()) return value;
    // Logs the size of the bad value, not its content.
    fw::Dev::log("friends cache: \"" + std::string(key) + "\" of " + m_name + " is not a list (" +
                 std::to_string(value.dump().size()) + " bytes); it reads as empty");
    return nlohmann::json::array();
}

void FriendsCache::saveFriends(const std::vector<svc::FbFriend>& entries) {
    if (!m_enabled) return;
    nlohmann::json cached = list("currentFriends");
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        // A uid already cached keeps its stored entry. The test also sees entries added earlier in
        // this loop, so a uid given twice is stored once.
        const bool known = std::any_of(cached.begin(), cached.end(),
                                       [&](const nlohmann::json& e) { return e.is_object() && recordText(e, "uid") == it->uid; });
        // Friends A, B, C are appended as C, B, A, and getFriends() returns A, B, C.
        if (!known) cached.push_back(friendEntry(*it));
    }
    auto& store = m_stores.store(m_name);
    store.set("currentFriends", cached);
    store.flush();
}

void FriendsCache::saveIOFriends(const std::vector<svc::Friend>& friends) {
    if (!m_enabled) return;
    nlohmann::json cached = list("playerioFriends");
    for (auto it = friends.rbegin(); it != friends.rend(); ++it) {
        const nlohmann::json record = friendRecord(*it);
        bool matched = false;
        // Unlike saveFriends(), a match on "fb" plus the uid is overwritten in place, so the
        // record is refreshed but keeps its position.
        for (auto& e : cached)
            if (e.is_object() && recordText(e, "key") == "fb" + it->uid()) {
                e = record;
                matched = true;
            }
        if (!matched) cached.push_back(record);
    }
    auto& store = m_stores.store(m_name);
    store.set("playerioFriends", cached);
    store.flush();
}

std::vector<svc::FbFriend> FriendsCache::getFriends() {
    std::vector<svc::FbFriend> out;
    if (!m_enabled) return out;
    const nlohmann::json cached = list("currentFriends");
    for (auto it = cached.rbegin(); it != cached.rend(); ++it)
        if (it->is_object()) out.push_back(fbFriendOf(*it));
    return out;
}

std::vector<svc::Friend> FriendsCache::getIOFriends() {
    std::vector<svc::Friend> out;
    if (!m_enabled) return out;
    const nlohmann::json cached = list("playerioFriends");
    for (auto it = cached.rbegin(); it != cached.rend(); ++it)
        if (it->is_object()) out.push_back(friendOf(*it));
    return out;
}

void FriendsAsked::saveLastFriendAsked() {
    nlohmann::json& f = m_save.getAttribute("friends", nlohmann::json::object());
    // Indexing a JSON value such as a number or text by name would throw, so anything but an
    // object is replaced first.
    if (!f.is_object()) f = nlohmann::json::object();
    f["lastFriendAsked"] = m_clock.now();
    m_save.save();
}

double FriendsAsked::getLastFriendAsked() {
    const nlohmann::json& f = m_save.getAttribute("friends", nlohmann::json::object());
    auto it = f.is_object() ? f.find("lastFriendAsked") : f.end();
    // 0 stands for never asked, which haveToAskFriends() relies on.
    return it != f.end() && it->is_number() ? it->get<double>() : 0;
}

bool FriendsAsked::haveToAskFriends(double hours) {
    const double last = getLastFriendAsked();
    // The clock counts in seconds. With 24 hours and a last request at 1000, the answer turns true
    // at 1000 + 86400 = 87400.
    return last == 0 || m_clock.now() - last >= hours * 3600;
}

} // namespace social
