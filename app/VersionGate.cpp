/*
 * Tells whether an installed device build is at least as new as the version the login's switches
 * name for its store. The gate picks that version by platform, then both dotted strings are split,
 * padded to equal length and compared field by field as numbers.
 */
#include "app/VersionGate.h"

#include <charconv>
#include <optional>
#include <vector>

#include "platform/Platform.h"
#include "service/FBManager.h"

namespace bingo {

namespace {

std::vector<std::string> splitDots(const std::string& text) {
    std::vector<std::string> parts;
    std::string::size_type start = 0;
    while (true) {
        const auto dot = text.find('.', start);
        parts.push_back(text.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
        if (dot == std::string::npos) return parts;
        start = dot + 1;
    }
}

// The whole part must be digits that fit: "12" gives 12, while "3b", an empty part or an
// overflowing one gives nullopt.
std::optional<long long> number(const std::string& part) {
    long long value = 0;
    const char* end = part.data() + part.size();
    const auto [ptr, ec] = std::from_chars(part.data(), end, value);
    if (ec != std::errc() || ptr != end || part.empty()) return std::nullopt;
    return value;
}

} // namespace

// Numeric comparison puts 1.9 below 1.10, which text order would not; 2 and 2.0 are equal after
// padding and count as current.
bool installedVersionIsCurrent(const std::string& installed, const std::string& newest) {
    auto mine = splitDots(installed);
    auto theirs = splitDots(newest);
    while (mine.size() < theirs.size()) mine.push_back("0");
    while (theirs.size() < mine.size()) theirs.push_back("0");
    for (std::size_t i = 0; i < mine.size(); ++i) {
        const auto a = number(mine[i]);
        const auto b = number(theirs[i]);
        // A field unreadable on either side decides nothing; the next one does.
        if (!a || !b) continue;
        if (*a < *b) return false;
        if (*a > *b) return true;
    }
    return true;
}

bool VersionGate::validVersion(svc::FBManager& login) {
    // Off devices, or once the check is marked done, the answer is true without comparing.
    if (!Platform::isMobile() || login.hasCheckedForMobileAppUpdate()) return true;
    login.checkHasCheckedForMobileAppUpdate();
    const auto& s = login.switches();
    std::string newest = s.lastIOSVersion;
    if (Platform::isAndroid()) newest = Platform::isAmazon() ? s.lastAmazonVersion : s.lastGoogleVersion;
    return installedVersionIsCurrent(Platform::getVersionNumber(), newest);
}

} // namespace bingo
