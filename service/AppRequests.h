#pragma once
// The player's pending app requests on the social network, one list for the
// whole client, held by the login from the social connection on: asked at
// construction and every 16 s until the first answer, then refreshed in the
// background. Callers take the first request of a type
// out of the list, deleted on the network at once, or (the inbox) left for
// the caller to delete once it has kept what the request brought.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "runtime/core/Lifetime.h"
#include "runtime/core/Loop.h"
#include "service/GetFriendsFB.h"

namespace svc {

class AppRequests {
public:
    static constexpr const char* SEND_INVITE = "invite";
    static constexpr const char* SEND_POWER_UP = "sendPowerUp";
    static constexpr const char* SEND_NUDGE = "nudge";
    static constexpr const char* SEND_GIFT = "gift";
    static constexpr const char* HELP_REQUEST = "help";
    static constexpr double POLL_MS = 16000;

    // graph: GET of a path with parameters; a delete is the parameter
    // "method" = "DELETE" on "/<request id>". Answers come only on success.
    AppRequests(rt::Loop& loop, GraphRequest graph, std::function<void()> constructed = {});
    ~AppRequests();
    AppRequests(const AppRequests&) = delete;
    AppRequests& operator=(const AppRequests&) = delete;

    // An answer fetched elsewhere (the message timer's): a non-null one
    // replaces the list as an answer of this list's own would.
    void adopt(const nlohmann::json& answer) {
        if (!answer.is_null()) answered(answer);
    }
    // Asks the list once; done runs after a non-null answer replaced it.
    void callAppRequestsBackGround(std::function<void()> done = {});
    // The first request whose data string holds the type word; none when no
    // request matches or no answer came yet. With remove it is taken out of
    // the list and deleted on the network; without, it stays listed.
    std::optional<nlohmann::json> getFirstRequestByType(const std::string& type, bool remove = true);
    // The same request taken out of the list but not deleted: the caller
    // deletes it once it has kept what the request brought.
    std::optional<nlohmann::json> takeFirstRequestByType(const std::string& type);
    // Deletes a request; done runs once the network confirmed it.
    void deleteAppRequest(const std::string& id, std::function<void()> done = {});
    bool present() const { return m_list.has_value(); }
    std::size_t size() const { return m_list ? m_list->size() : 0; }
    // The requests listed now (an empty list before the first answer).
    nlohmann::json pending() const { return m_list.value_or(nlohmann::json::array()); }

private:
    // The first matching request of the list; end when none.
    nlohmann::json::iterator firstOfType(const std::string& type);
    void ask(std::function<void()> done);
    void answered(const nlohmann::json& answer);

    rt::Loop& m_loop;
    GraphRequest m_graph;
    std::function<void()> m_constructed;
    std::optional<nlohmann::json> m_list;
    rt::TimerId m_poll = 0;
    rt::Lifetime m_life;
};

} // namespace svc
