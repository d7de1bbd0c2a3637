/*
 * Reads and writes the first-showing stamps in the current player save and compares them with a
 * clock in seconds. isNew only reads; a caller has to call saveRoom to start the period.
 */
#include "lobby/NewFlag.h"

#include <cmath>

#include "framework/context/AppContext.h"
#include "framework/dev/Dev.h"
#include "framework/dev/SaveAccess.h"
#include "service/FBManager.h"

namespace lobby {

namespace {

std::function<double()>& clockSource() {
    static std::function<double()> clock;
    return clock;
}

} // namespace

void NewFlag::setClock(std::function<double()> clock) { clockSource() = std::move(clock); }

double NewFlag::now() {
    if (clockSource()) return clockSource()();
    const double connected = svc::FBManager::exists() ? svc::FBManager::instance().connectTimeStamp() : 0;
    const double running = fw::AppContext::exists() ? fw::AppContext::current().loop().nowMs() / 1000.0 : 0;
    return connected + running;
}

double NewFlag::getRoom(const std::string& key) {
    const fw::SaveAccess* save = fw::SaveAccess::current();
    if (!save) return 0;
    const nlohmann::json flags = save->attribute(kAttribute);
    if (!flags.is_object()) return 0;
    const auto it = flags.find(key);
    return it != flags.end() && it->is_number() ? it->get<double>() : 0;
}

// Each call overwrites the key's stamp and so restarts its 46 hours; getRoom giving 0 marks a
// first showing. An attribute that is no object is replaced by a fresh one.
void NewFlag::saveRoom(const std::string& key) {
    fw::SaveAccess* save = fw::SaveAccess::current();
    if (!save) {
        fw::Dev::log("NEW FLAG: no player save; the first showing of " + key + " is not kept");
        return;
    }
    nlohmann::json flags = save->attribute(kAttribute);
    if (!flags.is_object()) flags = nlohmann::json::object();
    flags[key] = std::llround(now());
    save->setAttribute(kAttribute, flags);
    save->requestSave();
}

bool NewFlag::isNew(const std::string& key) {
    const double first = getRoom(key);
    if (first == 0) return true;
    // The limit itself still counts as new: a stamp of 1000000 is new at 1165600 and no longer at
    // 1165601.
    return !(first + NEW_TIME < now());
}

} // namespace lobby
