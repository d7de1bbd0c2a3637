#pragma once
// The few player-save attributes this folder reads and writes, behind the
// smallest interface the player save can offer. set() never saves by
// itself; save() asks for a save of the player object.
#include <string_view>

#include <nlohmann/json.hpp>

namespace content {

class SaveAttributes {
public:
    virtual ~SaveAttributes() = default;
    // The attribute, or null when the save has none.
    virtual nlohmann::json get(std::string_view name) const = 0;
    virtual void set(std::string_view name, nlohmann::json value) = 0;
    virtual void save() = 0;
};

// A save held in memory: for tests and for runs without a player save.
class MemorySaveAttributes final : public SaveAttributes {
public:
    nlohmann::json get(std::string_view name) const override {
        auto it = m_values.find(std::string(name));
        return it == m_values.end() ? nlohmann::json() : *it;
    }
    void set(std::string_view name, nlohmann::json value) override { m_values[std::string(name)] = std::move(value); }
    void save() override { ++m_saves; }
    int saves() const { return m_saves; }
    nlohmann::json& values() { return m_values; }

private:
    nlohmann::json m_values = nlohmann::json::object();
    int m_saves = 0;
};

} // namespace content
