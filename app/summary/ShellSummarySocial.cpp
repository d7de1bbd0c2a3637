/*
 * Permission questions go straight to the login or the platform, while shares, share records and
 * story posts go through the social features, looked up afresh in each call and skipped when the
 * lookup gives null. Story arguments arrive as loose JSON, so small readers turn a missing or
 * wrongly typed field into 0, false or an empty string instead of throwing.
 */
#include "app/summary/ShellSummarySocial.h"

#include "app/social/ShellSocial.h"
#include "framework/dev/Dev.h"
#include "platform/Platform.h"
#include "service/FBManager.h"

namespace bingo {

namespace {

// The end iterator also stands in for args that are not an object, so one test covers both cases.
// Only a JSON integer counts: 5 gives 5, but 5.0 and "5" give 0.
int number(const nlohmann::json& args, const char* name) {
    auto it = args.is_object() ? args.find(name) : args.end();
    return it != args.end() && it->is_number_integer() ? it->get<int>() : 0;
}

bool flag(const nlohmann::json& args, const char* name) {
    auto it = args.is_object() ? args.find(name) : args.end();
    return it != args.end() && it->is_boolean() && it->get<bool>();
}

std::string text(const nlohmann::json& args, const char* name) {
    auto it = args.is_object() ? args.find(name) : args.end();
    return it != args.end() && it->is_string() ? it->get<std::string>() : std::string();
}

} // namespace

bool ShellSummarySocial::shouldAskForPerms() { return m_login.shouldAskForPerms(); }

bool ShellSummarySocial::connected() const { return m_login.fbConneted(); }

std::optional<std::vector<std::string>> ShellSummarySocial::currentPermissions() {
    return Platform::facebookCurrentPermissions();
}

void ShellSummarySocial::askedForPerms() { m_login.askedForPerms(); }

void ShellSummarySocial::requestPublishPermission(const std::string& permission) {
    // The callback is empty, so the player's answer changes nothing here.
    Platform::facebookPublishPermissions(m_life, {permission}, [] {});
}

void ShellSummarySocial::requestShared(std::int64_t t, const std::string& kind) {
    if (ShellSocial* social = m_social()) social->socialRequests().requestShared(t, kind);
}

void ShellSummarySocial::saveCurrentShare(std::int64_t t, const std::string& kind) {
    if (ShellSocial* social = m_social()) social->share().saveCurrentShare(static_cast<double>(t), kind);
}

void ShellSummarySocial::post(const std::string& story, const nlohmann::json& args) {
    ShellSocial* social = m_social();
    if (!social) return;
    social::GameAction& a = social->gameAction();
    // Read once for all stories; a post without the field counts as not explicit.
    const bool explicitShare = flag(args, "explicit");
    if (story == "reachLevel") a.reachLevel(number(args, "level"), explicitShare);
    else if (story == "unlockRoom") a.unlockRoom(number(args, "room"), explicitShare);
    else if (story == "masteredRoom") a.masteredRoom(number(args, "room"), explicitShare);
    else if (story == "discoverClue")
        a.discoverClue(number(args, "room"), text(args, "clue"), explicitShare);
    else fw::Dev::log("story post \"" + story + "\" is not one the game makes; nothing is posted");
}

void ShellSummarySocial::share(const std::string& kind, bool explicitShare, std::int64_t t, long long earned) {
    ShellSocial* social = m_social();
    if (!social) return;
    // Any kind other than "firstPlace" is shared as coins, and only that branch uses earned.
    if (kind == "firstPlace") social->gameAction().firstPlaceBingo(static_cast<double>(t), explicitShare);
    else social->gameAction().shareCoins(static_cast<double>(t), earned, explicitShare);
}

} // namespace bingo
