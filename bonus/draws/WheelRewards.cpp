/*
 * Reads the wheel's prizes, checks each one and then the whole list, and lays the weights end to
 * end so that a drawn number maps to one prize. The order of checks in read matters: the list must
 * be longer than the room's prizes before the later checks count items and take bounds from that
 * position on. The finished bounds are what index searches.
 */
#include "bonus/draws/WheelRewards.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace bonus {

namespace {

const std::set<std::string>& knownTypes() {
    static const std::set<std::string> types{"coins", "powerUps", "tickets", "collectible", "spins"};
    return types;
}

// Unlike wholeNumber, empty text is none here and not zero. The finite test is needed because stod
// also accepts "inf" and "nan".
std::optional<double> decimal(const std::string& text) {
    if (text.empty()) return std::nullopt;
    try {
        std::size_t used = 0;
        const double v = std::stod(text, &used);
        if (used != text.size() || !std::isfinite(v)) return std::nullopt;
        return v;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

bool refuseRewards(std::string* reason, const std::string& why) {
    if (reason) *reason = why;
    return false;
}

bool readPrize(const rt::XmlNode& node, std::size_t position, WheelPrize& prize, std::string* reason) {
    const std::string where = "prize " + std::to_string(position + 1);
    const auto probability = decimal(node.attribute("probability"));
    if (!probability || *probability < 0 || *probability > 1)
        return refuseRewards(reason, where + ": probability \"" + node.attribute("probability") + "\" is not a chance");
    const double weight = *probability * 10000;
    // Binary fractions may land slightly off a whole number, so a tiny difference is allowed and
    // then rounded away. A probability of 0.0125 gives weight 125, while 0.00005 gives 0.5 and is
    // refused.
    if (std::abs(weight - std::round(weight)) > 1e-6)
        return refuseRewards(reason, where + ": probability " + node.attribute("probability") + " gives no whole weight");
    prize.weight = static_cast<std::int64_t>(std::round(weight));
    prize.type = node.attribute("type");
    if (!knownTypes().count(prize.type)) return refuseRewards(reason, where + ": unknown type \"" + prize.type + "\"");
    // A collectible gives one item; every other prize gives what its slot shows.
    const std::string quantityText = node.attribute("quantity");
    // Only an absent or empty quantity takes the default of 1; a collectible with a written
    // quantity is checked like the other types.
    const auto quantity = quantityText.empty() && prize.type == "collectible" ? std::optional<double>(1) : decimal(quantityText);
    // The upper limit also keeps the cast to a 32-bit integer below within range.
    if (!quantity || *quantity < 1 || *quantity != std::floor(*quantity) || *quantity > 1e6)
        return refuseRewards(reason, where + ": quantity \"" + node.attribute("quantity") + "\" is not a whole amount");
    prize.quantity = static_cast<std::int32_t>(*quantity);
    prize.rewardItem = node.attribute("rewardItem");
    prize.key = node.attribute("key");
    if (prize.type == "collectible" && prize.key.empty()) return refuseRewards(reason, where + ": a collectible without a key");
    return true;
}

// Counts different reward items from a position to the end. The caller runs it with and without
// the room's prizes, as a wheel must fill its ten slots in both states.
std::size_t distinctItems(const std::vector<WheelPrize>& prizes, std::size_t from) {
    std::set<std::string> items;
    for (std::size_t i = from; i < prizes.size(); ++i) items.insert(prizes[i].rewardItem);
    return items.size();
}

} // namespace

std::optional<WheelRewards> WheelRewards::read(const rt::XmlNode& root, std::string* reason) {
    WheelRewards rewards;
    const rt::XmlNode list = root ? root.child("iaSpinner") : rt::XmlNode();
    if (!list) {
        refuseRewards(reason, "no iaSpinner element");
        return std::nullopt;
    }
    for (const rt::XmlNode& node : list.elements()) {
        if (node.name() != "prize") continue;
        WheelPrize prize;
        if (!readPrize(node, rewards.prizes.size(), prize, reason)) return std::nullopt;
        rewards.prizes.push_back(std::move(prize));
    }
    // Besides asking for a prize after the room's, this makes bounds[ROOM_PRIZES] below a valid
    // entry.
    if (rewards.prizes.size() < ROOM_PRIZES + 1) {
        refuseRewards(reason, std::to_string(rewards.prizes.size()) + " prizes; the wheel needs at least " +
                           std::to_string(ROOM_PRIZES + 1));
        return std::nullopt;
    }
    // Each draw needs nine prizes beside it whose items differ from its own.
    if (distinctItems(rewards.prizes, ROOM_PRIZES) < SLOTS || distinctItems(rewards.prizes, 0) < SLOTS) {
        refuseRewards(reason, "fewer than ten distinct reward items to fill the wheel");
        return std::nullopt;
    }
    rewards.bounds.push_back(0);
    // A prize of weight 0 repeats the previous bound and so owns no number. Weights 100, 0 and 250
    // give bounds 0, 100, 100, 350.
    for (const WheelPrize& p : rewards.prizes) rewards.bounds.push_back(rewards.bounds.back() + p.weight);
    // Weights are never negative, so a positive rest after the room's prizes means that the full
    // wheel can draw too.
    if (rewards.bounds.back() - rewards.bounds[ROOM_PRIZES] <= 0) {
        refuseRewards(reason, "the prizes after the collectibles room have no chance at all");
        return std::nullopt;
    }
    return rewards;
}

// With bounds 0, 100, 100, 350, r = 100 gives position 0 and r = 101 gives position 2. Zero and
// 351 lie outside every range. Writing i + 1 in the condition keeps the loop from running on empty
// bounds, where size() - 1 would wrap.
std::optional<std::size_t> WheelRewards::index(std::int64_t r) const {
    for (std::size_t i = 0; i + 1 < bounds.size(); ++i)
        if (bounds[i] < r && r <= bounds[i + 1]) return i;
    return std::nullopt;
}

} // namespace bonus
