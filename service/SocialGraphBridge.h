#pragma once
// The login's graph requests over the social network: the profile
// ("/<id>"), the paged friend list ("/<id>/friends" with limit and offset),
// the likes ("/me/likes"), the friends who do not play yet
// ("/me/invitable_friends" with limit) and the incoming app requests
// ("/<id>/apprequests"), answered in the graph's JSON shapes. Like the
// graph, a failed call never answers.
#include <functional>
#include <string>

#include "service/GetFriendsFB.h"

namespace standin {
class SocialGraph;
}

namespace svc {

// token: the current access token, read at each request.
GraphRequest socialGraphBridge(standin::SocialGraph& network, std::function<std::string()> token);

// The graph requests of what the player sends: the friend check
// ("/<id>/friends/<other>"), feed posts (POST "/<id>/feed") and the
// subscription query ("/<id>/payment.subscriptions").
using SendingGraph = std::function<void(const std::string& method, const std::string& path,
                                        const nlohmann::json& params, std::function<void(nlohmann::json)> done)>;
SendingGraph socialSendingBridge(standin::SocialGraph& network, std::function<std::string()> token);
// The hosting page's social dialogs: the request dialog ("apprequests": the
// recipients who got it), the feed dialog ("feed": the post's "post_id") and
// the subscription's pay dialog ("pay", action "create_subscription": the
// subscription's "id" and "status" "active"). {} when the player closed it,
// {"error": {"message"}} when the network refused.
std::function<void(const nlohmann::json& params, std::function<void(nlohmann::json)> done)>
socialDialogBridge(standin::SocialGraph& network, std::function<std::string()> token);

} // namespace svc
