#pragma once
// A notification's gift redeemed by a player: once per player and gift, for
// what this service's own record says it is worth (a confirmed custom code:
// what its code says). Tickets (reward type 0) and coins (1) go to the
// ledger, for the client's own rise and "push_notification" change; a
// power-up gift (2) is the service's draw, kept with the player. Redeemed
// again by the same player, the gift is told again as it was paid the first
// time (the same type, amount and ids) and nothing more is paid, so an
// answer that was lost on its way is not the player's loss: for 30 days
// after the first redemption (kGiftToldAgainMs). Later, or for a gift whose
// first redemption has no time kept, a repeat is answered as not granted:
// the client then needs to remember the gifts it credited for that long
// only (its record's "notificationGiftsCredited").
#include <cstdint>
#include <string>
#include <vector>

#include "standins/gameservice/service/ServiceContext.h"

namespace gs {

// How long after its first redemption a gift is told again as granted.
inline constexpr std::int64_t kGiftToldAgainMs = 30LL * 86'400'000;

struct GiftRedemption {
    bool granted = false;  // paid now or before
    bool again = false;    // paid before: told again
    int type = -1;
    std::int32_t amount = 0;
    std::vector<std::string> powerUps;  // a power-up gift's ids
};

GiftRedemption redeemGiftNotification(ServiceContext& context, const std::string& userId, const std::string& gift);

} // namespace gs
