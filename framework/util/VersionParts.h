#pragma once
// Version texts such as "2.14.1": their dot-separated parts, and each part
// read as a whole number (a part that is not one reads as nothing, so callers
// can skip it rather than compare text).
#include <optional>
#include <string>
#include <vector>

namespace fw {

std::vector<std::string> versionParts(const std::string& text);
std::optional<long long> versionPartNumber(const std::string& part);

} // namespace fw
