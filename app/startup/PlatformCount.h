#pragma once
// Start counts per device and runtime, kept in the save attribute
// "platforms": the key is the manufacturer, the operating system and the
// runtime version joined by ";".
#include <string>

#include <nlohmann/json.hpp>

namespace bingo {

std::string platformKey(const std::string& manufacturer, const std::string& os, const std::string& runtimeVersion);
// Adds one start under `key` in properties["platforms"] (made an object when
// it is missing or not one); the new count.
std::int64_t countPlatformStart(nlohmann::json& properties, const std::string& key);

} // namespace bingo
