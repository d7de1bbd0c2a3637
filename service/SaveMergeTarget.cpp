/*
 * Gives a guest merge and the save repair direct access to the live properties of one save.
 * Writers turn a missing or wrongly typed group into an object before filling it, while readers
 * use the const properties and find(), so that asking adds no key. Attribute changes stay in
 * memory until a save is requested.
 */
#include "service/SaveMergeTarget.h"

#include "runtime/core/DebugOut.h"
#include "service/StoredCounter.h"

namespace svc {

nlohmann::json& SaveMergeTarget::attribute(const std::string& name) {
    // In place in the loaded properties: what the merge writes is what the
    // next save stores.
    nlohmann::json& props = m_save.commonProperties();
    // Indexing an array or a string by name would throw, so such a value is replaced first. A name
    // not yet present is created as null, which callers must expect.
    if (!props.is_object()) props = nlohmann::json::object();
    return props[name];
}

std::int64_t SaveMergeTarget::counterBias() const { return kStoredCounterBias; }

void SaveMergeTarget::addCoins(std::int64_t amount, const std::string& reason) {
    if (m_hooks.addCoins) return m_hooks.addCoins(amount, reason);
    m_save.setMoney(m_save.money() + amount);
}

std::int64_t SaveMergeTarget::tickets() const {
    const nlohmann::json& props = m_save.commonProperties();
    const auto it = props.find("tickets");
    if (it == props.end() || !it->is_object() || !it->contains("tickets")) return 0;
    return counterValue((*it)["tickets"]);
}

void SaveMergeTarget::addTickets(std::int64_t grant, const std::string& reason) {
    // The old count is read before a malformed group is replaced below. Such a group counts as 0,
    // so a grant of 5 then stores a count of 5.
    const std::int64_t now = tickets() + grant;
    nlohmann::json& t = attribute("tickets");
    if (!t.is_object()) t = nlohmann::json::object();
    t["tickets"] = storedCounter(now);
    if (m_hooks.logTickets) m_hooks.logTickets(reason, grant);
    else rt::debugOut("tickets +" + std::to_string(grant) + " (" + reason + ")");
}

std::int64_t SaveMergeTarget::xp() const {
    const nlohmann::json& props = m_save.commonProperties();
    const auto it = props.find("xp");
    return it == props.end() ? 0 : counterValue(*it);
}

// Through the save's own setter, which mirrors "xp" for the web's first frames.
void SaveMergeTarget::setXp(std::int64_t value) { m_save.setAttribute("xp", storedCounter(value)); }

// Anything but a stored boolean false counts as the first time: a missing group, a missing flag or
// a flag of another type.
bool SaveMergeTarget::isFirstTime() const {
    const nlohmann::json& props = m_save.commonProperties();
    const auto it = props.find("updates");
    if (it == props.end() || !it->is_object()) return true;
    const auto ft = it->find("ft");
    return ft == it->end() || !ft->is_boolean() || ft->get<bool>();
}

void SaveMergeTarget::clearFirstTime() {
    nlohmann::json& updates = attribute("updates");
    if (!updates.is_object()) updates = nlohmann::json::object();
    updates["ft"] = false;
}

} // namespace svc
