/*
 * Decides whether an installed app is recent enough, by picking the newest version of its store
 * and comparing the two part by part.
 */
#include "app/startup/VersionGate.h"

#include <optional>
#include <vector>

#include "framework/util/VersionParts.h"
#include "platform/Platform.h"
#include "service/FBManager.h"

namespace bingo {

// "1.4" against "1.4.2" is padded to "1.4.0" and fails on 0 < 2. The first differing part decides,
// so "2.0" passes against "1.9".
bool installedVersionIsCurrent(const std::string& installed, const std::string& newest) {
    auto mine = fw::versionParts(installed);
    auto theirs = fw::versionParts(newest);
    while (mine.size() < theirs.size()) mine.push_back("0");
    while (theirs.size() < mine.size()) theirs.push_back("0");
    for (std::size_t i = 0; i < mine.size(); ++i) {
        const auto a = fw::versionPartNumber(mine[i]);
        const auto b = fw::versionPartNumber(theirs[i]);
        if (!a || !b) continue;
        if (*a < *b) return false;
        if (*a > *b) return true;
    }
    return true;
}

bool VersionGate::validVersion(svc::FBManager& login) {
    if (!Platform::isMobile() || login.hasCheckedForMobileAppUpdate()) return true;
    // Marked before the comparison, so even after a false the next call returns true; the caller
    // has to act on the first answer.
    login.checkHasCheckedForMobileAppUpdate();
    const auto& s = login.switches();
    std::string newest = s.lastIOSVersion;
    if (Platform::isAndroid()) newest = Platform::isAmazon() ? s.lastAmazonVersion : s.lastGoogleVersion;
    return installedVersionIsCurrent(Platform::getVersionNumber(), newest);
}

} // namespace bingo
