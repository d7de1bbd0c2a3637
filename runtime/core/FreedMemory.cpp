#include "runtime/core/FreedMemory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace rt {

void handBackFreedMemory() {
#if defined(__GLIBC__)
    // Also gives back the free pages inside the heap, not only at its top.
    malloc_trim(0);
#endif
}

} // namespace rt
