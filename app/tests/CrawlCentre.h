#pragma once
// Whether a window stands in the middle of the stage, as the game places
// its windows (fw::centrePanelOnStage): by its panel, the child "panel" of
// its art, else the largest part it draws that is not its shade. Popups that
// dim nothing (toasts, tooltips, side panels, the tutorial's guide box)
// stand where their design puts them and are not windows here.
#include <optional>
#include <string>

#include "runtime/display/DisplayObject.h"
#include "runtime/display/Geometry.h"
#include "runtime/display/Graphics.h"
#include "runtime/display/Stage.h"

namespace apptest::crawl {

// The drawing an object makes itself (a shape's, a sprite's own), if any.
const rt::Graphics* graphicsOf(const rt::DisplayObject& o);
// A shade: a drawing whose fills are all dark and see-through.
bool isShade(const rt::DisplayObject& o);

struct Panel {
    std::string name;
    rt::Rect box; // on the stage
    bool named;   // the art's own "panel"
};
// The panel of a window's art: its child "panel" nearest the top, else the
// largest part it draws that is neither its shade nor a backdrop of the
// whole stage.
std::optional<Panel> panelOf(const rt::Stage& stage, const rt::DisplayObject& frame);

// "<panel> stands 40 px left of the stage's middle ..." for the panel of a
// window (a popup's content over a shade of the whole stage) off the middle
// of the stage by more than a few pixels: across, and up or down too for art
// that names its panel (the game centres those both ways); else empty.
std::string offTheMiddle(const rt::Stage& stage, const rt::DisplayObject& frame);

} // namespace apptest::crawl
