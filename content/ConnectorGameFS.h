#pragma once
// The content store of one game id, known before any connection: on devices
// the bootstrap, the minimal room list and the room files are fetched before
// (or without) a connected client, so their addresses come from the service
// connector rather than from a client handle.
#include <string>

#include "standins/gameservice/client/GameClient.h"

namespace content {

class ConnectorGameFS : public gs::GameFS {
public:
    ConnectorGameFS(const gs::ServiceConnector& connector, std::string gameId)
        : m_connector(connector), m_gameId(std::move(gameId)) {}
    std::string getUrl(const std::string& path) const override { return m_connector.contentUrl(m_gameId, path); }

private:
    const gs::ServiceConnector& m_connector;
    std::string m_gameId;
};

} // namespace content
