#pragma once
// Wires a window to the stage: pointer, wheel, keys and text go to the
// stage's input entry points, focus changes to activate/deactivate, closing
// the window quits the loop.
#include "runtime/display/Stage.h"
#include "runtime/window/Window.h"

namespace rt {

// The modifier keys held during a key press, as the stage takes them.
KeyModifiers keyModifiers(const KeyPress& k);

// The callbacks that feed the stage, for a caller that wraps some of them
// with listeners of its own before installing them.
WindowCallbacks stageInputCallbacks(Stage& stage);

void routeInputToStage(Window& window, Stage& stage);

} // namespace rt
