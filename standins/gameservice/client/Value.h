#pragma once
// Typed property trees of the object database: a property is text, a signed
// or unsigned integer, a number, a boolean, a date/time, a byte array, a
// nested object or an array. Values copy deeply.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace gs {

class Value;

// Milliseconds since the Unix epoch, UTC.
struct DateTime {
    std::int64_t ms = 0;
    bool operator==(const DateTime&) const = default;
};

using Bytes = std::vector<std::uint8_t>;

class DbObject {
public:
    bool has(const std::string& name) const;
    const Value* find(const std::string& name) const;
    Value* find(const std::string& name);
    // find() returns nullptr for a missing property.
    void set(const std::string& name, Value value);
    bool remove(const std::string& name);
    std::vector<std::string> names() const;
    std::size_t size() const { return m_props.size(); }

    // Convenience readers with defaults for absent or differently typed values.
    std::string getString(const std::string& name, const std::string& fallback = "") const;
    std::int64_t getInt(const std::string& name, std::int64_t fallback = 0) const;
    double getNumber(const std::string& name, double fallback = 0) const;
    bool getBool(const std::string& name, bool fallback = false) const;
    const DbObject* getObject(const std::string& name) const;
    DbObject* getObject(const std::string& name);

    const std::map<std::string, Value>& props() const { return m_props; }
    bool operator==(const DbObject& other) const;

private:
    std::map<std::string, Value> m_props;
};

using DbArray = std::vector<Value>;

class Value {
public:
    enum class Kind { Text, Int, UInt, Number, Bool, Date, Bytes, Object, Array };

    Value() : m_data(std::string()) {}
    Value(std::string v) : m_data(std::move(v)) {}
    Value(const char* v) : m_data(std::string(v)) {}
    Value(std::int64_t v) : m_data(v) {}
    Value(int v) : m_data(static_cast<std::int64_t>(v)) {}
    Value(std::uint64_t v) : m_data(v) {}
    Value(double v) : m_data(v) {}
    Value(bool v) : m_data(v) {}
    Value(DateTime v) : m_data(v) {}
    Value(Bytes v) : m_data(std::move(v)) {}
    Value(DbObject v) : m_data(std::make_unique<DbObject>(std::move(v))) {}
    Value(DbArray v) : m_data(std::make_unique<DbArray>(std::move(v))) {}

    Value(const Value& other);
    Value& operator=(const Value& other);
    Value(Value&&) noexcept = default;
    Value& operator=(Value&&) noexcept = default;
    ~Value();

    Kind kind() const { return static_cast<Kind>(m_data.index()); }
    bool is(Kind k) const { return kind() == k; }

    const std::string* text() const { return std::get_if<std::string>(&m_data); }
    std::optional<std::int64_t> asInt() const;   // Int, or UInt that fits
    std::optional<double> asNumber() const;      // any numeric kind
    std::optional<bool> asBool() const;
    const DateTime* date() const { return std::get_if<DateTime>(&m_data); }
    const Bytes* bytes() const { return std::get_if<Bytes>(&m_data); }
    const DbObject* object() const;
    DbObject* object();
    const DbArray* array() const;
    DbArray* array();
    std::uint64_t uintValue() const { return std::get<std::uint64_t>(m_data); }

    bool operator==(const Value& other) const;

private:
    std::variant<std::string, std::int64_t, std::uint64_t, double, bool, DateTime, Bytes,
                 std::unique_ptr<DbObject>, std::unique_ptr<DbArray>>
        m_data;
};

} // namespace gs
