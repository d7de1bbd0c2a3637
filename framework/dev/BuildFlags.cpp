/*
 * Holds the one set of flags, shared by reference across the program.
 */
#include "framework/dev/BuildFlags.h"

namespace fw {

BuildFlags& BuildFlags::current() {
    static BuildFlags flags;
    return flags;
}

} // namespace fw
