/*
 * Computes what turns one object into another and replays it on a target. The recursive diff
 * shares one path and one output list across its levels; applyChanges walks each path from the
 * target down and sets or removes the last name.
 */
#include "standins/gameservice/client/ObjectChanges.h"

#include "standins/gameservice/client/WireFormat.h"

namespace gs {

using nlohmann::json;

namespace {

void diff(const DbObject& before, const DbObject& after, json& path, json& out) {
    for (const auto& [name, value] : after.props()) {
        path.push_back(name);
        const Value* old = before.find(name);
        // Two objects are compared inside, so only the differing leaves are listed: {a:{x:1,y:2}}
        // to {a:{x:1,y:3}} gives the path a, y alone.
        if (old && old->object() && value.object()) {
            diff(*old->object(), *value.object(), path, out);
        } else if (!old || !(*old == value)) {
            out.push_back({{"path", path}, {"value", valueToWire(value)}});
        }
        // Undoes the push_back, so the next sibling starts from the parent's path.
        path.erase(path.end() - 1);
    }
    for (const auto& [name, value] : before.props()) {
        if (after.has(name)) continue;
        path.push_back(name);
        out.push_back({{"path", path}});
        path.erase(path.end() - 1);
    }
}

} // namespace

json changesToWire(const DbObject& before, const DbObject& after) {
    json out = json::array();
    json path = json::array();
    diff(before, after, path, out);
    return out;
}

void applyChanges(DbObject& target, const json& changes) {
    if (!changes.is_array()) throw WireError("changes are not a list");
    for (const json& change : changes) {
        const json& path = member(change, "path");
        if (!path.is_array() || path.empty() || path.size() > 32) throw WireError("malformed change path");
        DbObject* parent = &target;
        // Stops before the last name, which is the property to change; objects missing on the way
        // are created.
        for (std::size_t i = 0; i + 1 < path.size(); ++i) {
            if (!path[i].is_string()) throw WireError("malformed change path");
            const std::string name = path[i].get<std::string>();
            DbObject* child = parent->getObject(name);
            if (!child) {
                parent->set(name, DbObject());
                child = parent->getObject(name);
            }
            parent = child;
        }
        if (!path.back().is_string()) throw WireError("malformed change path");
        const std::string name = path.back().get<std::string>();
        if (change.contains("value")) parent->set(name, valueFromWire(change.at("value")));
        else parent->remove(name);
    }
}

} // namespace gs
