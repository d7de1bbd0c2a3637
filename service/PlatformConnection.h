#pragma once
// The platform's way into the game service after a device's social login:
// the token connection of the service connector, handing the client handle
// over as the platform's opaque client value.
#include "platform/PlatformServices.h"
#include "standins/gameservice/client/GameClient.h"

namespace svc {

inline auto tokenConnection(gs::ServiceConnector& connector) {
    return [&connector](const std::string& gameId, const std::string& accessToken, const std::string&,
                        std::function<void(std::any client)> success, std::function<void(std::string error)> failure) {
        connector.setUseSecureApiRequests(true);
        connector.authenticate(
            gameId, accessToken,
            [success](gs::ClientPtr client, std::string) {
                if (success) success(std::any(std::move(client)));
            },
            [failure](const gs::Error& e) {
                if (failure) failure(e.message);
            });
    };
}

} // namespace svc
