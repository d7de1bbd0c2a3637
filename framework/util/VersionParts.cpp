/*
 * Cuts a text at its dots and reads a single part as a number, with no state between calls.
 */
#include "framework/util/VersionParts.h"

#include <charconv>

namespace fw {

std::vector<std::string> versionParts(const std::string& text) {
    std::vector<std::string> parts;
    std::string::size_type start = 0;
    while (true) {
        const auto dot = text.find('.', start);
        // Neighbouring dots give an empty part, so "2..1" has three.
        parts.push_back(text.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
        if (dot == std::string::npos) return parts;
        start = dot + 1;
    }
}

std::optional<long long> versionPartNumber(const std::string& part) {
    long long value = 0;
    const char* end = part.data() + part.size();
    const auto [ptr, ec] = std::from_chars(part.data(), end, value);
    // from_chars stops at the first non-digit, so the ptr check rejects "1b"; overflow arrives in
    // ec.
    if (ec != std::errc() || ptr != end || part.empty()) return std::nullopt;
    return value;
}

} // namespace fw
