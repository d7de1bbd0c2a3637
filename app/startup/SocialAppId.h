#pragma once
#include <map>
#include <string>

#include "service/LoginSettings.h"

namespace bingo {

// The social-network app id this build logs in under, by the login's own
// rule: the build kind's id, unless the hosting page names another. Only
// tokens issued to it admit a player to the embedded service.
std::string socialAppIdOfBuild(const svc::LoginSettings& s, const std::map<std::string, std::string>& page);

} // namespace bingo
