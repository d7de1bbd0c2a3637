#pragma once
// Small steps the template screens share: switching to a role's default
// kind, restarting the current level, and reading a level number from a
// clip name.
#include <string>

#include "framework/screens/ScreenKind.h"
#include "framework/screens/UIManager.h"

namespace fw::templateflow {

// Switches to the manager's kind for that role; logs when there is none.
void switchToRole(const ScreenKind UIManager::*role, const char* roleName);
// Notes the world's level, ends the world and makes a new one for it.
void retryLevel();
// The whole number at the start of text ("12abc" is 12), 0 when none.
int leadingNumber(const std::string& text);

} // namespace fw::templateflow
