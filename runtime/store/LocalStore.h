#pragma once
// One named local store: a record of named values (text, numbers,
// booleans, lists, nested records). Callers read and edit the record in
// place through data(); it reaches the disk when the store (or the whole
// LocalStores) is flushed.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace rt {

class LocalStores;

class LocalStore {
public:
    LocalStore(LocalStores& owner, std::string name, nlohmann::json data);
    LocalStore(const LocalStore&) = delete;
    LocalStore& operator=(const LocalStore&) = delete;

    const std::string& name() const { return m_name; }
    // The stores this one belongs to.
    LocalStores& owner() { return m_owner; }

    // The record itself; always a JSON object.
    nlohmann::json& data() { return m_data; }
    const nlohmann::json& data() const { return m_data; }

    bool has(std::string_view key) const;
    // The value under key, or fallback when there is none.
    nlohmann::json get(std::string_view key, const nlohmann::json& fallback = nullptr) const;
    void set(std::string_view key, nlohmann::json value);
    void remove(std::string_view key);
    // Empties the record (written at the next flush).
    void clear();

    // Writes this store now; false (and logged) when that failed.
    bool flush();

private:
    friend class LocalStores;
    LocalStores& m_owner;
    std::string m_name;
    nlohmann::json m_data;
    std::string m_written; // the text last read or written, to skip unchanged stores
};

} // namespace rt
