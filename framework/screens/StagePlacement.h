#pragma once
// Popup art drawn for the phones' 960 x 640 stage, shown on a stage of
// another size (the web page's 760 x 580, the wide phone's 1136 x 640): its
// panel goes to the middle of the stage, made smaller only as far as it must
// be to stand whole on it with a sixteenth of the stage free on every side,
// and its shade is stretched over the whole stage.
// Art a tablet has already scaled to its stage keeps that scale (or less, to
// stand whole) and goes to the middle of the tablet's stage the same way.
#include <string>

#include "runtime/display/DisplayObject.h"
#include "runtime/display/DisplayObjectContainer.h"

namespace fw {

// frame: the popup's content, on the stage; panel and shade: its children
// (the shade may be null). Returns whether it placed the frame.
bool centrePanelOnStage(rt::DisplayObject& frame, const rt::DisplayObject& panel, rt::DisplayObject* shade);

// The same for art whose panel is its child "panel" and whose shade is its
// child of the given name (none: no shade). Returns whether it placed it.
bool centreNamedPanelOnStage(rt::DisplayObjectContainer* frame, const std::string& shade);

// A popup whose art draws no shade of its own: its panel goes to the middle
// of the stage at the scale its content already has (a tablet's), and a
// shade over the whole stage, "stageShade", goes behind it, so it dims what
// lies beneath and takes the clicks that miss the panel. Placed again, it
// keeps its one shade. Returns whether it placed the frame (not off the stage).
bool centreOverStageShade(rt::DisplayObjectContainer& frame, const rt::DisplayObject& panel);

} // namespace fw
