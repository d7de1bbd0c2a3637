/*
 * Holds one process-wide pointer to the registered save without owning it.
 */
#include "framework/dev/SaveAccess.h"

namespace fw {

namespace {
SaveAccess* s_current = nullptr;
} // namespace

SaveAccess* SaveAccess::current() { return s_current; }
void SaveAccess::setCurrent(SaveAccess* save) { s_current = save; }

} // namespace fw
