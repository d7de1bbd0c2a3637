#pragma once
// What a guest merge needs of the current player's save and of the managers
// that present it. The save itself lives elsewhere; the shell hands a merge
// an adapter over it. Attribute objects are the stored layout of the player
// object, the same layout the guest's own record has.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace svc {

class MergeTarget {
public:
    virtual ~MergeTarget() = default;

    // The save's attribute by name, null when absent; writes go into the save
    // and are stored by the next save().
    virtual nlohmann::json& attribute(const std::string& name) = 0;
    virtual void removeAttribute(const std::string& name) { attribute(name) = nullptr; }
    // The fixed additive bias of stored counters.
    virtual std::int64_t counterBias() const = 0;

    virtual void addCoins(std::int64_t amount, const std::string& reason) = 0;
    virtual std::int64_t tickets() const = 0;
    virtual void addTickets(std::int64_t grant, const std::string& reason) = 0;
    virtual std::int64_t xp() const = 0;
    virtual void setXp(std::int64_t value) = 0;
    // The player's own first-time flag.
    virtual bool isFirstTime() const = 0;
    virtual void clearFirstTime() = 0;
    // One save of everything changed.
    virtual void save() = 0;
};

// The facts of the game data and the managers that the record merge reads.
struct MergeRules {
    std::vector<std::string> powerUpIds;
    std::vector<std::string> collectionItemKeys;
    // The game data's first-time ticket grant.
    std::int64_t firstTimeTickets = 0;
    // The basic tutorial counts as done (web: the saved or the local flag).
    std::function<bool()> basicTutorialDone;
    std::function<bool()> hasReceivedTodayBonus;
    // "PowerUps", "Tickets", "Coins", "Collections": this week's bonus of that kind received.
    std::function<bool(const std::string& kind)> hasReceivedWeekly;
    // Starts the welcome step when the basic tutorial is still not done.
    std::function<void()> welcome;
    // Applies stored sound and music flags to the sound managers and the top bar.
    std::function<void(bool sound, bool music)> applySound;
    // Redraws of the top bar.
    std::function<void()> redrawTickets;
    std::function<void()> redrawXp;
};

// The guest's own stored record, read through its own credential: the
// object's data, none when no object exists, or the failure.
class GuestRecordSource {
public:
    virtual ~GuestRecordSource() = default;
    virtual void load(const std::string& key, std::function<void(std::optional<nlohmann::json> data)> answer,
                      std::function<void()> failed) = 0;
};

} // namespace svc
