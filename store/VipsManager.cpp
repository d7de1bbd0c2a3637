/*
 * Keeps the VIP record and the last purchase time in the player object. Changes to several fields
 * edit a copy of the record and write it back whole, so untouched fields survive; single values go
 * through setField.
 */
#include "store/VipsManager.h"

#include <cmath>

namespace store {

namespace {
// Rounds to the nearest second, so 12.6 gives 13; without a clock the time is 0.
std::int64_t wholeSeconds(const std::function<double()>& now) {
    return now ? static_cast<std::int64_t>(std::llround(now())) : 0;
}
} // namespace

void VipsManager::addBuy() {
    nlohmann::json record = m_save.object(kAttribute);
    if (!record.contains("buys") || !record["buys"].is_array()) record["buys"] = nlohmann::json::array();
    record["buys"].push_back(wholeSeconds(m_now));
    if (m_save.set) m_save.set(kAttribute, std::move(record));
    m_save.store();
}

std::int64_t VipsManager::vipLevel() {
    const nlohmann::json record = m_save.object(kAttribute);
    const auto it = record.find("vipLevel");
    if (it == record.end() || !it->is_number()) {
        m_save.setField(kAttribute, "vipLevel", 0);
        return 0;
    }
    return it->get<std::int64_t>();
}

std::optional<VipPopUpKind> VipsManager::takeServiceLevel(std::int64_t level, std::int64_t xpLevel) {
    if (level < 0) level = 0;
    // Asked before the record is copied, because vipLevel() may store a missing level as 0 and the
    // copy should include it.
    const std::int64_t held = vipLevel();
    nlohmann::json record = m_save.object(kAttribute);
    std::optional<VipPopUpKind> due;
    if (level != held) {
        record["vipLevel"] = level;
        if (level > held) {
            record["vipLevelXP"] = xpLevel;
            // With a popup already opened this run, the level and its XP level are still stored,
            // so that rise is not greeted later.
            if (!m_popupOpened) due = held > 0 ? VipPopUpKind::New : VipPopUpKind::Update;
        }
    } else if (!m_popupOpened && level > 0 && xpLevel >= vipLevelXP() + kRemindAfterLevels) {
        // With vipLevelXP at 30 the reminder falls due at XP level 40, and storing 40 moves the
        // next one to 50.
        record["vipLevelXP"] = xpLevel;
        due = VipPopUpKind::Remember;
    } else {
        return std::nullopt;
    }
    if (m_save.set) m_save.set(kAttribute, std::move(record));
    m_save.store();
    return due;
}

std::vector<std::int64_t> VipsManager::buys() const {
    std::vector<std::int64_t> out;
    const nlohmann::json record = m_save.object(kAttribute);
    const auto it = record.find("buys");
    if (it == record.end() || !it->is_array()) return out;
    for (const auto& entry : *it)
        if (entry.is_number()) out.push_back(entry.get<std::int64_t>());
    return out;
}

void UserSegments::init(std::int64_t resetShowAdsDays) {
    m_save.setField(kAttribute, "resetShowAdsTime", resetShowAdsDays > 0 ? resetShowAdsDays : 0);
}

void UserSegments::setLastPurchaseTime() { m_save.setField(kAttribute, "lastPurchaseTime", wholeSeconds(m_now)); }

} // namespace store
