#pragma once
// The tagged JSON form of property trees and message fields, used on the wire
// and in the service's database. Every value is [tag, payload] so that kinds
// survive encodings that would merge them (an unsigned 5 and a signed 5).
// Decoding outside input throws WireError.
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "standins/gameservice/client/Message.h"
#include "standins/gameservice/client/Value.h"

namespace gs {

struct WireError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

nlohmann::json valueToWire(const Value& value);
Value valueFromWire(const nlohmann::json& wire);
nlohmann::json objectToWire(const DbObject& object);
DbObject objectFromWire(const nlohmann::json& wire);

nlohmann::json fieldsToWire(const std::vector<MessageField>& fields);
std::vector<MessageField> fieldsFromWire(const nlohmann::json& wire);

// Small helpers for reading requests and replies.
const nlohmann::json& member(const nlohmann::json& j, const char* name);
std::string textMember(const nlohmann::json& j, const char* name);
std::int64_t intMember(const nlohmann::json& j, const char* name);
bool boolMember(const nlohmann::json& j, const char* name);
std::vector<std::string> textListMember(const nlohmann::json& j, const char* name);
std::map<std::string, std::string> textMapMember(const nlohmann::json& j, const char* name);

} // namespace gs
