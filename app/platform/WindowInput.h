#pragma once
// Wires the window to both listeners of its input: the stage (pointer,
// wheel, keys, text, focus) and the host (focus, Back key, swipes, touches).
// Closing the window quits the loop.
#include "app/platform/HostInput.h"
#include "runtime/display/Stage.h"
#include "runtime/window/Window.h"

namespace bingo {

void routeWindowInput(rt::Window& window, rt::Stage& stage, HostInput& host);

} // namespace bingo
