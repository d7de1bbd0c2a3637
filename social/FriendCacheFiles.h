#pragma once
// The device builds' friend cache files, "friends" (the social network's
// entries) and "friendsplayerio" (the team's stored records) in the
// application storage's friends folder. Both are written whole at each team
// announcement and read back in the order written at the next start, so the
// team shows before the social network answers. A missing file reads as an
// empty list; a damaged one is logged and reads as empty too.
#include "runtime/store/AppStorage.h"
#include "service/FriendLists.h"

namespace social {

svc::FriendCaches friendCacheFiles(rt::AppStorage storage);

} // namespace social
