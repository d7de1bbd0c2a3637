/*
 * Takes a default id from the build flags, then looks in the page's parameters for a replacement.
 */
#include "app/startup/SocialAppId.h"

#include "framework/dev/BuildFlags.h"

namespace bingo {

std::string socialAppIdOfBuild(const svc::LoginSettings& s, const std::map<std::string, std::string>& page) {
    const auto& flags = fw::BuildFlags::current();
    // QA wins when both flags are set.
    std::string appId = flags.isQA ? s.qa.appId : flags.isDev ? s.dev.appId : s.production.appId;
    // An empty page value keeps the build's id.
    if (auto it = page.find("fb_application_id"); it != page.end() && !it->second.empty()) appId = it->second;
    return appId;
}

} // namespace bingo
