#pragma once
// The level table's rewards as the service pays them. The table's
// conditional blocks choose a player's branch by a test on the number its
// client tests them with: a social-network player's network id, a device
// guest's four hexadecimal digits of its device id. The service works that
// number out from the player's id and pays the branch that holds for it; a
// web guest or a site account draws its number anew at each connection, so
// its levels' branches are a choice it takes once (see LevelChoices).
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pugi {
class xml_document;
}

namespace gs {

// What reaching one level pays: power-ups by stock id ("single_cover"),
// tickets and coins.
struct LevelReward {
    std::map<std::string, std::int64_t> powerUps;
    std::int64_t tickets = 0;
    std::int64_t coins = 0;
    std::int64_t powerUpCount() const;
    bool operator==(const LevelReward&) const = default;
};

// The stock id of a level table's reward type ("SingleDaub" is
// "single_cover"); none for the coins, tickets, rooms and an unknown type,
// which grant no power-up.
std::optional<std::string> levelRewardPowerUp(const std::string& type);

// The number the player's client tests the table's conditions with, worked
// out from its id at the service; none when the client draws it at random.
// A number that is not one (NaN) makes every condition false, as it does on
// the client.
std::optional<double> levelConditionNumber(const std::string& userId);

class LevelTable {
public:
    // None when the text does not read.
    static std::shared_ptr<const LevelTable> read(const std::string& levelDocumentXml);

    // The rewards of each level, from level 1, for the branches that hold
    // for this number; without one, each level pays the most any branch
    // pays of every kind and id.
    std::vector<LevelReward> rewards(std::optional<double> conditionNumber) const;
    // The most power-ups any branch pays at each level, whatever their ids.
    std::vector<std::int64_t> mostPowerUps() const;

private:
    std::shared_ptr<const pugi::xml_document> m_document;
};

} // namespace gs
