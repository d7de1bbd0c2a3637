// The start-up's module as the player's record: the login's user id and the
// record's attributes, read at each use by features made before either.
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

void StartupModule::destroyOwners() {
    retryDialog.reset();
    deviceMerge.reset();
    webMerge.reset();
    guestRecords.reset();
    activation.reset();
    save.reset();
    updateHost.reset();
    preloader.reset();
    postLoader.reset();
    login.reset();
    loginPopup.reset();
    roomDLC.reset();
    filesManager.reset();
    batches.reset();
}

void StartupModule::release() {
    if (preloader) preloader->release();
}

} // namespace bingo
