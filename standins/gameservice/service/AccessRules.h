#pragma once
// Which tables a player may read and write, and how much of another
// player's object it sees.
#include <string>

#include "standins/gameservice/client/Value.h"

namespace gs {

class AccessRules {
public:
    // Throw ServiceError AccessDenied (or InvalidRequest for unknown tables).
    static void checkRead(const std::string& userId, const std::string& table, const std::string& key);
    static void checkWrite(const std::string& userId, const std::string& table, const std::string& key);
    // Attributes only the service sets ("tester", "cheating" in the player's
    // data) must come out of a client's write as they went in.
    // The operators banned this player: "cheating" true in its object's data.
    static bool isBanned(const DbObject& playerObject);
    static void checkClientChange(const std::string& table, const DbObject& before, const DbObject& after);
    // What a reader sees of an object: all of its own, a friend's view of
    // another player's object.
    static DbObject view(const std::string& userId, const std::string& table, const std::string& key,
                         const DbObject& props);
};

} // namespace gs
