#pragma once
// The changes between two versions of an object, as a list of property
// paths set to a value or removed, so a save writes only what changed.
#include <nlohmann/json.hpp>

#include "standins/gameservice/client/Value.h"

namespace gs {

// [{"path":[...],"value":tagged}] for a set, [{"path":[...]}] for a removal.
nlohmann::json changesToWire(const DbObject& before, const DbObject& after);
// Throws WireError for malformed changes.
void applyChanges(DbObject& target, const nlohmann::json& changes);

} // namespace gs
