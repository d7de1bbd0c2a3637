#pragma once
// The player save as a guest merge and the save repair see it: attributes in
// place, the biased "xp" and "tickets"."tickets" counters, the coins of the
// save's inventory and the player's own first-time flag ("updates"."ft").
// The economy's managers are not here: a coin grant goes to the hook the game
// gives (its coin manager), or else straight into the save's inventory.
#include <functional>

#include "service/MergeTarget.h"
#include "service/Save.h"

namespace svc {

class SaveMergeTarget final : public MergeTarget {
public:
    struct Hooks {
        std::function<void(std::int64_t amount, const std::string& reason)> addCoins;
        // The ticket manager's log of a grant.
        std::function<void(const std::string& reason, std::int64_t grant)> logTickets;
    };
    explicit SaveMergeTarget(Save& save, Hooks hooks = {}) : m_save(save), m_hooks(std::move(hooks)) {}

    nlohmann::json& attribute(const std::string& name) override;
    void removeAttribute(const std::string& name) override { m_save.removeAttribute(name); }
    std::int64_t counterBias() const override;
    void addCoins(std::int64_t amount, const std::string& reason) override;
    std::int64_t tickets() const override;
    void addTickets(std::int64_t grant, const std::string& reason) override;
    std::int64_t xp() const override;
    void setXp(std::int64_t value) override;
    bool isFirstTime() const override;
    void clearFirstTime() override;
    void save() override { m_save.save(); }

private:
    Save& m_save;
    Hooks m_hooks;
};

} // namespace svc
