#include "standins/gameservice/service/LevelRewards.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include <pugixml.hpp>

namespace gs {

namespace {

// The level element's two rewards, each "type,amount"; with `byCount`, its
// power-ups all under one empty id, so that merged branches count the
// larger number of power-ups whatever their ids.
LevelReward levelRewardOf(const pugi::xml_node& level, bool byCount) {
    LevelReward out;
    for (const char* name : {"reward1", "reward2"}) {
        const std::string text = level.attribute(name).as_string();
        const auto comma = text.find(',');
        if (comma == std::string::npos) continue;
        const std::string type = text.substr(0, comma);
        if (type == "Room") continue;
        std::int64_t amount = 0;
        try {
            amount = std::clamp(std::stoll(text.substr(comma + 1)), 0LL, 1000000LL);
        } catch (const std::exception&) {
        }
        if (type == "Coins") out.coins += amount;
        else if (type == "Tickets") out.tickets += amount;
        else if (auto id = levelRewardPowerUp(type); id && amount > 0) out.powerUps[byCount ? "" : *id] += amount;
    }
    return out;
}

bool isBranchMarker(const pugi::xml_node& n) {
    if (n.type() != pugi::node_element) return false;
    const std::string_view name = n.name();
    return name == "else" || name == "elseif" || name == "elsif" || name == "elif";
}

// Decimal digits as the client reads a condition's numbers: a signed 32-bit
// integer, wrapping.
std::int32_t wrappedInt32(std::string_view digits) {
    std::uint32_t v = 0;
    for (char c : digits) v = v * 10u + static_cast<std::uint32_t>(c - '0');
    return static_cast<std::int32_t>(v);
}

// Whether "userId % N == M" (or "= M", spaces anywhere between the parts)
// holds for the number; any other condition, or a name other than userId,
// holds for none (the client tests only the player's number).
bool conditionHolds(std::string_view cond, double number) {
    std::string text;
    for (char c : cond)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') text += c;
    constexpr std::string_view kName = "userId%";
    if (!text.starts_with(kName)) return false;
    std::string_view rest = std::string_view(text).substr(kName.size());
    const auto digitsEnd = [](std::string_view s) {
        std::size_t i = 0;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
        return i;
    };
    const std::size_t divisorEnd = digitsEnd(rest);
    if (divisorEnd == 0 || divisorEnd >= rest.size() || rest[divisorEnd] != '=') return false;
    const std::string_view divisor = rest.substr(0, divisorEnd);
    rest.remove_prefix(divisorEnd + 1);
    if (!rest.empty() && rest.front() == '=') rest.remove_prefix(1);
    if (rest.empty() || digitsEnd(rest) != rest.size()) return false;
    const std::int32_t n = wrappedInt32(divisor);
    if (n == 0 || std::isnan(number)) return false;
    return std::fmod(number, static_cast<double>(n)) == static_cast<double>(wrappedInt32(rest));
}

LevelReward mostOf(const LevelReward& a, const LevelReward& b) {
    LevelReward out = a;
    for (const auto& [id, n] : b.powerUps) out.powerUps[id] = std::max(out.powerUps[id], n);
    out.tickets = std::max(a.tickets, b.tickets);
    out.coins = std::max(a.coins, b.coins);
    return out;
}

// The levels of the sibling nodes from `first` up to `stop` (or a branch
// marker, when `toMarker`), in order. With a number, a block gives the
// levels of its first branch that holds (none when none holds); without
// one, its branches merge level by level. Nesting deeper than any table is
// skipped.
void collectLevels(pugi::xml_node first, bool toMarker, const std::optional<double>& number, bool byCount,
                   std::vector<LevelReward>& out, int depth) {
    if (depth > 16) return;
    for (pugi::xml_node node = first; node; node = node.next_sibling()) {
        if (toMarker && isBranchMarker(node)) return;
        const std::string_view name = node.name();
        if (name == "level") {
            out.push_back(levelRewardOf(node, byCount));
        } else if (name == "levels") {
            collectLevels(node.first_child(), false, number, byCount, out, depth + 1);
        } else if (name == "if") {
            // Each branch starts after its marker (the first at the block's start).
            std::vector<std::pair<pugi::xml_node, bool>> branches; // start, condition holds
            const auto holds = [&](const pugi::xml_node& marker, bool isElse) {
                return number && (isElse || conditionHolds(marker.attribute("cond").as_string(), *number));
            };
            branches.emplace_back(node.first_child(), holds(node, false));
            for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling())
                if (isBranchMarker(child))
                    branches.emplace_back(child.next_sibling(), holds(child, std::string_view(child.name()) == "else"));
            if (number) {
                for (const auto& [start, taken] : branches)
                    if (taken) {
                        collectLevels(start, true, number, byCount, out, depth + 1);
                        break;
                    }
                continue;
            }
            std::vector<LevelReward> merged;
            for (const auto& branch : branches) {
                std::vector<LevelReward> levels;
                collectLevels(branch.first, true, number, byCount, levels, depth + 1);
                if (levels.size() > merged.size()) merged.resize(levels.size());
                for (std::size_t i = 0; i < levels.size(); ++i) merged[i] = mostOf(merged[i], levels[i]);
            }
            out.insert(out.end(), merged.begin(), merged.end());
        }
    }
}

} // namespace

