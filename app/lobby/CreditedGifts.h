#pragma once
// The player's record of the notification gifts it credited
// ("notificationGiftsCredited"): a gift the service tells again (its first
// answer lost on the way) is credited only when the record lacks it. The
// service tells a gift again for 30 days after its first redemption, and
// answers a later repeat as not granted; so each entry is kept that long,
// and a week more for a clock behind the service's, and no longer: the list
// stays as short as the gifts of those weeks. Entries of the older form (a
// plain id, written before the times were kept) are of gifts the service
// no longer tells again, and go too.
#include <string>

#include <nlohmann/json.hpp>

namespace bingo {

// How long a credited gift stays on the record (UTC seconds).
inline constexpr double kCreditedGiftKeptSeconds = 37 * 86'400.0;

// The list with only the entries ({"gift": id, "at": UTC seconds}) credited
// within the kept time before nowSeconds; anything else goes.
nlohmann::json keptCreditedGifts(const nlohmann::json& list, double nowSeconds);
// Whether the (kept) list holds the gift.
bool creditedGiftListed(const nlohmann::json& list, const std::string& giftId);
// The kept list with the gift added, credited now.
nlohmann::json withCreditedGift(const nlohmann::json& list, const std::string& giftId, double nowSeconds);

} // namespace bingo
