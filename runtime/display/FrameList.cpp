#include "runtime/display/FrameList.h"

#include "runtime/core/Loop.h"
#include "runtime/display/DisplayObject.h"

namespace rt {

std::shared_ptr<FrameList> FrameList::of(Loop& loop) { return loop.attached<FrameList>(); }

void FrameList::join(DisplayObject& object) {
    auto held = object.weak_from_this();
    if (held.expired()) return; // not held by a shared_ptr: nothing can reach it off the stage
    m_members.push_back(std::move(held));
    ++m_changes;
}

bool FrameList::keeps(DisplayObject& object) {
    if (object.needsFrames()) return true;
    object.m_frameList.reset();
    return false;
}

} // namespace rt
