#pragma once
// The store promotion's coins: the Amazon build's download promotion pays
// them once per player, credited by this service (a client's own
// "amazon_promotion" coin change is refused). Only a session of that build
// is paid (see SessionBuilds), and only while the promotion runs: strictly
// between the start and the end its bootstrap names, as the client opens
// the promotion's popup.
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "standins/gameservice/service/ServiceContext.h"
#include "standins/gameservice/service/SessionBuilds.h"

namespace gs {

struct StorePromotionClaim {
    bool credited = false;  // credited now; a claim paid before is not
    std::int32_t coins = 0; // what was credited now
    std::string refusal;    // why a session's claim pays nothing; empty when it may be paid
};

inline constexpr std::int32_t kStorePromotionCoins = 800;

// The claim is recorded first, and taken back when the credit fails, so a
// player has the coins at most once whatever the client asks.
StorePromotionClaim claimStorePromotion(ServiceContext& context, const std::string& userId, const TextMap& joinData);

// The windows of the Amazon builds' bootstraps under configFolder
// ("amazon/<version>/bootstrap.html", its "amazonPromotion": the start and
// the end in seconds, then the promotion's page, comma-separated); a
// bootstrap without a whole one opens none.
std::vector<std::pair<std::int64_t, std::int64_t>> storePromotionWindows(const std::filesystem::path& configFolder);

} // namespace gs
