/*
 * Converts both kinds of friend to JSON and back. The readers check each value's type before
 * taking it, so a damaged or partial entry gives empty text, false flags or an empty data object
 * instead of an exception.
 */
#include "social/FriendRecords.h"

#include "service/SaveValues.h"

namespace social {

namespace {

bool flag(const nlohmann::json& e, const char* name) {
    auto it = e.is_object() ? e.find(name) : e.end();
    // Only a JSON true counts: a missing field, 1 or "true" reads as false.
    return it != e.end() && it->is_boolean() && it->get<bool>();
}

} // namespace

std::string recordText(const nlohmann::json& e, const char* name) {
    auto it = e.is_object() ? e.find(name) : e.end();
    return it != e.end() && it->is_string() ? it->get<std::string>() : std::string();
}

nlohmann::json friendEntry(const svc::FbFriend& f) {
    nlohmann::json e = {{"uid", f.uid}, {"name", f.name}, {"verified", f.verified}, {"invited", f.invited}};
    // May be left out because flag() reads an absent field as false.
    if (f.installed) e["installed"] = true;
    return e;
}

svc::FbFriend fbFriendOf(const nlohmann::json& e) {
    return {recordText(e, "uid"), recordText(e, "name"), flag(e, "installed"), flag(e, "invited"), flag(e, "verified")};
}

nlohmann::json friendRecord(const svc::Friend& f) { return {{"key", f.key()}, {"data", svc::toJson(f.object())}}; }

svc::Friend friendOf(const nlohmann::json& e) {
    auto data = e.is_object() ? e.find("data") : e.end();
    return {recordText(e, "key"),
            svc::toDbObject(data != e.end() && data->is_object() ? *data : nlohmann::json::object())};
}

} // namespace social
