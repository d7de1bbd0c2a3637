/*
 * Turns a player's details into a database object and asks the client to create it under a key
 * made from the user id.
 */
#include "tracking/MailSystem.h"

#include "framework/dev/Dev.h"
#include "standins/gameservice/client/GameClient.h"

namespace tracking {

gs::DbObject MailSystem::record(const MailingPlayer& player) {
    gs::DbObject props;
    props.set("name", player.name);
    props.set("email", std::string());
    props.set("to_send", true);
    props.set("gender", player.gender);
    props.set("entered", player.enteredSeconds);
    return props;
}

void MailSystem::addKey(gs::Client& client, const rt::Lifetime& owner, const MailingPlayer& player) {
    // An empty id would give the bare key "fb", shared by all players without one.
    if (player.userId.empty()) return fw::Dev::log("mailing: no user id, no record");
    // The error callback takes its own copy of the key for the log line.
    const std::string k = key(player.userId);
    client.objectDatabase().createObject(owner, kTable, k, record(player), [](gs::ObjectPtr) {},
                                         [k](const gs::Error& e) { fw::Dev::log("mailing: " + k + " not made: " + e.message); });
}

} // namespace tracking
