#include "service/GetFriendsFB.h"

#include "framework/util/StringUtil.h"

namespace svc {

GetFriendsFB::GetFriendsFB(rt::Loop& loop, GraphRequest graph, FriendLists& lists, bool device,
                             std::function<void()> eachCall, std::function<void()> endCall)
    : m_loop(loop), m_graph(std::move(graph)), m_lists(lists), m_device(device), m_eachCall(std::move(eachCall)),
      m_endCall(std::move(endCall)) {}

GetFriendsFB::~GetFriendsFB() {
    if (m_retry) m_loop.cancelTimer(m_retry);
}

void GetFriendsFB::startCallFriends() {
    if (!m_graph) return;
    if (m_onStart) m_onStart();
    ++m_read;
    m_reading = true;
    m_offset = 0;
    m_lists.beginRead();
    requestPage();
}

void GetFriendsFB::requestPage() {
    if (m_retry) m_loop.cancelTimer(m_retry);
    m_retry = m_loop.setTimeout(TIME_NEXT_CALL, m_life.guard([this] {
        m_retry = 0;
        requestPage();
    }));
    const int limit = m_device ? FRIENDS_LIMIT_MB : FRIENDS_LIMIT;
    const std::uint64_t read = m_read;
    const int offset = m_offset;
    m_graph("/" + fw::StringUtil::urlEncode(m_uid) + "/friends", {{"fields", "id,name,installed"}, {"limit", limit}, {"offset", offset}},
            m_life.guard([this, read, offset](nlohmann::json answer) {
                // An answer of an abandoned run, or a second answer to a page, is not merged;
                // a null answer waits for the page's retry.
                if (read != m_read || offset != m_offset || !m_reading || answer.is_null()) return;
                answered(read, answer);
            }));
}

void GetFriendsFB::answered(std::uint64_t, const nlohmann::json& answer) {
    if (m_retry) m_loop.cancelTimer(m_retry);
    m_retry = 0;
    const nlohmann::json* data = &answer;
    if (answer.is_object() && answer.contains("data")) data = &answer["data"];
    // Every page answered shows its loading step, the empty one that ends
    // the list too; that one once the lists are the new ones, so a login
    // its step completes sees them.
    if (!data->is_array() || data->empty()) {
        m_reading = false;
        m_lists.finishRead();
        if (m_eachCall) m_eachCall();
        if (m_endCall) m_endCall();
        return;
    }
    m_lists.addPage(*data, m_device);
    if (m_eachCall) m_eachCall();
    m_offset += m_device ? FRIENDS_LIMIT_MB : FRIENDS_LIMIT;
    requestPage();
}

} // namespace svc