std::int64_t LevelReward::powerUpCount() const {
    std::int64_t total = 0;
    for (const auto& [id, n] : powerUps) total += n;
    return total;
}

std::optional<std::string> levelRewardPowerUp(const std::string& type) {
    static const std::map<std::string, std::string, std::less<>> ids = {
        {"SingleDaub", "single_cover"},   {"DoubleDaub", "double_cover"}, {"ExtraColor", "extra_color"},
        {"Randomizer", "randomizer"},     {"InstantWin", "instant_win"},  {"GiftBox", "gift_box"},
        {"DoublePayout", "double_payout"}, {"CoinsReward", "coins_reward"}, {"DoubleXP", "double_xp"}};
    auto it = ids.find(type);
    if (it == ids.end()) return std::nullopt;
    return it->second;
}

std::optional<double> levelConditionNumber(const std::string& userId) {
    if (userId.starts_with("fb")) {
        // The network's id, as text: a number only when the whole text is one.
        const std::string id = userId.substr(2);
        if (id.empty()) return std::nan("");
        char* end = nullptr;
        const double d = std::strtod(id.c_str(), &end);
        return end == id.c_str() + id.size() ? d : std::nan("");
    }
    if (userId.starts_with("mb")) {
        // The device id's characters 2 to 5 read as hexadecimal, as far as
        // they are digits (0 when the first is not one, or the id is short).
        const std::string device = userId.substr(2);
        int number = 0;
        if (device.size() >= 5) std::from_chars(device.data() + 1, device.data() + 5, number, 16);
        return number;
    }
    return std::nullopt;
}

std::shared_ptr<const LevelTable> LevelTable::read(const std::string& levelDocumentXml) {
    auto doc = std::make_shared<pugi::xml_document>();
    if (levelDocumentXml.empty() || !doc->load_string(levelDocumentXml.c_str())) return nullptr;
    auto table = std::make_shared<LevelTable>();
    table->m_document = std::move(doc);
    return table;
}

std::vector<LevelReward> LevelTable::rewards(std::optional<double> conditionNumber) const {
    std::vector<LevelReward> out;
    if (m_document) collectLevels(m_document->document_element().first_child(), false, conditionNumber, false, out, 0);
    return out;
}

std::vector<std::int64_t> LevelTable::mostPowerUps() const {
    std::vector<LevelReward> levels;
    if (m_document) collectLevels(m_document->document_element().first_child(), false, std::nullopt, true, levels, 0);
    std::vector<std::int64_t> out;
    for (const LevelReward& level : levels) out.push_back(level.powerUpCount());
    return out;
}

} // namespace gs
