/*
 * Draws a wheel turn as ten positions in the rewards' prize list and converts it to and from text.
 * The drawn prize goes in last, and drawn() and the text form both rely on that place. Since a
 * turn holds positions and no prizes, prizes() and parse() must get the same rewards the turn was
 * drawn from.
 */
#include "bonus/draws/WheelDraw.h"

#include <charconv>
#include <set>
#include <utility>

namespace bonus {

std::vector<WheelPrize> WheelDraw::prizes(const WheelRewards& rewards) const {
    std::vector<WheelPrize> out;
    out.reserve(slots.size());
    // at() throws std::out_of_range if a position does not exist in these rewards.
    for (std::size_t position : slots) out.push_back(rewards.prizes.at(position));
    return out;
}

std::optional<WheelDraw> WheelDraw::draw(const WheelRewards& rewards, bool collectionEnded, const WholeDraw& between) {
    const auto& prizes = rewards.prizes;
    const auto& bounds = rewards.bounds;
    if (!between || bounds.size() != prizes.size() + 1 || prizes.size() <= WheelRewards::ROOM_PRIZES) return std::nullopt;
    const std::size_t first = collectionEnded ? WheelRewards::ROOM_PRIZES : 0;
    // A prize's range excludes its lower bound, so the draw starts at low + 1. With the room
    // ended, bounds[12] = 3000 and a total of 10000, it runs from 3001 to 10000 and can't reach
    // the first twelve.
    const std::int64_t low = bounds[first], total = bounds.back();
    if (total <= low) return std::nullopt;
    const std::optional<std::size_t> drawn = rewards.index(between(low + 1, total));
    if (!drawn || *drawn < first) return std::nullopt;
    // The other positions in a random order (a Fisher-Yates walk from the top).
    std::vector<std::size_t> order;
    for (std::size_t i = first; i < prizes.size(); ++i) order.push_back(i);
    for (std::size_t i = order.size(); i-- > 1;) {
        const auto j = static_cast<std::size_t>(between(0, static_cast<std::int64_t>(i) - 1));
        // An answer outside the list is ignored and that entry stays put; a negative one has
        // become a huge size_t by now.
        if (j < order.size()) std::swap(order[i], order[j]);
    }
    WheelDraw turn;
    // Starting with the drawn item keeps out its own position, which is still in the order, and
    // any other prize with the same item.
    std::set<std::string> shown{prizes[*drawn].rewardItem};
    for (std::size_t position : order) {
        if (turn.slots.size() == WheelRewards::SLOTS - 1) break;
        // The drawn item is on the wheel once, and no two other slots show
        // the same item.
        if (shown.insert(prizes[position].rewardItem).second) turn.slots.push_back(position);
    }
    if (turn.slots.size() != WheelRewards::SLOTS - 1) return std::nullopt;
    turn.slots.push_back(*drawn);
    return turn;
}

std::optional<WheelDraw> WheelDraw::parse(const std::string& text, const WheelRewards& rewards) {
    WheelDraw turn;
    const char* at = text.data();
    const char* end = text.data() + text.size();
    while (at < end) {
        std::size_t position = 0;
        // from_chars skips no spaces and takes no minus sign for an unsigned value, so either one
        // makes the text invalid.
        const auto [next, error] = std::from_chars(at, end, position);
        if (error != std::errc() || position >= rewards.prizes.size()) return std::nullopt;
        turn.slots.push_back(position);
        if (turn.slots.size() > WheelRewards::SLOTS) return std::nullopt;
        at = next;
        if (at == end) break;
        // A comma must be followed by more text, so "3,17," is refused.
        if (*at != ',' || ++at == end) return std::nullopt;
    }
    if (turn.slots.size() != WheelRewards::SLOTS) return std::nullopt;
    return turn;
}

std::string WheelDraw::text() const {
    std::string out;
    for (std::size_t i = 0; i < slots.size(); ++i) out += (i ? "," : "") + std::to_string(slots[i]);
    return out;
}

} // namespace bonus
