#pragma once
// The player's "bonus" record, shared by the daily and the weekly bonus
// stores (each owns its own keys in it). Reading a key that is absent stores
// its default, which the next save writes.
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace svc {
class Save;
}

namespace bonus {

class BonusRecord {
public:
    static constexpr const char* ATTRIBUTE = "bonus";

    explicit BonusRecord(svc::Save& save) : m_save(save) {}

    // The record itself, made an empty object when absent or not an object.
    nlohmann::json& object();
    // The key's number, storing `fallback` first when it is absent; a value
    // that is not a number reads as `fallback`.
    double number(const std::string& key, double fallback);
    // The key's number without storing anything (0 when absent).
    double peek(const std::string& key) const;
    void set(const std::string& key, nlohmann::json value);
    // True when the key was there.
    bool remove(const std::string& key);
    void save();
    svc::Save& store() { return m_save; }

private:
    svc::Save& m_save;
};

} // namespace bonus
