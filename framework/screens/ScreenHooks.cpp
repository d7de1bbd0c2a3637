/*
 * Hands out one shared ScreenHooks object, built on first use.
 */
#include "framework/screens/ScreenHooks.h"

namespace fw {

ScreenHooks& ScreenHooks::current() {
    static ScreenHooks hooks;
    return hooks;
}

} // namespace fw
