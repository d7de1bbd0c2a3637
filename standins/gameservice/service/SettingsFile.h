#pragma once
// Reading the service's settings from a JSON file, and where its database
// lives by default.
#include <string>

#include "standins/gameservice/service/ServiceSettings.h"

namespace gs {

// Keys: "gameId", "siteLoginSecret", "halvexSecret", "halvexPlaceGuid",
// "roomsDocument", "giftNotifications" (absent keys stay empty), and the
// connection limits "frameTimeoutMs", "maxFrameBytes", "maxQueuedReplyBytes",
// "errorLogEntriesPerMinute" (absent or out of range: the defaults). Throws
// std::runtime_error for a file that is missing or not a JSON object.
ServiceSettings loadServiceSettings(const std::string& path);

// "gameservice.sqlite" in the user's data folder ($XDG_DATA_HOME/bingo, or
// ~/.local/share/bingo), created when missing.
std::string defaultDatabasePath();

} // namespace gs
