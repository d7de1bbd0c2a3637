#include "standins/gameservice/client/RemoteClient.h"

#include "standins/gameservice/client/ReplyReading.h"

namespace gs {

using nlohmann::json;

namespace {

bool pathStaysInside(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos ||
        path.find('\0') != std::string::npos)
        return false;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        std::string part = path.substr(start, end - start);
        if (part == "..") return false;
        start = end + 1;
    }
    return true;
}

} // namespace

std::string RemoteGameFS::getUrl(const std::string& path) const {
    if (!pathStaysInside(path)) return "";
    return m_base + "/" + path;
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

} // namespace gs
