#pragma once
// Value types that pass through the platform facade.
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "standins/gameservice/client/GameClient.h"

namespace bingo {

class ScreenObject;

// Named fields, as the callers build them (dialog parameters and results,
// tracking parameters, notification records).
using Record = nlohmann::json;

struct ScreenRect {
    int x = 0, y = 0, width = 0, height = 0;
};

using SwipeCallback = std::function<void(int offsetX, int offsetY)>;
using TouchCallback = std::function<void(bool isBegin)>;
using GestureCallback = std::variant<std::monostate, SwipeCallback, TouchCallback>;

inline constexpr const char* GESTURE_TYPE_SWIPE = "swipe";
inline constexpr const char* GESTURE_TYPE_TOUCH = "touch";

// The game service's client handle of a connection, the access token and the
// social-network user id.
using ConnectSuccess = std::function<void(gs::ClientPtr client, std::string accessToken, std::string userId)>;
// The service's error (none for the social network's own failures) and the
// reason: "cancel", "failed" or "".
using ConnectFailure = std::function<void(std::optional<std::string> error, std::string reason)>;

// Store events: 0 grant, 1 revoke, 2 failure, 3 cancel.
inline constexpr int PAYMENTS_GRANT = 0;
inline constexpr int PAYMENTS_REVOKE = 1;
inline constexpr int PAYMENTS_FAILURE = 2;
inline constexpr int PAYMENTS_CANCEL = 3;
using PaymentsAck = std::function<void(bool done)>;
// The transaction record comes along so that the goods can be credited only
// after the game service has verified its receipt.
using PaymentsCallback =
    std::function<void(int type, const std::string& productId, PaymentsAck ack, const Record& transaction)>;

using DialogCallback = std::function<void(const Record& result)>;

} // namespace bingo
