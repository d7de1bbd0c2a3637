/*
 * Turns property trees and message fields into two-element JSON arrays of tag and payload, and
 * back. Encoding recurses through toWire and objectToWire, while decoding recurses through
 * fromWire and objectFrom, which pass a depth along to bound nesting. Message fields are a flat
 * list with their own pair of functions and narrower integer ranges. The member helpers at the end
 * read plain, untagged JSON objects. Nothing here keeps state, and malformed input met while
 * decoding ends in a WireError.
 */
#include "standins/gameservice/client/WireFormat.h"

namespace gs {

using nlohmann::json;

namespace {

// Counts the containers around a value: through valueFromWire a value inside 32 nested arrays
// still decodes, and one inside 33 is refused. The bound keeps the decoder's recursion from
// exhausting the stack.
constexpr int kMaxDepth = 32;

// A signed payload; an unsigned one past the signed range is not one (it
// would wrap into another number).
bool isSigned(const json& p) {
    // The JSON parser stores a non-negative integer as unsigned, so a parsed 5 must pass here
    // although its node is not signed. 9223372036854775808, one past INT64_MAX, does not pass.
    return p.is_number_integer() && (!p.is_number_unsigned() || p.get<std::uint64_t>() <= INT64_MAX);
}

// The switch has no default, so a kind without a case falls out of it and reaches the throw at the
// end. A tag added here needs a matching branch in fromWire.
json toWire(const Value& v) {
    switch (v.kind()) {
    case Value::Kind::Text: return json::array({"s", *v.text()});
    case Value::Kind::Int: return json::array({"i", *v.asInt()});
    case Value::Kind::UInt: return json::array({"u", v.uintValue()});
    case Value::Kind::Number: return json::array({"n", *v.asNumber()});
    case Value::Kind::Bool: return json::array({"b", *v.asBool()});
    case Value::Kind::Date: return json::array({"t", v.date()->ms});
    // The payload is a binary node, which encodings such as CBOR or MessagePack preserve. JSON
    // text has no such type, and fromWire accepts only a binary node for this tag.
    case Value::Kind::Bytes: return json::array({"y", json::binary(*v.bytes())});
    case Value::Kind::Object: return json::array({"o", objectToWire(*v.object())});
    case Value::Kind::Array: {
        json items = json::array();
        for (const Value& item : *v.array()) items.push_back(toWire(item));
        return json::array({"a", std::move(items)});
    }
    }
    throw WireError("a value of a kind that has no encoding");
}

// Declared ahead because fromWire and objectFrom call each other.
DbObject objectFrom(const json& wire, int depth);

// Each branch tests tag and payload kind together, so a known tag with the wrong payload, such as
// ["b", 1], runs on to the final throw just as an unknown tag does.
Value fromWire(const json& w, int depth) {
    if (depth > kMaxDepth) throw WireError("value nested too deeply");
    // The shape is checked before w[0] and w[1] are read; indexing a const JSON array past its end
    // is undefined.
    if (!w.is_array() || w.size() != 2 || !w[0].is_string()) throw WireError("malformed value");
    const std::string tag = w[0].get<std::string>();
    const json& p = w[1];
    if (tag == "s" && p.is_string()) return Value(p.get<std::string>());
    if (tag == "i" && isSigned(p)) return Value(p.get<std::int64_t>());
    // Taken first so the full unsigned range survives, including values above INT64_MAX that
    // isSigned refuses.
    if (tag == "u" && p.is_number_unsigned()) return Value(p.get<std::uint64_t>());
    // Reached when the node is stored as signed, as one built in memory from a signed integer can
    // be. A negative payload fails here and is refused instead of wrapping.
    if (tag == "u" && isSigned(p) && p.get<std::int64_t>() >= 0)
        return Value(static_cast<std::uint64_t>(p.get<std::int64_t>()));
    // Integer payloads count as numbers too, so ["n", 5] decodes to 5.0.
    if (tag == "n" && p.is_number()) return Value(p.get<double>());
    if (tag == "b" && p.is_boolean()) return Value(p.get<bool>());
    if (tag == "t" && isSigned(p)) return Value(DateTime{p.get<std::int64_t>()});
    if (tag == "y" && p.is_binary()) return Value(Bytes(p.get_binary().begin(), p.get_binary().end()));
    // No payload check is needed here, since objectFrom refuses anything but a JSON object.
    if (tag == "o") return Value(objectFrom(p, depth + 1));
    if (tag == "a" && p.is_array()) {
        DbArray items;
        for (const json& item : p) items.push_back(fromWire(item, depth + 1));
        return Value(std::move(items));
    }
    throw WireError("malformed value of tag '" + tag + "'");
}

// The depth given is that of the members, not of the object. fromWire therefore passes depth + 1,
// while objectFromWire passes 0 and its outermost object goes uncounted.
DbObject objectFrom(const json& wire, int depth) {
    if (!wire.is_object()) throw WireError("malformed object");
    DbObject out;
    for (auto it = wire.begin(); it != wire.end(); ++it) out.set(it.key(), fromWire(it.value(), depth));
    return out;
}

} // namespace

json valueToWire(const Value& value) { return toWire(value); }
Value valueFromWire(const json& wire) { return fromWire(wire, 0); }

// Produces the bare JSON object without a tag; toWire adds the "o" when the object is itself a
// value. Only the member values are tagged, not their names.
json objectToWire(const DbObject& object) {
    json out = json::object();
    for (const auto& [name, value] : object.props()) out[name] = toWire(value);
    return out;
}

DbObject objectFromWire(const json& wire) { return objectFrom(wire, 0); }

json fieldsToWire(const std::vector<MessageField>& fields) {
    json out = json::array();
    for (const MessageField& f : fields) {
        // The branch is picked at compile time by exact type, so a bool cannot slip into an
        // integer tag. The last else takes whatever alternative is left, so a type added to
        // MessageField needs its own branch before it.
        std::visit(
            [&out](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, std::int32_t>) out.push_back(json::array({"i", v}));
                else if constexpr (std::is_same_v<T, std::uint32_t>) out.push_back(json::array({"u", v}));
                else if constexpr (std::is_same_v<T, bool>) out.push_back(json::array({"b", v}));
                else if constexpr (std::is_same_v<T, std::string>) out.push_back(json::array({"s", v}));
                else if constexpr (std::is_same_v<T, double>) out.push_back(json::array({"n", v}));
                else out.push_back(json::array({"y", json::binary(v)}));
            },
            f);
    }
    return out;
}

