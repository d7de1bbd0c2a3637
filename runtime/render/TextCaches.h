#pragma once
// Process-wide caches of the text layout. Released at the very end of a
// program, after every text field is gone, so leak checkers see only real
// leaks. Fontconfig keeps a few blocks for the whole run whatever we do;
// programs link LeakCheckSuppressions.cpp to have the checker skip those.

namespace rt {

void releaseTextCaches();

} // namespace rt
