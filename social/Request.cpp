/*
 * Keeps the sent and received requests in the save and prunes them by comparing ids with the
 * friends' own lists. An entry is judged only when its friend can be found. New entries are
 * appended and saved at once, and hasSentRequest() sees them until checkRequests() removes them.
 */
#include "social/Request.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "service/FriendLists.h"
#include "service/Save.h"

namespace social {

namespace {

nlohmann::json& listOf(svc::Save& save, const char* name) {
    nlohmann::json& list = save.getAttribute(name, nlohmann::json::array());
    if (!list.is_array()) list = nlohmann::json::array();
    return list;
}

// An entry that is not an object, or a field that is not a string, reads as empty text instead of
// throwing.
std::string field(const nlohmann::json& entry, const char* name) {
    auto it = entry.is_object() ? entry.find(name) : entry.end();
    return it != entry.end() && it->is_string() ? it->get<std::string>() : std::string();
}

bool holds(const std::vector<std::string>& ids, const std::string& id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

} // namespace

void Request::checkRequests() {
    nlohmann::json& sent = listOf(m_save, "sentRequests");
    for (std::size_t i = sent.size(); i-- > 0;) {
        // With no callback or no matching friend the entry stays, because there is nothing to
        // compare it with.
        const svc::Friend* f = m_findFriend ? m_findFriend(field(sent[i], "to")) : nullptr;
        // If the player sent request 7 and the friend's receivedRequests holds 7, it has arrived
        // and the entry goes.
        if (f && holds(f->requestIds("receivedRequests"), field(sent[i], "id"))) {
            sent.erase(sent.begin() + static_cast<std::ptrdiff_t>(i));
            m_save.save();
        }
    }
    nlohmann::json& received = listOf(m_save, "receivedRequests");
    for (std::size_t i = received.size(); i-- > 0;) {
        const svc::Friend* f = m_findFriend ? m_findFriend(field(received[i], "from")) : nullptr;
        // The test is the reverse of the one above: the entry goes when the friend's sentRequests
        // lacks the id.
        if (f && !holds(f->requestIds("sentRequests"), field(received[i], "id"))) {
            received.erase(received.begin() + static_cast<std::ptrdiff_t>(i));
            m_save.save();
        }
    }
}

void Request::saveSentRequest(const std::string& to, const std::string& id, const std::string& type,
                                  const std::string& data) {
    listOf(m_save, "sentRequests").push_back({{"to", to}, {"id", id}, {"type", type}, {"data", data}});
    m_save.save();
}

void Request::saveReceivedRequest(const std::string& from, const std::string& id, const std::string& type) {
    listOf(m_save, "receivedRequests").push_back({{"from", from}, {"id", id}, {"type", type}});
    m_save.save();
}

bool Request::hasSentRequest(const std::string& to, const std::string& type) {
    const nlohmann::json& sent = listOf(m_save, "sentRequests");
    // Both fields must match, so a request of another type to the same friend does not count.
    return std::any_of(sent.begin(), sent.end(),
                       [&](const nlohmann::json& e) { return field(e, "to") == to && field(e, "type") == type; });
}

} // namespace social
