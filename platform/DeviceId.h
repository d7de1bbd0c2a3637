#pragma once
// The device id: 20 bytes of the system's secure random source as 40
// lowercase hexadecimal characters, kept twice (the device's encrypted store
// and the local store "UDID") so that it survives the loss of either.
#include <functional>
#include <optional>
#include <string>

#include "runtime/data/Bytes.h"

namespace bingo {

class DeviceIdStorage {
public:
    virtual ~DeviceIdStorage() = default;
    // Local store "UDID", field "UDID".
    virtual std::optional<std::string> localId() = 0;
    virtual void writeLocalId(const std::string& id) = 0; // set and write to disk
    // Encrypted item "UDID", the id's UTF-8 bytes.
    virtual std::optional<std::string> secureId() = 0;
    virtual void writeSecureId(const std::string& id) = 0;
};

using RandomBytesSource = std::function<std::optional<rt::Bytes>(std::size_t)>;

// Works the id out from both stores (the local store wins when they differ)
// and repairs whichever of them is missing or different. Raises a
// PlatformError when no id exists and the random source fails.
std::string resolveDeviceId(DeviceIdStorage& storage, const RandomBytesSource& random);

// An id with 40 lowercase hexadecimal characters.
bool isDeviceId(const std::string& text);

} // namespace bingo
