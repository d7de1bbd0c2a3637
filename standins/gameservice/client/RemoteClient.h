/*
 * Gathers the services of one connected player behind a single handle. The connector builds a
 * transport and a session for each attempt, sends a connect or authenticate request, and makes the
 * client from the reply. The client hands that one session to its database, vault, rooms and error
 * log, while content addresses are worked out locally from a base string.
 */
#pragma once
// The client handle over one session with the service.
#include <memory>

#include "standins/gameservice/client/ClientSession.h"
#include "standins/gameservice/client/GameClient.h"
#include "standins/gameservice/client/RemoteObjectDatabase.h"
#include "standins/gameservice/client/RemoteMultiplayer.h"
#include "standins/gameservice/client/RemoteVault.h"

namespace gs {

// Content addresses: the service's content base followed by a path that
// stays inside the game's folder.
class RemoteGameFS : public GameFS {
public:
    explicit RemoteGameFS(std::string base) : m_base(std::move(base)) {}
    // Drops the flavour root and, for versioned content, the config prefix, so
    // /bingo/config/ios/12/content/a.png becomes the base plus /content/a.png. An address the path
    // rule rejects gives an empty string, which callers must be ready for.
    std::string getUrl(const std::string& path) const override;

private:
    std::string m_base;
};

class RemoteErrorLog : public ErrorLog {
public:
    explicit RemoteErrorLog(std::shared_ptr<ClientSession> session) : m_session(std::move(session)) {}
    void writeError(const std::string& error, const std::string& details, const std::string& stacktrace,
                    TextMap extraData) override;

private:
    std::shared_ptr<ClientSession> m_session;
};

class RemoteClient : public Client {
public:
    RemoteClient(std::shared_ptr<ClientSession> session, std::string userId, std::string issuedSecret,
                 std::string contentBase);
    ~RemoteClient() override;

    const std::string& connectUserId() const override { return m_userId; }
    const std::string& issuedAuthSecret() const override { return m_issuedSecret; }
    bool connected() const override { return m_session->isOpen(); }
    // This and the accessors below return references into the client, which end with it.
    ObjectDatabase& objectDatabase() override { return m_objectDatabase; }
    GoodsVault& vault() override { return m_vault; }
    Multiplayer& multiplayer() override { return m_multiplayer; }
    GameFS& gameFS() override { return m_gameFS; }
    ErrorLog& errorLog() override { return m_errorLog; }

private:
    std::shared_ptr<ClientSession> m_session;
    std::string m_userId;
    std::string m_issuedSecret;
    RemoteObjectDatabase m_objectDatabase;
    RemoteVault m_vault;
    RemoteMultiplayer m_multiplayer;
    RemoteGameFS m_gameFS;
    RemoteErrorLog m_errorLog;
};

// Makes one transport per connection attempt.
using TransportFactory = std::function<std::unique_ptr<Transport>()>;

class RemoteConnector : public ServiceConnector {
public:
    RemoteConnector(TransportFactory factory, rt::Loop& loop) : m_factory(std::move(factory)), m_loop(loop) {}

    std::string contentUrl(const std::string& gameId, const std::string& path) const override;
    // The content store's base address (the embedded service's content base,
    // or the standalone service's HTTP base); one folder serves every game id.
    void setContentBase(std::string base) { m_contentBase = std::move(base); }

protected:
    void connectUnowned(const std::string& gameId, const std::string& connectionId, const std::string& userId,
                        const std::string& auth, ClientCallback done, ErrorCallback failed) override;
    void authenticateUnowned(const std::string& gameId, const std::string& accessToken, SocialClientCallback done,
                             ErrorCallback failed) override;

private:
    // Starts the session before sending, and adds secure to the request when secure requests are
    // on. The pending reply holds the session until the client takes it; a failed request closes
    // the session before failed is called.
    void open(nlohmann::json req, std::function<void(ClientPtr, const nlohmann::json&)> done, ErrorCallback failed);
    TransportFactory m_factory;
    // Held by reference, so the loop must outlive the connector.
    rt::Loop& m_loop;
    // While this is empty, contentUrl answers with an empty string.
    std::string m_contentBase;
};

} // namespace gs
