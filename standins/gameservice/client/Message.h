/*
 * Holds a type name and a row of fields, each tagged with one of six C++ types. Writers append in
 * order and can chain calls; readers ask by position and exact type. No conversion happens on
 * reading, so the order and types of the fields are the contract between whoever builds a message
 * and whoever reads it.
 */
#pragma once
// A room message: a type and ordered, typed fields.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace gs {

using MessageField =
    std::variant<std::int32_t, std::uint32_t, bool, std::string, double, std::vector<std::uint8_t>>;

class Message {
public:
    Message() = default;
    explicit Message(std::string type) : m_type(std::move(type)) {}
    Message(std::string type, std::vector<MessageField> fields)
        : m_type(std::move(type)), m_fields(std::move(fields)) {}

    const std::string& type() const { return m_type; }
    std::size_t size() const { return m_fields.size(); }
    const std::vector<MessageField>& fields() const { return m_fields; }

    Message& add(MessageField field) {
        m_fields.push_back(std::move(field));
        return *this;
    }
    Message& addInt(std::int32_t v) { return emplace<std::int32_t>(v); }
    Message& addUInt(std::uint32_t v) { return emplace<std::uint32_t>(v); }
    Message& addBool(bool v) { return emplace<bool>(v); }
    Message& addString(std::string v) { return emplace<std::string>(std::move(v)); }

    // Typed readers: nullopt when the index is out of range or the field has
    // another type, so a handler can reject a malformed message.
    std::optional<std::int32_t> intAt(std::size_t i) const { return at<std::int32_t>(i); }
    std::optional<std::uint32_t> uintAt(std::size_t i) const { return at<std::uint32_t>(i); }
    std::optional<bool> boolAt(std::size_t i) const { return at<bool>(i); }
    std::optional<std::string> stringAt(std::size_t i) const { return at<std::string>(i); }
    // Matches a double field only; an int32 field gives nullopt here.
    std::optional<double> numberAt(std::size_t i) const { return at<double>(i); }

    // Compares the type and then the fields in order, each with its alternative: an int32 5 and a
    // uint32 5 are unequal.
    bool operator==(const Message&) const = default;

private:
    // T is named by the caller and built in place, so the argument's own type cannot make the
    // variant pick another alternative.
    template <class T, class V>
    Message& emplace(V&& v) {
        m_fields.emplace_back(std::in_place_type<T>, std::forward<V>(v));
        return *this;
    }
    template <class T>
    std::optional<T> at(std::size_t i) const {
        if (i >= m_fields.size()) return std::nullopt;
        if (auto p = std::get_if<T>(&m_fields[i])) return *p;
        return std::nullopt;
    }
    std::string m_type;
    std::vector<MessageField> m_fields;
};

} // namespace gs
