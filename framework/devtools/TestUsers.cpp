/*
 * Sends create, list and delete requests for test accounts through a graph object and reports to a
 * trace window or the debug output. All operations share one process-wide record, which setup()
 * fills and shutdown() empties, so setup() has to come first. Each operation passes ready() before
 * it touches the graph or the host. Replies are handled in callbacks, which either own their
 * window or look the shared record up again.
 */
#include "framework/devtools/TestUsers.h"

#include <cstdlib>

#include "framework/dev/BuildFlags.h"
#include "framework/util/Utils.h"
#include "runtime/core/DebugOut.h"

namespace fw {

namespace {

struct ToolState {
    GraphApi* graph = nullptr;
    rt::DisplayObjectContainer* host = nullptr;
    TestUserSettings settings;
    std::shared_ptr<TraceWindow> lastWindow;
};

// The record is built on first use, so it does not depend on the initialisation order of other
// statics.
ToolState& state() {
    static ToolState s;
    return s;
}

// An unset variable becomes empty text, which ready() reports as a missing setting; a std::string
// must not be built from a null pointer.
std::string envOr(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

// Strings are returned bare, while other values are dumped as JSON, so an id sent as the number 42
// still gives "42". A missing key gives empty text.
std::string field(const nlohmann::json& record, const char* key) {
    auto it = record.find(key);
    if (it == record.end()) return {};
    return it->is_string() ? it->get<std::string>() : it->dump();
}

} // namespace

TestUserSettings TestUserSettings::fromEnvironment() {
    return {envOr("BINGO_SOCIAL_APP_ID"), envOr("BINGO_SOCIAL_APP_TOKEN")};
}

void TestUsers::setup(GraphApi& graph, rt::DisplayObjectContainer& host, TestUserSettings settings) {
    auto& s = state();
    s.graph = &graph;
    s.host = &host;
    // The environment fills only the fields left empty, so a given id can be combined with a token
    // from the environment.
    if (settings.appId.empty() || settings.appAccessToken.empty()) {
        TestUserSettings env = TestUserSettings::fromEnvironment();
        if (settings.appId.empty()) settings.appId = env.appId;
        if (settings.appAccessToken.empty()) settings.appAccessToken = env.appAccessToken;
    }
    s.settings = std::move(settings);
}

// Resetting the record also drops its window reference and nulls the graph pointer, which the
// delete callback checks.
void TestUsers::shutdown() { state() = ToolState{}; }

std::shared_ptr<TraceWindow> TestUsers::lastWindow() { return state().lastWindow; }

// Logs the first condition that fails, under the operation's name. After true, callers may
// dereference graph and host without further checks.
bool TestUsers::ready(const char* operation) {
    auto& s = state();
    if (!BuildFlags::current().isDev) {
        rt::debugOut(std::string("TestUsers.") + operation + ": developer builds only");
        return false;
    }
    if (!s.graph || !s.host) {
        rt::debugOut(std::string("TestUsers.") + operation + ": not set up");
        return false;
    }
    if (s.settings.appId.empty() || s.settings.appAccessToken.empty()) {
        rt::debugOut(std::string("TestUsers.") + operation +
                     ": no application id or token (set BINGO_SOCIAL_APP_ID and BINGO_SOCIAL_APP_TOKEN)");
        return false;
    }
    return true;
}

std::string TestUsers::usersPath() { return "/" + state().settings.appId + "/accounts/test-users"; }

std::string TestUsers::userLine(const nlohmann::json& user) {
    return "id: " + field(user, "id") + " - login_url: " + field(user, "login_url");
}

void TestUsers::makeUsers(int amount) {
    if (!ready("makeUsers")) return;
    auto& s = state();
    auto window = std::make_shared<TraceWindow>(*s.host, "Make " + std::to_string(amount) + " Test Users");
    // The reply callbacks hold their own shared pointer, so this window keeps receiving text after
    // a later make or list replaces lastWindow.
    s.lastWindow = window;
    nlohmann::json params = {{"installed", true},
                             {"permissions", kPermissions},
                             {"method", "post"},
                             {"locale", "en_US"},
                             {"access_token", s.settings.appAccessToken}};
    // One request creates one user. An amount of zero or less opens the window and sends nothing.
    for (int i = 0; i < amount; ++i) {
        s.graph->call(usersPath(), [window](const nlohmann::json& reply) {
            // Only a reply with an id is taken as a created user; anything else, such as an error
            // object, is dumped whole.
            if (reply.is_object() && reply.contains("id")) window->appendNewLineText(userLine(reply));
            else window->appendNewLineText(Utils::deepTraceStr(reply));
        }, params);
    }
}

void TestUsers::listUsers() {
    if (!ready("listUsers")) return;
    auto& s = state();
    auto window = std::make_shared<TraceWindow>(*s.host, "List Test Users");
    s.lastWindow = window;
    nlohmann::json params = {{"limit", kListLimit}, {"access_token", s.settings.appAccessToken}};
    s.graph->call(usersPath(), [window](const nlohmann::json& reply) {
        rt::debugOut(Utils::deepTraceStr(reply));
        // The shape is checked first because indexing a const json object with an absent key is
        // undefined.
        if (!reply.is_object() || !reply.contains("data") || !reply["data"].is_array()) {
            window->appendNewLineText(Utils::deepTraceStr(reply));
            return;
        }
        const auto& users = reply["data"];
        for (const auto& user : users) window->appendNewLineText(userLine(user));
        window->appendNewLineText("--> " + std::to_string(users.size()) + " test users.");
    }, params);
}

void TestUsers::deleteAllUsers() {
    if (!ready("deleteAllUsers")) return;
    auto& s = state();
    nlohmann::json params = {{"limit", kListLimit}, {"access_token", s.settings.appAccessToken}};
    s.graph->call(usersPath(), [](const nlohmann::json& reply) {
        // The record is read again here, not captured, so a shutdown() before the reply leaves a
        // null graph and no delete is sent.
        auto& st = state();
        if (!st.graph || !reply.is_object() || !reply.contains("data") || !reply["data"].is_array()) {
            rt::debugOut(Utils::deepTraceStr(reply));
            return;
        }
        nlohmann::json del = {{"method", "delete"}, {"access_token", st.settings.appAccessToken}};
        for (const auto& user : reply["data"]) st.graph->call("/" + field(user, "id"), [](const nlohmann::json&) {}, del);
    }, params);
}

} // namespace fw
