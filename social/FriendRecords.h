#pragma once
// The stored forms of the two friend lists, shared by the web's local store
// and the devices' cache files: a social-network entry as
// {uid, name, installed (only when true), verified, invited}, and a team
// member as {key, data} with the friend's stored object.
#include <nlohmann/json.hpp>

#include "service/FriendLists.h"

namespace social {

nlohmann::json friendEntry(const svc::FbFriend& entry);
svc::FbFriend fbFriendOf(const nlohmann::json& entry);
nlohmann::json friendRecord(const svc::Friend& record);
svc::Friend friendOf(const nlohmann::json& record);
// The text of a field, "" when it is absent or not text.
std::string recordText(const nlohmann::json& record, const char* name);

} // namespace social
