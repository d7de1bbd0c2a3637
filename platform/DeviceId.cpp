/*
 * Settles one id from two stores in a single pass: a stored id is reused and copied to the store
 * that lacks it, and random bytes are drawn only when both are empty.
 */
#include "platform/DeviceId.h"

#include <algorithm>

#include "platform/PlatformError.h"
#include "runtime/data/Crypto.h"

namespace bingo {

bool isDeviceId(const std::string& text) {
    return text.size() == 40 && std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
    });
}

std::string resolveDeviceId(DeviceIdStorage& storage, const RandomBytesSource& random) {
    // Empty text stands for "absent" in both stores.
    std::string local = storage.localId().value_or(std::string{});
    const std::string secure = storage.secureId().value_or(std::string{});
    if (!secure.empty()) {
        if (local.empty()) {
            local = secure;
            storage.writeLocalId(local);
        } else if (local != secure) {
            storage.writeSecureId(local);
        }
        return local;
    }
    if (local.empty()) {
        auto bytes = random(20);
        // Checked before any write, so a short or missing result leaves both stores untouched; 20
        // bytes give the 40 characters isDeviceId() expects.
        if (!bytes || bytes->size() != 20) throw PlatformError("no secure random source for the device id");
        local = rt::toHex(*bytes);
        storage.writeLocalId(local);
    }
    storage.writeSecureId(local);
    return local;
}

} // namespace bingo
