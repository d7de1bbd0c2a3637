/*
 * Edits one store's JSON record in memory and hands flush() to the owning LocalStores, which does
 * the disk work.
 */
#include "runtime/store/LocalStore.h"

#include "runtime/store/LocalStores.h"

namespace rt {

LocalStore::LocalStore(LocalStores& owner, std::string name, nlohmann::json data)
    : m_owner(owner), m_name(std::move(name)), m_data(std::move(data)) {
    // A null, a list or a plain value is replaced, so the record starts out as an object.
    if (!m_data.is_object()) m_data = nlohmann::json::object();
}

bool LocalStore::has(std::string_view key) const { return m_data.is_object() && m_data.contains(key); }

nlohmann::json LocalStore::get(std::string_view key, const nlohmann::json& fallback) const {
    // data() hands out a mutable reference, so a caller may have assigned something other than an
    // object since construction.
    if (!m_data.is_object()) return fallback;
    auto it = m_data.find(key);
    return it == m_data.end() ? fallback : *it;
}

void LocalStore::set(std::string_view key, nlohmann::json value) {
    if (!m_data.is_object()) m_data = nlohmann::json::object();
    m_data[std::string(key)] = std::move(value);
}

void LocalStore::remove(std::string_view key) {
    if (m_data.is_object()) m_data.erase(std::string(key));
}

void LocalStore::clear() { m_data = nlohmann::json::object(); }

bool LocalStore::flush() { return m_owner.flush(*this); }

} // namespace rt
