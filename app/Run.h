#pragma once
// Runs the program: the game's shell (StartupShell) in a window on the real
// clock, or headless on the virtual clock. Returns the
// exit code: 0, or 1 when it cannot start (its reason on stderr).
#include "app/Options.h"

namespace bingo {

int run(const Options& options);

} // namespace bingo
