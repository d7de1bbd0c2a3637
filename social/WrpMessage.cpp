/*
 * Converts an inbox message to and from the JSON object kept in the save. Reading passes each
 * value through trueLike, so a missing, empty or zero value leaves the field's default in place.
 */
#include "social/WrpMessage.h"

namespace social {

namespace {

// The pointer leads into `o` and is good only while `o` lives unchanged. Anything but an object
// gives null, so fromStored then returns a default message.
const nlohmann::json* trueLike(const nlohmann::json& o, const char* name) {
    if (!o.is_object()) return nullptr;
    auto it = o.find(name);
    if (it == o.end() || it->is_null()) return nullptr;
    if (it->is_string() && it->get<std::string>().empty()) return nullptr;
    if (it->is_number() && it->get<double>() == 0) return nullptr;
    if (it->is_boolean() && !it->get<bool>()) return nullptr;
    return &*it;
}

void readText(const nlohmann::json& o, const char* name, std::string& out) {
    if (const auto* v = trueLike(o, name)) {
        if (v->is_string()) out = v->get<std::string>();
        else if (v->is_number_integer()) out = std::to_string(v->get<std::int64_t>());
    }
}

void number(const nlohmann::json& o, const char* name, double& out) {
    if (const auto* v = trueLike(o, name); v && v->is_number()) out = v->get<double>();
}

} // namespace

WrpMessage WrpMessage::fromStored(const nlohmann::json& stored) {
    WrpMessage m;
    readText(stored, "uid", m.uid);
    readText(stored, "type", m.type);
    readText(stored, "text", m.text);
    readText(stored, "from", m.from);
    readText(stored, "data", m.data);
    std::string version;
    readText(stored, "version", version);
    if (!version.empty()) m.version = version;
    // A value that is true-like but no boolean, such as 1, counts as read.
    if (const auto* v = trueLike(stored, "read")) m.read = v->is_boolean() ? v->get<bool>() : true;
    number(stored, "readTime", m.readTime);
    number(stored, "createTime", m.createTime);
    return m;
}

nlohmann::json WrpMessage::stored() const {
    // A message without a version stores null there, which fromStored reads back as none.
    return {{"uid", uid},   {"type", type},
            {"text", text}, {"from", from},
            {"data", data}, {"version", version ? nlohmann::json(*version) : nlohmann::json()},
            {"read", read}, {"readTime", readTime},
            {"createTime", createTime}};
}

} // namespace social
