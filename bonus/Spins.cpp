/*
 * Keeps the player's spin count in one JSON object of the save. add checks the new total and hands
 * it to setCount, which remembers it in m_last, journals a rise, raises the spins flag, writes the
 * value and asks for a save. A failed save leads to a popup whose retry goes through setCount
 * again.
 */
#include "bonus/Spins.h"

#include <algorithm>

#include "framework/dev/Dev.h"
#include "framework/util/NumberUtil.h"
#include "service/TransWatch.h"

namespace bonus {

namespace {
// A missing or non-numeric member reads as 0. The clamp comes before the narrowing cast, so an
// oversized number ends at INT32_MAX instead of overflowing.
std::int32_t stored(const nlohmann::json& obj) {
    auto it = obj.find("spins");
    if (it == obj.end() || !it->is_number()) return 0;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(fw::NumberUtil::toWholeCount(it->get<double>()), INT32_MIN, INT32_MAX));
}
} // namespace

Spins::Spins(eco::EconomyKit& kit) : m_kit(kit) {}

nlohmann::json& Spins::spinsObj() {
    nlohmann::json& obj = m_kit.save().getAttribute(ATTRIBUTE, nlohmann::json::object());
    if (!obj.is_object()) obj = nlohmann::json::object();
    return obj;
}

std::int32_t Spins::count() {
    m_last = stored(spinsObj());
    return m_last;
}

bool Spins::add(std::int32_t value, eco::Done onComplete, eco::Failed onError) {
    // Summed in 64 bits so the check sees the true total: 2147483647 + 1 is refused, not wrapped.
    const std::int64_t next = static_cast<std::int64_t>(count()) + value;
    if (next < 0 || next > INT32_MAX) {
        fw::Dev::log("spins: a change of " + std::to_string(value) + " at " + std::to_string(m_last) + " is refused");
        return false;
    }
    return setCount(static_cast<std::int32_t>(next), std::move(onComplete), std::move(onError));
}

bool Spins::setCount(std::int32_t value, eco::Done onComplete, eco::Failed onError) {
    if (value < 0) {
        fw::Dev::log("spins: a count of " + std::to_string(value) + " is refused");
        return false;
    }
    m_last = value;
    nlohmann::json& obj = spinsObj();
    // Read before the write below, as the journal takes the difference: 3 to 5 journals 2, 5 to 3
    // nothing.
    const std::int32_t before = stored(obj);
    if (value > before) m_kit.journal(JOURNAL, value - before);
    m_kit.setFlag(eco::FLAG_SPINS);
    obj["spins"] = value;
    m_kit.requestSave(
        [this, onComplete] {
            m_kit.unsetFlag(eco::FLAG_SPINS);
            if (onComplete) onComplete();
        },
        [this, onComplete, onError] { saveFailed(onComplete, onError); });
    return true;
}

void Spins::saveFailed(const eco::Done& onComplete, const eco::Failed& onError) {
    if (onError) onError();
    m_kit.setFlag(eco::FLAG_ERROR);
    svc::TransWatch::saveError("Error saving spins. User should have: " + std::to_string(m_last));
    // The retry reads m_last when it runs, so it saves the latest count remembered by then.
    m_kit.openSavingError("spins", eco::savingErrorMessage("spins"),
                          [this, onComplete, onError] { setCount(m_last, onComplete, onError); });
}

} // namespace bonus
