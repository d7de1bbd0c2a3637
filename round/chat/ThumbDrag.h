#pragma once
// A scroll bar's thumb dragged along its track: it moves vertically within
// the track, its owner hears the offset on each pointer move, and a release
// anywhere on the stage ends the drag.
#include <functional>
#include <memory>

#include "runtime/core/Lifetime.h"
#include "runtime/display/Sprite.h"

namespace bingo::round {

class ThumbDrag {
public:
    ThumbDrag() = default;
    ~ThumbDrag() { release(); }
    ThumbDrag(const ThumbDrag&) = delete;
    ThumbDrag& operator=(const ThumbDrag&) = delete;

    // Starts dragging `thumb` from `top` down over `range`; `moved` hears the
    // thumb's offset from `top`. Nothing happens off stage.
    void press(const std::shared_ptr<rt::Sprite>& thumb, double top, double range, std::function<void(double)> moved);
    // Ends a drag under way; nothing otherwise.
    void release();

private:
    std::weak_ptr<rt::DisplayObject> m_stage;
    std::weak_ptr<rt::Sprite> m_thumb;
    rt::ListenerId m_moveListener = 0, m_upListener = 0;
    rt::Lifetime m_life;
};

} // namespace bingo::round
