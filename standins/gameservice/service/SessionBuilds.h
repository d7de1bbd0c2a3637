#pragma once
// The build a session's client runs, as it names it when it joins its
// session room (the join data's "enviroment": "WEB" and "STANDALONE" on the
// web pages, "GOOGLE", "AMAZON" and "IOS" on the devices). What only one
// build offers goes only to a session of that build: the store promotion's
// coins (the Amazon build's download promotion) and the daily spinner's
// spins sold for coins (the devices'; the web sells them for real money
// only). A web guest ("GW…") plays on a web page whatever its join names.
#include <string>

#include "standins/gameservice/service/RoomLogic.h"

namespace gs {

// The build the join names, "" when it names none.
std::string sessionBuildOf(const std::string& userId, const TextMap& joinData);
// Whether the session's build holds the store promotion.
bool storePromotionBuild(const std::string& userId, const TextMap& joinData);
// Whether the session's build sells the daily spinner's spins for coins.
bool coinSpinsBuild(const std::string& userId, const TextMap& joinData);

} // namespace gs
