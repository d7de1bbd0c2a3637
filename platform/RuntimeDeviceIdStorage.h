#pragma once
// The device id's two homes on this machine: the local store "UDID" and the
// user-only secure store standing for the device's encrypted store.
#include "platform/DeviceId.h"
#include "runtime/store/LocalStores.h"
#include "runtime/store/SecureStore.h"

namespace bingo {

class RuntimeDeviceIdStorage final : public DeviceIdStorage {
public:
    RuntimeDeviceIdStorage(rt::LocalStores& stores, rt::SecureStore& secure) : m_stores(stores), m_secure(secure) {}

    std::optional<std::string> localId() override;
    void writeLocalId(const std::string& id) override;
    std::optional<std::string> secureId() override;
    void writeSecureId(const std::string& id) override;

private:
    rt::LocalStores& m_stores;
    rt::SecureStore& m_secure;
};

} // namespace bingo
