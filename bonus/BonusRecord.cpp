/*
 * Wraps one JSON object inside the save. Writers change it in place through object(), and nothing
 * asks the save to store it until save() is called.
 */
#include "bonus/BonusRecord.h"

#include "service/Save.h"

namespace bonus {

nlohmann::json& BonusRecord::object() {
    // This is a reference into the save, so the repair below replaces the stored value itself.
    nlohmann::json& obj = m_save.getAttribute(ATTRIBUTE, nlohmann::json::object());
    if (!obj.is_object()) obj = nlohmann::json::object();
    return obj;
}

double BonusRecord::number(const std::string& key, double fallback) {
    nlohmann::json& value = svc::Save::getAttributeFromObject(object(), key, fallback);
    return value.is_number() ? value.get<double>() : fallback;
}

double BonusRecord::peek(const std::string& key) const {
    // Works on a local copy and skips object(), which could create or replace the record.
    const nlohmann::json obj = m_save.attribute(ATTRIBUTE);
    if (!obj.is_object()) return 0;
    auto it = obj.find(key);
    return it != obj.end() && it->is_number() ? it->get<double>() : 0;
}

void BonusRecord::set(const std::string& key, nlohmann::json value) { object()[key] = std::move(value); }

bool BonusRecord::remove(const std::string& key) { return object().erase(key) > 0; }

void BonusRecord::save() { m_save.save(); }

} // namespace bonus
