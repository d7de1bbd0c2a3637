/*
 * Keeps one secret per connection user id. Reading, writing and removing share keyOf(), so
 * changing its prefix would leave secrets already stored out of reach.
 */
#include "service/GuestCredentials.h"

#include "runtime/data/Crypto.h"
#include "runtime/store/SecureStore.h"

namespace svc {

std::string GuestCredentials::keyOf(const std::string& connectionUserId) { return "gs-guest-auth:" + connectionUserId; }

std::optional<std::string> GuestCredentials::secret(const std::string& connectionUserId) const {
    auto value = m_store.getText(keyOf(connectionUserId));
    // An empty text counts as no secret.
    if (value && value->empty()) return std::nullopt;
    return value;
}

bool GuestCredentials::keep(const std::string& connectionUserId, const std::string& secret) {
    return m_store.setText(keyOf(connectionUserId), secret);
}

void GuestCredentials::forget(const std::string& connectionUserId) { m_store.remove(keyOf(connectionUserId)); }

// Eight hex digits are 32 bits, so two devices can share a tag.
std::string shortDeviceTag(const std::string& deviceId) { return rt::sha256Hex(deviceId).substr(0, 8); }

} // namespace svc
