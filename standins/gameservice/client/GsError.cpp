/*
 * Translates error codes to and from their wire names through one shared table, so both directions
 * agree; whatever the table lacks becomes GeneralError.
 */
#include "standins/gameservice/client/GsError.h"

#include <array>
#include <utility>

namespace gs {

namespace {
// A new code needs a row here and a larger size. A size above the row count would leave null names
// for errorCodeFromName to compare with, while one below it does not compile.
constexpr std::array<std::pair<ErrorCode, const char*>, 15> kNames{{
    {ErrorCode::InvalidRequest, "InvalidRequest"},
    {ErrorCode::InvalidAuth, "InvalidAuth"},
    {ErrorCode::UnknownGame, "UnknownGame"},
    {ErrorCode::NotConnected, "NotConnected"},
    {ErrorCode::AccessDenied, "AccessDenied"},
    {ErrorCode::ObjectNotFound, "ObjectNotFound"},
    {ErrorCode::ObjectAlreadyExists, "ObjectAlreadyExists"},
    {ErrorCode::StaleVersion, "StaleVersion"},
    {ErrorCode::NotEnoughCoins, "NotEnoughCoins"},
    {ErrorCode::UnknownItem, "UnknownItem"},
    {ErrorCode::UnknownRoomType, "UnknownRoomType"},
    {ErrorCode::UnknownRoom, "UnknownRoom"},
    {ErrorCode::RoomAlreadyExists, "RoomAlreadyExists"},
    {ErrorCode::RoomJoinRefused, "RoomJoinRefused"},
    {ErrorCode::GeneralError, "GeneralError"},
}};
} // namespace

const char* errorCodeName(ErrorCode code) {
    for (const auto& [c, name] : kNames)
        if (c == code) return name;
    return "GeneralError";
}

ErrorCode errorCodeFromName(const std::string& name) {
    for (const auto& [c, n] : kNames)
        if (name == n) return c;
    return ErrorCode::GeneralError;
}

} // namespace gs