std::vector<MessageField> fieldsFromWire(const json& wire) {
    if (!wire.is_array()) throw WireError("malformed message fields");
    std::vector<MessageField> out;
    for (const json& w : wire) {
        if (!w.is_array() || w.size() != 2 || !w[0].is_string()) throw WireError("malformed message field");
        const std::string tag = w[0].get<std::string>();
        const json& p = w[1];
        // The range is tested on the 64-bit value before narrowing: 2147483647 is kept, while
        // 2147483648 under "i" is refused rather than turned negative. The "u" branch does the
        // same from 0 to 4294967295.
        if (tag == "i" && isSigned(p) && p.get<std::int64_t>() >= INT32_MIN &&
            p.get<std::int64_t>() <= INT32_MAX)
            out.emplace_back(static_cast<std::int32_t>(p.get<std::int64_t>()));
        else if (tag == "u" && isSigned(p) && p.get<std::int64_t>() >= 0 &&
                 p.get<std::int64_t>() <= static_cast<std::int64_t>(UINT32_MAX))
            out.emplace_back(static_cast<std::uint32_t>(p.get<std::int64_t>()));
        else if (tag == "b" && p.is_boolean()) out.emplace_back(p.get<bool>());
        else if (tag == "s" && p.is_string()) out.emplace_back(p.get<std::string>());
        else if (tag == "n" && p.is_number()) out.emplace_back(p.get<double>());
        else if (tag == "y" && p.is_binary())
            out.emplace_back(std::vector<std::uint8_t>(p.get_binary().begin(), p.get_binary().end()));
        else throw WireError("malformed message field of tag '" + tag + "'");
    }
    return out;
}

// Returns a reference into j, so j must outlive its use. The check before at() makes a missing
// name a WireError instead of the library's own exception. A member present with a null value is
// returned, and the typed helpers then refuse it.
const json& member(const json& j, const char* name) {
    if (!j.is_object() || !j.contains(name)) throw WireError(std::string("missing '") + name + "'");
    return j.at(name);
}

std::string textMember(const json& j, const char* name) {
    const json& m = member(j, name);
    if (!m.is_string()) throw WireError(std::string("'") + name + "' is not text");
    return m.get<std::string>();
}

std::int64_t intMember(const json& j, const char* name) {
    const json& m = member(j, name);
    // An unsigned value above INT64_MAX is refused too, as is a fraction or 5.0.
    if (!isSigned(m)) throw WireError(std::string("'") + name + "' is not an integer");
    return m.get<std::int64_t>();
}

bool boolMember(const json& j, const char* name) {
    const json& m = member(j, name);
    if (!m.is_boolean()) throw WireError(std::string("'") + name + "' is not a boolean");
    return m.get<bool>();
}

// One entry of another kind refuses the whole list; an empty list is valid and gives an empty
// vector.
std::vector<std::string> textListMember(const json& j, const char* name) {
    const json& m = member(j, name);
    if (!m.is_array()) throw WireError(std::string("'") + name + "' is not a list");
    std::vector<std::string> out;
    for (const json& item : m) {
        if (!item.is_string()) throw WireError(std::string("'") + name + "' holds a non-text entry");
        out.push_back(item.get<std::string>());
    }
    return out;
}

std::map<std::string, std::string> textMapMember(const json& j, const char* name) {
    const json& m = member(j, name);
    if (!m.is_object()) throw WireError(std::string("'") + name + "' is not a map");
    std::map<std::string, std::string> out;
    for (auto it = m.begin(); it != m.end(); ++it) {
        if (!it.value().is_string()) throw WireError(std::string("'") + name + "' holds a non-text entry");
        out[it.key()] = it.value().get<std::string>();
    }
    return out;
}

} // namespace gs
