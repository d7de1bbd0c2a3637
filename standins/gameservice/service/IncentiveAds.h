#pragma once
// The operator's incentive ads as the service settles them. The session
// room's handshake issues a placement (a fresh "placeguid") to one player
// and signs it with the secret the service shares with the ad network; when
// the player has watched an ad to its end, the ad network sends its signed
// reward for that placement to the service's "/incentivAd" endpoint, server
// to server. Only such a verified reward pays: the client's "halvexReward"
// takes one unpaid verified reward of its own player, once.
#include <cstdint>
#include <optional>
#include <string>

#include "standins/gameservice/service/Database.h"

namespace gs {

struct IncentiveAdHandshake {
    std::string placeguid;
    std::string timeStamp; // seconds
    std::string signature;
};

// The endpoint's answer: an HTTP status and a short text.
struct IncentiveAdNotice {
    int status = 200;
    std::string text;
};

class IncentiveAds {
public:
    // A placement takes a reward for this long after its handshake.
    static constexpr std::int64_t kPlacementLifetimeMs = 24LL * 3600 * 1000;
    // A reward's time may run this far ahead of the service's clock.
    static constexpr std::int64_t kClockSkewMs = 60 * 1000;
    // Placements of one player still waiting for their ad; older ones go.
    static constexpr int kWaitingPlacementsPerPlayer = 16;
    // The largest reward body the endpoint reads.
    static constexpr std::size_t kMaxBodyBytes = 2048;

    // secret: shared with the ad network; empty switches the ads off.
    // placement: the operator's placement name, the prefix of every issued
    // placeguid (may be empty).
    IncentiveAds(Database& db, std::string secret, std::string placement);

    bool configured() const { return !m_secret.empty(); }
    // A new placement for the player (ServiceError when the ads are off).
    IncentiveAdHandshake issue(const std::string& user, std::int64_t nowMs);
    // The ad network's reward: the form body "placeguid=…&rewardTime=…&
    // rewardSignature=…", the signature being HMAC-SHA256 of the secret over
    // placeguid "\n" rewardTime, in lower-case hexadecimal.
    IncentiveAdNotice receiveReward(const std::string& body, std::int64_t nowMs);
    // Takes one verified, unpaid reward of the player; false when none waits.
    bool claim(const std::string& user);

    // The signature the ad network puts on a reward.
    static std::string rewardSignature(const std::string& secret, const std::string& placeguid,
                                       const std::string& rewardTime);
    // The signature the handshake carries.
    static std::string handshakeSignature(const std::string& secret, const std::string& user,
                                          const std::string& placeguid, const std::string& timeStamp);

private:
    void prune(const std::string& user, std::int64_t nowMs);

    Database& m_db;
    std::string m_secret;
    std::string m_placement;
};

// The reward body's three fields, each present once and of sound form
// (rewardTime whole seconds); nothing otherwise.
struct IncentiveAdReward {
    std::string placeguid;
    std::int64_t rewardTimeS = 0;
    std::string rewardTime;
    std::string rewardSignature;
};
std::optional<IncentiveAdReward> parseIncentiveAdReward(const std::string& body, std::string* why = nullptr);

} // namespace gs
