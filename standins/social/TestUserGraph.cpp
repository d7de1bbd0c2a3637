/*
 * Serves graph calls in process: the reply is worked out at once against the shared network, then
 * handed over through the program loop. Access is checked before the path is looked at, and the
 * path and method then choose between create, list and delete. Refusals travel the same way as
 * results, as a record with an "error" message.
 */
#include "standins/social/TestUserGraph.h"

#include <algorithm>

#include "runtime/core/Loop.h"

namespace standin {

namespace {

nlohmann::json error(const std::string& message) { return {{"error", {{"message", message}}}}; }

// A missing key and a value that is not a string both read as empty, so callers need no separate
// check.
std::string text(const nlohmann::json& params, const char* key) {
    const auto it = params.find(key);
    return it != params.end() && it->is_string() ? it->get<std::string>() : std::string();
}

} // namespace

std::string TestUserGraph::loginUrl(const std::string& userId) {
    return "http://127.0.0.1/social/login?user=" + userId;
}

void TestUserGraph::call(const std::string& path, Reply done, const nlohmann::json& params) {
    // Answered before done is looked at, so a create or delete takes effect even when nobody wants
    // the reply.
    nlohmann::json reply = answer(path, params.is_object() ? params : nlohmann::json::object());
    if (!done) return;
    if (auto* loop = rt::Loop::current())
        loop->post([done = std::move(done), reply = std::move(reply)] { done(reply); });
    else
        done(reply);
}

nlohmann::json TestUserGraph::answer(const std::string& path, const nlohmann::json& params) {
    // Without the empty check, an unset application token would match a call that carries none,
    // since text() gives "" for it.
    if (m_appAccessToken.empty() || text(params, "access_token") != m_appAccessToken)
        return error("Invalid application access token");
    const std::string method = text(params, "method");
    // On this path any method but "post" lists, "delete" included.
    if (path == "/" + m_appId + "/accounts/test-users") {
        if (method == "post") {
            const bool installed = params.value("installed", false);
            const auto user = m_network.createTestUser("Test User " + std::to_string(++m_created), installed);
            return {{"id", user.id}, {"login_url", loginUrl(user.id)}};
        }
        std::size_t limit = 1000;
        // A limit of -5 becomes 0 and 9000 becomes 5000; a limit sent as text is ignored and
        // leaves 1000.
        if (const auto it = params.find("limit"); it != params.end() && it->is_number_integer())
            limit = static_cast<std::size_t>(std::clamp<std::int64_t>(it->get<std::int64_t>(), 0, 5000));
        nlohmann::json data = nlohmann::json::array();
        for (const auto& user : m_network.testUsers(limit))
            data.push_back({{"id", user.id}, {"login_url", loginUrl(user.id)}});
        return {{"data", data}};
    }
    if (method == "delete" && path.size() > 1 && path[0] == '/') {
        const std::string id = path.substr(1);
        const auto user = m_network.user(id);
        // Ordinary players are refused just like unknown ids, so this call can remove test users
        // only.
        if (!user || !user->testUser) return error("Unknown test user " + id);
        m_network.removeUser(id);
        return {{"success", true}};
    }
    return error("Unsupported graph call " + path);
}

} // namespace standin
