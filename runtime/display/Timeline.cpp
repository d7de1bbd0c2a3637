/*
 * Looks up a slot's properties for a frame and the frame behind a label.
 */
#include "runtime/display/Timeline.h"

#include <algorithm>

namespace rt {

const SlotFrame* TimelineSlot::frameProperties(int frame) const {
    if (frames.empty() || !covers(frame)) return nullptr;
    std::size_t i = static_cast<std::size_t>(frame - firstFrame);
    // With firstFrame 5 and two entries, frame 9 gives min(4, 1) = 1, the last entry.
    return &frames[std::min(i, frames.size() - 1)];
}

std::optional<int> Timeline::frameOfLabel(const std::string& label) const {
    for (const FrameLabel& l : labels)
        if (l.name == label) return l.frame;
    return std::nullopt;
}

} // namespace rt
