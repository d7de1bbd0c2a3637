/*
 * Answers a token-bearing GET of the order path with the fixed list as JSON, and anything else
 * with 404; the HTTP server's handler and direct callers share answer(), whose one changing state
 * is the atomic served count.
 */
#include "standins/adnetwork/AdOrderEndpoint.h"

#include <nlohmann/json.hpp>

namespace standin {

AdOrderEndpoint::AdOrderEndpoint(std::vector<std::string> order)
    : m_order(std::move(order)),
      m_http("ads order service", [this](const HttpRequest& request) -> std::optional<HttpReply> {
          return answer(request.method, request.target);
      }) {}

// The handler captures this, so the server must stop while the object is still whole.
AdOrderEndpoint::~AdOrderEndpoint() { m_http.stop(); }

HttpReply AdOrderEndpoint::answer(const std::string& method, const std::string& target) const {
    HttpReply notFound{404, "text/plain", "not found"};
    if (method != "GET") return notFound;
    const std::size_t query = target.find('?');
    // Without a "?" substr(0, npos) is the whole target, so the missing query needs its own test.
    if (target.substr(0, query) != ORDER_PATH || query == std::string::npos) return notFound;
    if (formValue(target.substr(query + 1), "token").empty()) return notFound;
    ++m_served;
    HttpReply reply;
    reply.body = nlohmann::json{{"response", {{"sdk_order", m_order}}}}.dump();
    return reply;
}

} // namespace standin
