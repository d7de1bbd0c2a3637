/*
 * Combines a device filter with a counter that is flushed before the answer is given, so each
 * counted call survives a restart.
 */
#include "service/PermsRule.h"

#include "runtime/store/LocalStore.h"
#include "service/StoredValues.h"

namespace svc {

bool shouldAskForPerms(rt::LocalStore& fbData, const BootstrapSwitches& switches, bool device,
                       const std::string& deviceModel) {
    if (device)
        for (const auto& model : switches.lowMemoryDevices)
            if (!model.empty() && deviceModel.find(model) != std::string::npos) return false;
    const std::int64_t count = static_cast<std::int64_t>(storedInt(fbData, "askedForPermsCount")) + 1;
    writeFlushed(fbData, "askedForPermsCount", count);
    // With an interval of 3, a count of 4 gives false here and true below.
    if (switches.askForPermsOnlyOnce) return count == switches.askedForPermsInterval;
    return count >= switches.askedForPermsInterval;
}

} // namespace svc
