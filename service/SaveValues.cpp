/*
 * Converts value trees recursively in both directions: the toJson overloads call each other for
 * nested objects, and toDbValue and toDbObject do the same on the way back. No state is kept
 * between calls. A round trip keeps the content but not every type: a UInt that fits a signed
 * 64-bit integer returns as an Int, and bytes return as an array of numbers.
 */
#include "service/SaveValues.h"

namespace svc {

nlohmann::json jsonDate(std::int64_t ms) { return nlohmann::json{{kDateKey, ms}}; }

nlohmann::json toJson(const gs::DbObject& object) {
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [name, value] : object.props()) out[name] = toJson(value);
    return out;
}

nlohmann::json toJson(const gs::Value& value) {
    using K = gs::Value::Kind;
    switch (value.kind()) {
    case K::Text: return *value.text();
    case K::Int: return *value.asInt();
    case K::UInt: return value.uintValue();
    case K::Number: return *value.asNumber();
    case K::Bool: return *value.asBool();
    case K::Date: return jsonDate(value.date()->ms);
    case K::Bytes: {
        nlohmann::json list = nlohmann::json::array();
        for (std::uint8_t b : *value.bytes()) list.push_back(b);
        return list;
    }
    case K::Object: return toJson(*value.object());
    case K::Array: {
        nlohmann::json list = nlohmann::json::array();
        for (const gs::Value& v : *value.array()) list.push_back(toJson(v));
        return list;
    }
    }
    // A kind without a case above becomes JSON null, which toDbObject leaves out when it is a
    // property.
    return nullptr;
}

gs::Value toDbValue(const nlohmann::json& value) {
    switch (value.type()) {
    case nlohmann::json::value_t::string: return gs::Value(value.get<std::string>());
    case nlohmann::json::value_t::boolean: return gs::Value(value.get<bool>());
    case nlohmann::json::value_t::number_integer: return gs::Value(value.get<std::int64_t>());
    case nlohmann::json::value_t::number_unsigned: {
        auto u = value.get<std::uint64_t>();
        // The JSON parser types non-negative integers as unsigned, so a parsed 5 is stored as Int
        // 5. Only values from 9223372036854775808 up stay UInt.
        if (u <= static_cast<std::uint64_t>(INT64_MAX)) return gs::Value(static_cast<std::int64_t>(u));
        return gs::Value(u);
    }
    case nlohmann::json::value_t::number_float: return gs::Value(value.get<double>());
    case nlohmann::json::value_t::array: {
        gs::DbArray list;
        for (const auto& v : value) list.push_back(toDbValue(v));
        return gs::Value(std::move(list));
    }
    case nlohmann::json::value_t::object: {
        // An object with "$date" and a second key stays an object, and so does {"$date": 1.5},
        // since 1.5 is not an integer.
        if (value.size() == 1 && value.contains(kDateKey) && value[kDateKey].is_number_integer())
            return gs::Value(gs::DateTime{value[kDateKey].get<std::int64_t>()});
        return gs::Value(toDbObject(value));
    }
    default:
        // An absent value is stored as the empty text: the database has no null.
        return gs::Value(std::string());
    }
}

gs::DbObject toDbObject(const nlohmann::json& object) {
    gs::DbObject out;
    if (!object.is_object()) return out;
    for (const auto& [name, value] : object.items()) {
        // A null property is dropped, while a null inside an array goes through toDbValue and
        // keeps its position as an empty text.
        if (value.is_null()) continue;
        out.set(name, toDbValue(value));
    }
    return out;
}

} // namespace svc
