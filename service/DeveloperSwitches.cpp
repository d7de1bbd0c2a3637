/*
 * With BINGO_DEV_BUILD defined, both functions search the page address as plain text; otherwise
 * they ignore it and return nothing or false.
 */
#include "service/DeveloperSwitches.h"

namespace svc {

#ifdef BINGO_DEV_BUILD

std::optional<std::string> forcedRecordId(const std::string& pageAddress) {
    const auto at = pageAddress.find("changeID=");
    if (at == std::string::npos) return std::nullopt;
    // Skips the nine characters of "changeID="; "?changeID=42&x=1" then ends at "&" and yields
    // "42".
    const auto start = at + 9;
    const auto end = pageAddress.find_first_of("&#", start);
    std::string id = pageAddress.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (id.empty()) return std::nullopt;
    return id;
}

bool testModeRequested(const std::string& pageAddress) { return pageAddress.find("testAll") != std::string::npos; }

#else

std::optional<std::string> forcedRecordId(const std::string&) { return std::nullopt; }
bool testModeRequested(const std::string&) { return false; }

#endif

} // namespace svc
