#pragma once
// The secrets the game service issues to guests at their first connection
// ("mb" + device id, "GW…" web guests), kept in the secure store under the
// connection's user id. The guest's id is no credential on its own: only the
// issued secret lets the service tell this guest from anyone who knows the id.
#include <optional>
#include <string>

namespace rt {
class SecureStore;
}

namespace svc {

class GuestCredentials {
public:
    explicit GuestCredentials(rt::SecureStore& store) : m_store(store) {}

    std::optional<std::string> secret(const std::string& connectionUserId) const;
    // False when the store could not keep it (logged by the store).
    bool keep(const std::string& connectionUserId, const std::string& secret);
    void forget(const std::string& connectionUserId);

private:
    static std::string keyOf(const std::string& connectionUserId);
    rt::SecureStore& m_store;
};

// A short, non-secret form of a device id for the help screen and analytics:
// the first eight hexadecimal digits of its SHA-256, so the id itself (the
// guest's key at the service) is never shown.
std::string shortDeviceTag(const std::string& deviceId);

} // namespace svc
