/*
 * Implements the property trees: a DbObject maps names to Values, and a Value holds a scalar,
 * text, bytes, or an owned nested object or array. The typed getters of DbObject go through find()
 * and the Value accessors, which signal a wrong kind with nullptr or nullopt, so a missing and a
 * mistyped property both end in the fallback. Copying and comparing follow nested values down
 * instead of working on pointers.
 */
#include "standins/gameservice/client/Value.h"

namespace gs {

bool DbObject::has(const std::string& name) const { return m_props.count(name) != 0; }

const Value* DbObject::find(const std::string& name) const {
    auto it = m_props.find(name);
    return it == m_props.end() ? nullptr : &it->second;
}

// The pointer stays valid while other properties are added or removed, as map entries do not move;
// removing this property ends it.
Value* DbObject::find(const std::string& name) {
    auto it = m_props.find(name);
    return it == m_props.end() ? nullptr : &it->second;
}

void DbObject::set(const std::string& name, Value value) { m_props.insert_or_assign(name, std::move(value)); }

bool DbObject::remove(const std::string& name) { return m_props.erase(name) != 0; }

// Names come out in the map's sorted order, not in the order they were set.
std::vector<std::string> DbObject::names() const {
    std::vector<std::string> out;
    for (const auto& [name, value] : m_props) out.push_back(name);
    return out;
}

std::string DbObject::getString(const std::string& name, const std::string& fallback) const {
    const Value* v = find(name);
    return v && v->text() ? *v->text() : fallback;
}

std::int64_t DbObject::getInt(const std::string& name, std::int64_t fallback) const {
    const Value* v = find(name);
    if (!v) return fallback;
    // Integers are tried first because going through double would lose digits above 2^53. A Number
    // is cut toward zero: 3.7 gives 3 and -3.7 gives -3.
    if (auto i = v->asInt()) return *i;
    if (auto n = v->asNumber()) return static_cast<std::int64_t>(*n);
    return fallback;
}

double DbObject::getNumber(const std::string& name, double fallback) const {
    const Value* v = find(name);
    if (!v) return fallback;
    return v->asNumber().value_or(fallback);
}

bool DbObject::getBool(const std::string& name, bool fallback) const {
    const Value* v = find(name);
    // No conversion from numbers: an Int of 1 gives the fallback, not true.
    return v ? v->asBool().value_or(fallback) : fallback;
}

const DbObject* DbObject::getObject(const std::string& name) const {
    const Value* v = find(name);
    return v ? v->object() : nullptr;
}

DbObject* DbObject::getObject(const std::string& name) {
    Value* v = find(name);
    return v ? v->object() : nullptr;
}

bool DbObject::operator==(const DbObject& other) const { return m_props == other.m_props; }

// Starts as empty text so that the assignment below works on a valid value.
Value::Value(const Value& other) : m_data(std::string()) { *this = other; }

Value& Value::operator=(const Value& other) {
    if (this == &other) return *this;
    if (const DbObject* o = other.object()) {
        // The nested object is copied in full, which copies its own values through this same
        // operator; changes to the copy do not reach the source.
        m_data = std::make_unique<DbObject>(*o);
    } else if (const DbArray* a = other.array()) {
        m_data = std::make_unique<DbArray>(*a);
    } else {
        std::visit(
            [this](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                // The visitor is compiled for every alternative, and a unique_ptr cannot be
                // copied, so the assignment must be left out for those two types.
                if constexpr (!std::is_same_v<T, std::unique_ptr<DbObject>> &&
                              !std::is_same_v<T, std::unique_ptr<DbArray>>)
                    m_data = v;
            },
            other.m_data);
    }
    return *this;
}

Value::~Value() = default;

std::optional<std::int64_t> Value::asInt() const {
    if (auto p = std::get_if<std::int64_t>(&m_data)) return *p;
    // An unsigned value converts only up to INT64_MAX: 5 gives 5, while INT64_MAX + 1 gives
    // nullopt instead of wrapping to a negative number.
    if (auto p = std::get_if<std::uint64_t>(&m_data); p && *p <= static_cast<std::uint64_t>(INT64_MAX))
        return static_cast<std::int64_t>(*p);
    return std::nullopt;
}

// Accepts the three numeric kinds; integers beyond 2^53 may be rounded. Booleans and dates give
// nullopt.
std::optional<double> Value::asNumber() const {
    if (auto p = std::get_if<double>(&m_data)) return *p;
    if (auto p = std::get_if<std::int64_t>(&m_data)) return static_cast<double>(*p);
    if (auto p = std::get_if<std::uint64_t>(&m_data)) return static_cast<double>(*p);
    return std::nullopt;
}

std::optional<bool> Value::asBool() const {
    if (auto p = std::get_if<bool>(&m_data)) return *p;
    return std::nullopt;
}

const DbObject* Value::object() const {
    auto p = std::get_if<std::unique_ptr<DbObject>>(&m_data);
    return p ? p->get() : nullptr;
}
DbObject* Value::object() {
    auto p = std::get_if<std::unique_ptr<DbObject>>(&m_data);
    return p ? p->get() : nullptr;
}
const DbArray* Value::array() const {
    auto p = std::get_if<std::unique_ptr<DbArray>>(&m_data);
    return p ? p->get() : nullptr;
}
DbArray* Value::array() {
    auto p = std::get_if<std::unique_ptr<DbArray>>(&m_data);
    return p ? p->get() : nullptr;
}

// Kinds must match first, so an Int 1 and a UInt 1 differ. Objects and arrays are compared by
// content, since comparing the unique_ptrs would compare addresses and make equal copies differ.
bool Value::operator==(const Value& other) const {
    if (kind() != other.kind()) return false;
    if (const DbObject* o = object()) return *o == *other.object();
    if (const DbArray* a = array()) return *a == *other.array();
    return m_data == other.m_data;
}

} // namespace gs
