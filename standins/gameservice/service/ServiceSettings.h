#pragma once
// What the service is configured with. Secrets come from settings, never
// from code; an empty secret switches its feature off.
#include <cstdint>
#include <functional>
#include <string>

#include "standins/gameservice/service/bingo/BingoSettings.h"

namespace gs {

struct ServiceSettings {
    std::string gameId;                    // empty: any game id is accepted
    std::string databasePath = ":memory:"; // one SQLite file, or in memory
    std::string siteLoginSecret;           // key of the site accounts' login proofs
    std::string halvexSecret;              // key of the incentive-ad handshake signature
    std::string halvexPlaceGuid;
    std::string roomsDocumentPath;         // the rooms XML whose open rooms are switched on
    std::string giftNotifications;         // records text answered to "getPushNotificationsInfo"
    std::string contentBase;               // prefix of content addresses, e.g. "file:///data"
    std::function<std::int64_t()> nowMs;   // wall clock; the system clock when empty
    BingoSettings bingo;                   // the bingo rooms
};

} // namespace gs
