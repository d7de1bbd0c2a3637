#pragma once
// The player's VIP standing in the player object ("vips"): the log of the
// player's purchase times ("buys", oldest first), appended by every purchase
// that records its time, and the VIP level ("vipLevel", 0: none), which the
// bundle shops read for their bonus. The game service keeps the level that
// pays and raises it; the player object holds the level it last told, with
// the XP level of that moment ("vipLevelXP"), and the VIP popup greets a
// new level or, ten XP levels on, reminds the player of it.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "store/OfferSave.h"

namespace store {

// The VIP popup's kinds: a higher level ("new"), the first level ("update")
// and the reminder ("remember").
enum class VipPopUpKind { New, Update, Remember };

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
    std::int64_t vipLevelXP() const { return m_save.integer(kAttribute, "vipLevelXP"); }
    // The level the service told after its evaluation, at the player's XP
    // level. A risen level is stored with the XP level and greeted ("new"
    // when a level was held before, "update" for the first); else, with a
    // level held and the XP level at least 10 above "vipLevelXP", that XP
    // level is stored and the reminder is due. A level below the stored one
    // is stored as told, without a popup. At most one popup per run: none
    // is due once one was opened.
    std::optional<VipPopUpKind> takeServiceLevel(std::int64_t level, std::int64_t xpLevel);
    void popupOpened() { m_popupOpened = true; }
    bool popupOpenedThisRun() const { return m_popupOpened; }
    static constexpr std::int64_t kRemindAfterLevels = 10;

private:
    OfferSave m_save;
    std::function<double()> m_now;
    bool m_popupOpened = false;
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
