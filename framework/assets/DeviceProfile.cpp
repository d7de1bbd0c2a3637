/*
 * Holds the one process-wide device profile in a function-local static, built on first use.
 */
#include "framework/assets/DeviceProfile.h"

namespace fw {

namespace {
DeviceProfile& profile() {
    static DeviceProfile p;
    return p;
}
} // namespace

const DeviceProfile& DeviceProfile::current() { return profile(); }

void DeviceProfile::set(const DeviceProfile& p) { profile() = p; }

} // namespace fw
