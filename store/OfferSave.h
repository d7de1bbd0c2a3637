#pragma once
// What the offers keep in the player object: read and write one attribute
// and save, with a step once the save is stored. Filled by the app with the
// player save; an offer whose save is missing keeps nothing and says so.
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace store {

struct OfferSave {
    // The attribute's value; null when unset or when there is no save.
    std::function<nlohmann::json(const std::string& key)> get;
    std::function<void(const std::string& key, nlohmann::json value)> set;
    // Saves; saved runs once the save is stored (never when it failed).
    std::function<void(std::function<void()> saved)> save;

    // The attribute as an object (a fresh one when unset or not an object).
    nlohmann::json object(const std::string& key) const;
    // One integer of an object attribute; fallback when missing or not a number.
    std::int64_t integer(const std::string& key, const std::string& field, std::int64_t fallback = 0) const;
    // Sets one field of an object attribute and saves.
    void setField(const std::string& key, const std::string& field, nlohmann::json value,
                  std::function<void()> saved = {}) const;
    void store(std::function<void()> saved = {}) const;
};

} // namespace store
