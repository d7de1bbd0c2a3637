/*
 * Reads and writes one flag inside a JSON object in the save; each write changes a copy of the
 * whole object, so its other keys survive.
 */
#include "profile/PatternProfile.h"

#include "service/Save.h"

namespace profile {

namespace {
constexpr const char* kAttribute = "patternProfile";
constexpr const char* kKey = "verifyAllJewelsUnlocked";
}

std::int32_t PatternProfile::verifyAllJewelsUnlocked() {
    nlohmann::json object = m_save.getAttribute(kAttribute, nlohmann::json::object());
    if (!object.is_object()) object = nlohmann::json::object();
    const nlohmann::json value = object.value(kKey, nlohmann::json());
    // Only the integers 0 and 1 pass: 2, true or "1" falls through and is replaced by 0.
    if (value.is_number_integer() && (value.get<std::int64_t>() == 0 || value.get<std::int64_t>() == 1))
        return static_cast<std::int32_t>(value.get<std::int64_t>());
    // Set without calling save, unlike the setter below.
    object[kKey] = 0;
    m_save.setAttribute(kAttribute, object);
    return 0;
}

void PatternProfile::setVerifyAllJewelsUnlocked(std::int32_t value) {
    nlohmann::json object = m_save.getAttribute(kAttribute, nlohmann::json::object());
    if (!object.is_object()) object = nlohmann::json::object();
    object[kKey] = value;
    m_save.setAttribute(kAttribute, object);
    m_save.save(svc::Save::SaveCallback{}, svc::Save::ErrorCallback{});
}

} // namespace profile
