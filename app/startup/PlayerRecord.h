#pragma once
// What the features made before the player's record read of the player: who
// they are (the login's user id) and the record's attributes once it has
// loaded. The start-up's module provides it, as it owns the login and the
// record; a feature made before either reads them through this at each use.
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace bingo {

class PlayerRecord {
public:
    virtual ~PlayerRecord() = default;
    // "" before the login.
    virtual std::string userId() const = 0;
    // The loaded record's attribute `key`, made from `fallback` when it is
    // missing; null before the record has loaded.
    virtual nlohmann::json* attribute(const std::string& key, const nlohmann::json& fallback) = 0;
    // Writes the loaded record; nothing before it has loaded.
    virtual void saveRecord() = 0;
};

} // namespace bingo
