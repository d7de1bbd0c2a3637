/*
 * Reads and changes single fields of the player object's attributes through the get, set and save
 * hooks. A write copies the whole attribute, replaces one field and stores it back, so its other
 * fields survive.
 */
#include "store/OfferSave.h"

#include <cmath>

#include "framework/dev/Dev.h"

namespace store {

nlohmann::json OfferSave::object(const std::string& key) const {
    nlohmann::json value = get ? get(key) : nlohmann::json();
    return value.is_object() ? value : nlohmann::json::object();
}

std::int64_t OfferSave::integer(const std::string& key, const std::string& field, std::int64_t fallback) const {
    const nlohmann::json value = object(key);
    const auto it = value.find(field);
    // Fractions are cut toward zero: 7.9 reads as 7.
    if (it == value.end() || !it->is_number()) return fallback;
    const double number = it->get<double>();
    return std::isfinite(number) ? static_cast<std::int64_t>(number) : fallback;
}

void OfferSave::setField(const std::string& key, const std::string& field, nlohmann::json value,
                         std::function<void()> saved) const {
    // Without a set hook nothing is saved and the saved callback never runs.
    if (!set) return fw::Dev::log("offers: no player object; " + key + "." + field + " not stored");
    nlohmann::json record = object(key);
    record[field] = std::move(value);
    set(key, std::move(record));
    store(std::move(saved));
}

void OfferSave::store(std::function<void()> saved) const {
    if (save) save(std::move(saved));
}

} // namespace store
