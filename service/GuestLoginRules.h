#pragma once
// The checks of the name and gender a device guest types in to play.
#include <functional>
#include <optional>
#include <string>

namespace svc {

inline constexpr const char* GUEST_NAME_INCORRECT = "Type a correct username";
inline constexpr const char* GUEST_GENDER_MISSING = "Please select gender";
inline constexpr const char* GUEST_NAME_INVALID = "Type a valid username";

// The first problem, in the order the popup tells them; none when the guest may play.
std::optional<std::string> guestLoginProblem(const std::string& name, const std::string& prompt, bool female,
                                             bool male, const std::function<bool(const std::string&)>& isBadWord);

} // namespace svc
