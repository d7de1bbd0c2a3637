#pragma once
// The power-up stock as the player's client holds it and as the service's
// record took it, id by id: a flow that pays power-ups ends with the two
// equal once its save is in.
#include <map>
#include <string>

#include "StartupWorld.h"
#include "economy/PowerUps.h"
#include "standins/gameservice/service/Service.h"

namespace apptest {

using PowerUpCounts = std::map<std::string, int>;

inline PowerUpCounts heldPowerUps(StartupWorld& w) {
    PowerUpCounts out;
    for (const std::string& id : eco::PowerUps::POWER_UPS())
        if (const int n = static_cast<int>(w.shell->economy()->powerUpInventory().count(id)); n > 0) out[id] = n;
    return out;
}

inline PowerUpCounts storedPowerUps(gs::Service& service, const std::string& userId) {
    PowerUpCounts out;
    auto stored = service.objects().load("PlayerObjects", userId);
    const gs::DbObject* data = stored ? stored->props.getObject("data") : nullptr;
    const gs::DbObject* held = data ? data->getObject("powerUps") : nullptr;
    for (const std::string& id : eco::PowerUps::POWER_UPS()) {
        const gs::Value* v = held ? held->find(id) : nullptr;
        if (const int n = v ? static_cast<int>(v->asNumber().value_or(0)) : 0; n > 0) out[id] = n;
    }
    return out;
}

inline PowerUpCounts storedPowerUps(StartupWorld& w) {
    return storedPowerUps(*w.shell->embeddedService(), w.shell->login().connectionUserId());
}

// Saves the record and waits until the service's record holds what the
// client holds; false when it never does (the service refused a rise).
inline bool stockSaved(StartupWorld& w, int frames = 600) {
    w.shell->save()->save();
    return w.runUntil([&] { return !w.shell->save()->unsaved() && storedPowerUps(w) == heldPowerUps(w); }, frames);
}

} // namespace apptest
