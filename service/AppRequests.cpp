/*
 * Keeps one optional list whose presence means that a first answer has come. Requests for the list
 * and answers adopted from elsewhere both end in answered(), which replaces the whole list, and
 * only the first one stops the polling and runs the constructed callback.
 */
#include "service/AppRequests.h"

#include "runtime/core/DebugOut.h"
#include "framework/util/StringUtil.h"

namespace svc {

AppRequests::AppRequests(rt::Loop& loop, GraphRequest graph, std::function<void()> constructed)
    : m_loop(loop), m_graph(std::move(graph)), m_constructed(std::move(constructed)) {
    ask({});
    m_poll = m_loop.setInterval(POLL_MS, m_life.guard([this] {
        // An answer may arrive during the ask() above, before m_poll is set and can be cancelled.
        // The first tick then finds the list and ends the timer.
        if (m_list) {
            m_loop.cancelTimer(m_poll);
            m_poll = 0;
            return;
        }
        ask({});
    }));
}

AppRequests::~AppRequests() {
    if (m_poll) m_loop.cancelTimer(m_poll);
}

void AppRequests::ask(std::function<void()> done) {
    if (!m_graph) return;
    m_graph("/me/apprequests/", nlohmann::json::object(), m_life.guard([this, done](nlohmann::json answer) {
        // A null answer changes nothing and does not run done; before the first list, polling goes
        // on.
        if (answer.is_null()) return;
        answered(answer);
        if (done) done();
    }));
}

void AppRequests::answered(const nlohmann::json& answer) {
    const bool first = !m_list;
    auto data = answer.is_object() ? answer.find("data") : answer.end();
    // An answer without a data array still counts as one, with an empty list.
    m_list = data != answer.end() && data->is_array() ? *data : nlohmann::json::array();
    if (!first) return;
    if (m_poll) m_loop.cancelTimer(m_poll);
    m_poll = 0;
    // Runs last, so the callback already finds the list in place and the timer stopped.
    if (auto fn = std::move(m_constructed)) fn();
}

void AppRequests::callAppRequestsBackGround(std::function<void()> done) { ask(std::move(done)); }

nlohmann::json::iterator AppRequests::firstOfType(const std::string& type) {
    // Dereferences m_list, so callers check for it first. The type may stand anywhere in the data
    // string.
    for (auto it = m_list->begin(); it != m_list->end(); ++it) {
        if (!it->is_object()) continue;
        auto data = it->find("data");
        if (data != it->end() && data->is_string() && data->get<std::string>().find(type) != std::string::npos)
            return it;
    }
    return m_list->end();
}

std::optional<nlohmann::json> AppRequests::takeFirstRequestByType(const std::string& type) {
    if (!m_list) return std::nullopt;
    const auto it = firstOfType(type);
    if (it == m_list->end()) return std::nullopt;
    // Copied before the erase, which invalidates the iterator.
    nlohmann::json request = *it;
    m_list->erase(it);
    return request;
}

std::optional<nlohmann::json> AppRequests::getFirstRequestByType(const std::string& type, bool remove) {
    if (!m_list) return std::nullopt;
    if (!remove) {
        const auto it = firstOfType(type);
        return it == m_list->end() ? std::nullopt : std::optional<nlohmann::json>(*it);
    }
    auto request = takeFirstRequestByType(type);
    if (request && request->contains("id") && (*request)["id"].is_string())
        deleteAppRequest((*request)["id"].get<std::string>());
    return request;
}

void AppRequests::deleteAppRequest(const std::string& id, std::function<void()> done) {
    // An empty id would leave only "/" as the path, so nothing is sent and done does not run.
    if (!m_graph || id.empty()) return;
    m_graph("/" + fw::StringUtil::urlEncode(id), {{"method", "DELETE"}}, m_life.guard([done](nlohmann::json) {
        if (done) done();
    }));
}

} // namespace svc
