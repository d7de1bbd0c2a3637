/*
 * Centres a popup's panel by moving its whole frame, then fits a shade to the stage by undoing the
 * frame's scale and offset. The panel is measured in the frame's own coordinates, so the frame's
 * current scale and position do not affect the box. Each function checks its conditions before
 * changing anything, and a false return leaves the frame as it was.
 */
#include "framework/screens/StagePlacement.h"

#include <algorithm>
#include <cmath>

#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"

namespace fw {

bool centrePanelOnStage(rt::DisplayObject& frame, const rt::DisplayObject& panel, rt::DisplayObject* shade) {
    rt::Stage* stage = frame.stage();
    const double base = frame.scaleX();
    // One factor is applied both ways and later divided by, so the frame's scale must be uniform
    // and positive.
    if (!stage || base <= 0 || frame.scaleY() != base) return false;
    const double width = stage->stageWidth(), height = stage->stageHeight();
    const rt::Rect box = panel.getBounds(&frame);
    if (width <= 0 || height <= 0 || box.width <= 0 || box.height <= 0) return false;
    // A sixteenth of the stage stays free on every side: no window reaches
    // the stage's edges, on the web page's smaller stage as on the devices'.
    const double across = width / 16, down = height / 16;
    // The current scale is the upper limit, so art is never enlarged. On a 760 x 580 stage a 700 x
    // 500 panel at scale 1 gets min(1, 665 / 700, 507.5 / 500) = 0.95.
    const double scale = std::min({base, (width - 2 * across) / box.width, (height - 2 * down) / box.height});
    frame.setScaleX(scale);
    frame.setScaleY(scale);
    frame.setX(std::round(width / 2 - scale * (box.x + box.width / 2)));
    frame.setY(std::round(height / 2 - scale * (box.y + box.height / 2)));
    if (!shade) return true;
    // Measured in the shade's own space, so an earlier stretch does not add to this one when the
    // popup is placed again.
    const rt::Rect drawn = shade->getBounds(shade);
    if (drawn.width <= 0 || drawn.height <= 0) return true;
    // A pixel past every edge: at a scale below the art's own the stretch
    // would otherwise fall a hair short of the stage's edges.
    constexpr double kOver = 1;
    const double sx = (width + 2 * kOver) / scale / drawn.width, sy = (height + 2 * kOver) / scale / drawn.height;
    shade->setScaleX(sx);
    shade->setScaleY(sy);
    // Inverts the frame's transform so the shade's drawn left edge, wherever its art starts, lands
    // one pixel outside the stage.
    shade->setX((-frame.x() - kOver) / scale - sx * drawn.x);
    shade->setY((-frame.y() - kOver) / scale - sy * drawn.y);
    return true;
}

bool centreNamedPanelOnStage(rt::DisplayObjectContainer* frame, const std::string& shade) {
    if (!frame) return false;
    auto panel = frame->getChildByName("panel");
    return panel && centrePanelOnStage(*frame, *panel, frame->getChildByName(shade).get());
}

bool centreOverStageShade(rt::DisplayObjectContainer& frame, const rt::DisplayObject& panel) {
    rt::Stage* stage = frame.stage();
    const double sx = frame.scaleX(), sy = frame.scaleY();
    if (!stage || sx <= 0 || sy <= 0) return false;
    const double width = stage->stageWidth(), height = stage->stageHeight();
    const rt::Rect box = panel.getBounds(&frame);
    if (width <= 0 || height <= 0 || box.width <= 0 || box.height <= 0) return false;
    frame.setX(std::round(width / 2 - sx * (box.x + box.width / 2)));
    frame.setY(std::round(height / 2 - sy * (box.y + box.height / 2)));
    // Found by name, so a repeated call redraws the same shade for the current stage size.
    auto shade = frame.getChildByNameAs<rt::Sprite>("stageShade");
    if (!shade) {
        shade = rt::make<rt::Sprite>();
        shade->setName("stageShade");
        frame.addChildAt(shade, 0);
    }
    shade->graphics().clear();
    shade->graphics().beginFill(0x000000, 0.55);
    shade->graphics().drawRect(0, 0, width, height);
    shade->graphics().endFill();
    // The rectangle is drawn in stage units, so the inverse scale cancels the frame's: at scale 2
    // the shade gets 0.5.
    shade->setScaleX(1 / sx);
    shade->setScaleY(1 / sy);
    shade->setX(-frame.x() / sx);
    shade->setY(-frame.y() / sy);
    return true;
}

} // namespace fw
