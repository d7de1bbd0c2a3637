#pragma once
// The publisher's reward endpoint as the operator's ad network reaches it,
// server to server: when a player has watched an incentive ad to its end,
// the network sends the signed reward to the address the publisher's page
// object named ("rewardUrl"), and only an accepted reward is reported to
// the page.
#include <string>

namespace standin {

struct AdRewardReply {
    int status = 0;  // an HTTP status; 200 accepts the reward
    std::string text;
};

class AdRewardEndpoint {
public:
    virtual ~AdRewardEndpoint() = default;
    // One reward, as a form body ("placeguid=…&rewardTime=…&rewardSignature=…").
    virtual AdRewardReply post(const std::string& url, const std::string& formBody) = 0;
};

} // namespace standin
