#pragma once
// Follows the pointer across the whole stage from a press until the button
// is released anywhere, so a control keeps tracking when the pointer leaves it.
#include <functional>

#include "runtime/core/Lifetime.h"
#include "runtime/display/DisplayObject.h"

namespace rt {

class PointerDrag {
public:
    using MoveFn = std::function<void(const Point& stagePoint)>;
    using EndFn = std::function<void()>;

    // Needs target on a stage; does nothing otherwise.
    void begin(const DisplayObject& target, MoveFn onMove, EndFn onEnd = {});
    // Stops following without calling onEnd.
    void cancel() { m_listeners.reset(); m_active = false; }
    bool active() const { return m_active; }

private:
    Lifetime m_listeners;
    bool m_active = false;
};

} // namespace rt
