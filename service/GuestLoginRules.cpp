/*
 * Runs the checks in a fixed order and stops at the first that fails.
 */
#include "service/GuestLoginRules.h"

namespace svc {

std::optional<std::string> guestLoginProblem(const std::string& name, const std::string& prompt, bool female,
                                             bool male, const std::function<bool(const std::string&)>& isBadWord) {
    // An empty prompt must be skipped: find("") matches at 0 and would refuse every name.
    if (name.empty() || (!prompt.empty() && name.find(prompt) != std::string::npos)) return GUEST_NAME_INCORRECT;
    if (!female && !male) return GUEST_GENDER_MISSING;
    if (isBadWord && isBadWord(name)) return GUEST_NAME_INVALID;
    return std::nullopt;
}

} // namespace svc
