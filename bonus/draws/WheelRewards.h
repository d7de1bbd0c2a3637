#pragma once
// The prize wheel's rewards document ("wheelRewards"): the prizes of the
// root's "iaSpinner" child in order, each with its chance, type, quantity,
// reward item and, for a collectible, the item key. The first twelve depend
// on the wheel's collectibles room; once it has ended only the prizes from
// the thirteenth on are drawn or shown.
//
// A document that could draw a prize outside every range or fill a wheel
// with fewer than ten distinct prizes is refused as a whole, with one
// reason: then the wheel offers no turn.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "runtime/data/XmlNode.h"

namespace bonus {

struct WheelPrize {
    std::int64_t weight = 0;  // probability x 10000, a whole number
    std::string type;
    std::int32_t quantity = 0;
    std::string rewardItem;
    std::string key;
};

struct WheelRewards {
    static constexpr std::size_t SLOTS = 10;
    // Positions below this depend on the collectibles room.
    static constexpr std::size_t ROOM_PRIZES = 12;

    std::vector<WheelPrize> prizes;
    // 0, then the running totals of the weights: prize i owns (bounds[i], bounds[i+1]].
    std::vector<std::int64_t> bounds;

    // The document's prizes, or the reason it is refused.
    static std::optional<WheelRewards> read(const rt::XmlNode& root, std::string* reason);
    // The position whose range holds r; none outside every range.
    std::optional<std::size_t> index(std::int64_t r) const;
};

} // namespace bonus
