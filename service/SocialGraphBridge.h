#pragma once
// The login's graph requests over the social network: the profile
// ("/<id>"), the paged friend list ("/<id>/friends" with limit and offset),
// the likes ("/me/likes") and the incoming app requests
// ("/<id>/apprequests"), answered in the graph's JSON shapes. Like the
// graph, a failed call never answers.
#include <functional>
#include <string>

#include "service/FriendsReader.h"

namespace standin {
class SocialGraph;
}

namespace svc {

// token: the current access token, read at each request.
GraphRequest socialGraphBridge(standin::SocialGraph& network, std::function<std::string()> token);

} // namespace svc
