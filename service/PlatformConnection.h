#pragma once
// The platform's way into the game service after a device's social login:
// the token connection of the service connector, handing the client handle
// over to the platform.
#include "platform/PlatformServices.h"
#include <memory>

#include "runtime/core/Lifetime.h"
#include "standins/gameservice/client/GameClient.h"

namespace svc {

inline auto tokenConnection(gs::ServiceConnector& connector) {
    // The answers belong to this connection: once the platform drops it (with
    // the connector it points at), an answer still in flight is not delivered.
    auto owner = std::make_shared<rt::Lifetime>();
    return [&connector, owner](const std::string& gameId, const std::string& accessToken, const std::string&,
                               std::function<void(gs::ClientPtr client)> success,
                               std::function<void(std::string error)> failure) {
        connector.setUseSecureApiRequests(true);
        connector.authenticate(
            *owner, gameId, accessToken,
            [success](gs::ClientPtr client, std::string) {
                if (success) success(std::move(client));
            },
            [failure](const gs::Error& e) {
                if (failure) failure(e.message);
            });
    };
}

} // namespace svc
