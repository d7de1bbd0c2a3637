#pragma once
// The players the service knows to hold the game's subscription (the
// "premium" player of the social network, bought through the store's
// subscription dialog and sold by the network). The service asks the
// network, the seller, as it checks any purchase with its seller, each time
// a player of the network is admitted, and records the answer: a
// subscriber from then, or no longer one. What a client says of itself
// counts for nothing; a guest is never a subscriber.
#include <string>

#include "standins/gameservice/service/Database.h"
#include "standins/gameservice/service/TokenVerifier.h"

namespace gs {

// Records whether the social network's user (its id without "fb") holds the
// subscription now, as the verifier says.
void verifySubscription(Database& db, const TokenVerifier& verifier, const std::string& socialUserId);

// Records the network's word on the player ("fb" and the network's id): a
// subscriber from now, or no longer one.
void recordSubscription(Database& db, const std::string& userId, bool subscribed);

// Whether the player ("fb" and the network's id) was a subscriber at its
// last admission.
bool recordedSubscriber(Database& db, const std::string& userId);

} // namespace gs
