#pragma once
// The player's VIP standing in the player object ("vips"): the log of the
// player's purchase times ("buys", oldest first), appended by every purchase
// that records its time, and the VIP level ("vipLevel", 0: none), which the
// bundle shops read for their bonus. Nothing in the game raises the level.
#include <cstdint>
#include <functional>
#include <vector>

#include "store/OfferSave.h"

namespace store {

class VipsManager {
public:
    static constexpr const char* kAttribute = "vips";

    VipsManager(OfferSave save, std::function<double()> nowSeconds)
        : m_save(std::move(save)), m_now(std::move(nowSeconds)) {}

    // Nothing to start: the record is read when asked.
    void init() {}
    // Appends the server clock to "buys" and saves.
    void addBuy();
    // The stored level; a missing one is stored as 0.
    std::int64_t vipLevel();
    std::vector<std::int64_t> buys() const;

private:
    OfferSave m_save;
    std::function<double()> m_now;
};

// The player's last purchase time kept for the ad segments ("userSegments"):
// "resetShowAdsTime" (days, from the bootstrap) and "lastPurchaseTime".
class UserSegments {
public:
    static constexpr const char* kAttribute = "userSegments";

    UserSegments(OfferSave save, std::function<double()> nowSeconds)
        : m_save(std::move(save)), m_now(std::move(nowSeconds)) {}

    // Stores the bootstrap's days (0 when not positive) and saves.
    void init(std::int64_t resetShowAdsDays);
    void setLastPurchaseTime();
    std::int64_t lastPurchaseTime() const { return m_save.integer(kAttribute, "lastPurchaseTime"); }

private:
    OfferSave m_save;
    std::function<double()> m_now;
};

} // namespace store
