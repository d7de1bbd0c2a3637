#pragma once
// Runs the program: the demo scene on a stage, in a window on the real
// clock or headless on the virtual clock. Returns the exit code.
#include "apps/bingo/Options.h"

namespace bingo {

int run(const Options& options);

} // namespace bingo
