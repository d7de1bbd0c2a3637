#pragma once
// The error object that failure callbacks receive.
#include <functional>
#include <string>

namespace gs {

enum class ErrorCode {
    InvalidRequest,
    InvalidAuth,
    UnknownGame,
    NotConnected,
    AccessDenied,
    ObjectNotFound,
    ObjectAlreadyExists,
    StaleVersion,
    NotEnoughCoins,
    UnknownItem,
    UnknownRoomType,
    UnknownRoom,
    RoomAlreadyExists,
    RoomJoinRefused,
    GeneralError,
};

struct Error {
    ErrorCode code = ErrorCode::GeneralError;
    std::string message;
};

const char* errorCodeName(ErrorCode code);
// Unknown names read as GeneralError.
ErrorCode errorCodeFromName(const std::string& name);

using ErrorCallback = std::function<void(const Error&)>;

} // namespace gs
