#pragma once
// Wires a window to the stage: pointer, wheel, keys and text go to the
// stage's input entry points, focus changes to activate/deactivate, closing
// the window quits the loop.
#include "runtime/display/Stage.h"
#include "runtime/window/Window.h"

namespace rt {

void routeInputToStage(Window& window, Stage& stage);

} // namespace rt
