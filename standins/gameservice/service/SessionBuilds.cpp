/*
 * Settles a session's build from its user id first, then its join data, and both offer checks
 * compare that one name.
 */
#include "standins/gameservice/service/SessionBuilds.h"

namespace gs {

namespace {

constexpr const char* kBuildKey = "enviroment"; // the client's own spelling
constexpr const char* kWebBuild = "WEB";

} // namespace

std::string sessionBuildOf(const std::string& userId, const TextMap& joinData) {
    // Tested before the join data: a "GW" id joining as "IOS" still counts as "WEB".
    if (userId.rfind("GW", 0) == 0) return kWebBuild;
    const auto named = joinData.find(kBuildKey);
    return named == joinData.end() ? std::string() : named->second;
}

bool storePromotionBuild(const std::string& userId, const TextMap& joinData) {
    return sessionBuildOf(userId, joinData) == "AMAZON";
}

bool coinSpinsBuild(const std::string& userId, const TextMap& joinData) {
    const std::string build = sessionBuildOf(userId, joinData);
    // The match is exact, so "" or "ios" gets false.
    return build == "GOOGLE" || build == "AMAZON" || build == "IOS";
}

} // namespace gs
