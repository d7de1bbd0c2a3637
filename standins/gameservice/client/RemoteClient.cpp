#include "standins/gameservice/client/RemoteClient.h"

#include "runtime/store/ConfinedPath.h"
#include "standins/gameservice/client/ReplyReading.h"

namespace gs {

using nlohmann::json;

namespace {

// The client names content under its flavour's root ("/bingo/...", and the
// developer and QA roots); this service keeps one copy of every file at the
// folder's root for all flavours. Versioned content
// ("config/<platform>/<version>/content/...") is the same one copy under
// "content/"; everything else under "config/" (the bootstrap documents) is
// kept per platform and version.
std::string folderPath(const std::string& path) {
    std::string p = path;
    for (const char* root : {"/bingo/", "/bingodev/", "/bingoQA/", "/bingoqa/"})
        if (p.rfind(root, 0) == 0) {
            p = p.substr(std::string(root).size());
            break;
        }
    if (p.rfind("config/", 0) == 0) {
        auto platformEnd = p.find('/', 7);
        auto versionEnd = platformEnd == std::string::npos ? platformEnd : p.find('/', platformEnd + 1);
        if (versionEnd != std::string::npos && p.compare(versionEnd + 1, 8, "content/") == 0)
            p = p.substr(versionEnd + 1);
    }
    return p;
}

} // namespace

std::string RemoteGameFS::getUrl(const std::string& path) const {
    // The file:// transport decodes escapes, so the rule is applied to
    // the decoded path: "%2e%2e" is refused like "..".
    std::string inside = folderPath(path);
    if (!rt::confined::addressPathError(inside).empty()) return "";
    return m_base + "/" + inside;
}

void RemoteErrorLog::writeError(const std::string& error, const std::string& details, const std::string& stacktrace,
                                TextMap extraData) {
    m_session->notify(
        {{"op", "error.write"}, {"error", error}, {"details", details}, {"stacktrace", stacktrace}, {"extra", extraData}});
}

RemoteClient::RemoteClient(std::shared_ptr<ClientSession> session, std::string userId, std::string issuedSecret,
                           std::string contentBase)
    : m_session(session), m_userId(std::move(userId)), m_issuedSecret(std::move(issuedSecret)), m_objectDatabase(session),
      m_vault(session), m_multiplayer(session), m_gameFS(std::move(contentBase)), m_errorLog(session) {}

RemoteClient::~RemoteClient() = default;

void RemoteConnector::open(json req, std::function<void(ClientPtr, const json&)> done, ErrorCallback failed) {
    if (useSecureApiRequests()) req["secure"] = true;
    auto session = std::make_shared<ClientSession>(m_factory(), m_loop);
    session->start();
    std::weak_ptr<ClientSession> weak = session;
    // The session keeps itself alive through this reply until the client
    // handle takes it over.
    session->request(
        std::move(req),
        reading([session, done](const json& reply) {
            auto client = std::make_shared<RemoteClient>(session, textMember(reply, "userId"),
                                                         reply.value("issuedAuth", std::string()),
                                                         textMember(reply, "contentBase"));
            if (done) done(client, reply);
        }, failed),
        [weak, failed](const Error& e) {
            if (auto s = weak.lock()) s->close();
            if (failed) failed(e);
        });
}

void RemoteConnector::connectUnowned(const std::string& gameId, const std::string& connectionId,
                                     const std::string& userId, const std::string& auth, ClientCallback done,
                                     ErrorCallback failed) {
    open({{"op", "connect"}, {"gameId", gameId}, {"connectionId", connectionId}, {"userId", userId}, {"auth", auth}},
         [done](ClientPtr client, const json&) {
             if (done) done(std::move(client));
         },
         std::move(failed));
}

void RemoteConnector::authenticateUnowned(const std::string& gameId, const std::string& accessToken,
                                          SocialClientCallback done, ErrorCallback failed) {
    open({{"op", "authenticate"}, {"gameId", gameId}, {"token", accessToken}},
         [done](ClientPtr client, const json& reply) {
             // A malformed reply throws out of here into the reply reader.
             std::string social = textMember(reply, "socialUserId");
             if (done) done(std::move(client), std::move(social));
         },
         std::move(failed));
}

std::string RemoteConnector::contentUrl(const std::string&, const std::string& path) const {
    if (m_contentBase.empty()) return "";
    return RemoteGameFS(m_contentBase).getUrl(path);
}

} // namespace gs
