#include "platform/RuntimeDeviceIdStorage.h"

#include "runtime/core/DebugOut.h"

namespace bingo {

namespace {
constexpr const char* kName = "UDID";

// Only a well-formed id is taken from a store; anything else counts as absent
// (and is then repaired from the other store).
std::optional<std::string> wellFormed(std::optional<std::string> id, const char* where) {
    if (id && !isDeviceId(*id)) {
        rt::debugOut(std::string("device id in the ") + where + " is malformed; ignored");
        return std::nullopt;
    }
    return id;
}
} // namespace

std::optional<std::string> RuntimeDeviceIdStorage::localId() {
    const auto value = m_stores.store(kName).get(kName);
    return wellFormed(value.is_string() ? std::optional(value.get<std::string>()) : std::nullopt, "local store");
}

void RuntimeDeviceIdStorage::writeLocalId(const std::string& id) {
    auto& store = m_stores.store(kName);
    store.set(kName, id);
    store.flush();
}

std::optional<std::string> RuntimeDeviceIdStorage::secureId() {
    return wellFormed(m_secure.getText(kName), "secure store");
}

void RuntimeDeviceIdStorage::writeSecureId(const std::string& id) { m_secure.setText(kName, id); }

} // namespace bingo
