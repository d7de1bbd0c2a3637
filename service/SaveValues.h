#pragma once
// The one conversion between the save's JSON properties and the object
// database's typed values. JSON has no date, so a date travels as the object
// {"$date": milliseconds since the epoch, UTC}; that object turns back into a
// date on the way out, and nothing else does. Byte arrays, which the save
// never writes, read as lists of numbers.
#include <cstdint>

#include <nlohmann/json.hpp>

#include "standins/gameservice/client/Value.h"

namespace svc {

inline constexpr const char* kDateKey = "$date";

nlohmann::json toJson(const gs::Value& value);
nlohmann::json toJson(const gs::DbObject& object);
// A JSON value that is not an object gives an empty object.
gs::DbObject toDbObject(const nlohmann::json& object);
gs::Value toDbValue(const nlohmann::json& value);

// The JSON form of a date, for the attributes that hold one.
nlohmann::json jsonDate(std::int64_t ms);

} // namespace svc
