#pragma once
// The mailing-list record of a new web player: one object of the "Mailing"
// table under "fb" and the player's user id. The player's e-mail address
// is not written: the record keeps its field, empty.
#include <string>

#include "runtime/core/Lifetime.h"
#include "standins/gameservice/client/Value.h"

namespace gs {
class Client;
}

namespace tracking {

struct MailingPlayer {
    std::string userId;
    std::string name;
    std::string gender;
    double enteredSeconds = 0; // UTC, by the service's clock
};

class MailSystem {
public:
    static constexpr const char* kTable = "Mailing";
    static std::string key(const std::string& userId) { return "fb" + userId; }
    static gs::DbObject record(const MailingPlayer& player);
    // Creates the record; neither its success nor its failure is reported
    // to the player (a failure is one log line).
    static void addKey(gs::Client& client, const rt::Lifetime& owner, const MailingPlayer& player);
};

} // namespace tracking
