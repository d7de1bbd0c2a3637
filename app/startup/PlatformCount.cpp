/*
 * Builds the key of a device and runtime, and counts starts under it directly in the caller's
 * JSON, repairing containers of the wrong type on the way.
 */
#include "app/startup/PlatformCount.h"

namespace bingo {

std::string platformKey(const std::string& manufacturer, const std::string& os, const std::string& runtimeVersion) {
    return manufacturer + ";" + os + ";" + runtimeVersion;
}

std::int64_t countPlatformStart(nlohmann::json& properties, const std::string& key) {
    if (!properties.is_object()) properties = nlohmann::json::object();
    auto& platforms = properties["platforms"];
    if (!platforms.is_object()) platforms = nlohmann::json::object();
    const auto& held = platforms[key];
    // A new key reads as null here; null, text, zero or a negative count restart at 1, while 4
    // becomes 5.
    const std::int64_t count = (held.is_number_integer() && held.get<std::int64_t>() > 0 ? held.get<std::int64_t>() : 0) + 1;
    platforms[key] = count;
    return count;
}

} // namespace bingo
