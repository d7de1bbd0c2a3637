#pragma once
// When the client asks the player for the publishing permission again: every
// reading counts one more round end in "FBdata"; the ask is due when the
// count reaches the bootstrap's interval (exactly equals it in the only-once
// mode). Devices of a low-memory model never get the prompt and never count.
#include <string>

#include "service/BootstrapSwitches.h"

namespace rt {
class LocalStore;
}

namespace svc {

bool shouldAskForPerms(rt::LocalStore& fbData, const BootstrapSwitches& switches, bool device,
                       const std::string& deviceModel);

} // namespace svc
