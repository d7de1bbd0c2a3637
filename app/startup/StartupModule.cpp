// The start-up's module as the player's record: the login's user id and the
// record's attributes, read at each use by features made before either; and
// its parts' teardown.
#include "app/startup/StartupModule.h"

#include "app/startup/ServiceLoginPopup.h"
#include "lobby/NetworkError.h"

namespace bingo {

StartupModule::~StartupModule() = default;

std::string StartupModule::userId() const { return login ? login->userId() : std::string(); }

nlohmann::json* StartupModule::attribute(const std::string& key, const nlohmann::json& fallback) {
    if (!save || !save->loadedData()) return nullptr;
    return &save->getAttribute(key, fallback);
}

void StartupModule::saveRecord() {
    if (save && save->loadedData()) save->save();
}

void StartupContent::destroyOwners() {
    retryDialog.reset();
    roomDLC.reset();
    filesManager.reset();
    batches.reset();
}

void StartupLogin::destroyOwners() {
    login.reset();
    loginPopup.reset();
}

void StartupModule::destroyOwners() {
    // The retry dialog stands over every screen of the start: it goes first.
    retryDialog.reset();
    GuestMerges::destroyOwners();
    StartupRecord::destroyOwners();
    StartupLoading::destroyOwners();
    StartupLogin::destroyOwners();
    StartupContent::destroyOwners();
}

} // namespace bingo
