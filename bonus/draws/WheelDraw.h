#pragma once
// One turn of the prize wheel drawn from its rewards: the prize by its
// chance, and the nine other prizes the wheel shows beside it in a random
// order, one slot per reward item. Whoever draws hands in the random
// source; the game service draws every turn that pays, and the client only
// shows the turn it was told.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "bonus/draws/WheelRewards.h"

namespace bonus {

// A whole number from min to max, both included (min when max < min).
using WholeDraw = std::function<std::int64_t(std::int64_t min, std::int64_t max)>;

struct WheelDraw {
    // The wheel's slot under the pointer when it stops: the drawn prize's.
    static constexpr std::size_t STOP_SLOT = WheelRewards::SLOTS - 1;
    // The positions in the rewards' prize list of the ten slots, the drawn
    // prize's last.
    std::vector<std::size_t> slots;

    std::size_t drawn() const { return slots.back(); }
    // The slots as prizes of these rewards.
    std::vector<WheelPrize> prizes(const WheelRewards& rewards) const;

    // A turn; none when the rewards cannot draw one (a refused document
    // never reaches here). Once the wheel's collection has ended, its room's
    // prizes are neither drawn nor shown.
    static std::optional<WheelDraw> draw(const WheelRewards& rewards, bool collectionEnded, const WholeDraw& between);
    // The turn these slot positions name ("3,17,…"), checked against the
    // rewards: ten positions inside the list; none otherwise.
    static std::optional<WheelDraw> parse(const std::string& text, const WheelRewards& rewards);
    std::string text() const;
};

} // namespace bonus
