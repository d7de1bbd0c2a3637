#pragma once
// The description of a timeline clip's frames: filled by the asset library
// loader (or by code), shared by every clip made from it, never changed
// once clips use it.
//
// Frames are numbered from 1 to totalFrames. Each slot is one child that
// exists for a continuous span of frames: entering a frame inside the span
// keeps the same instance (and applies that frame's properties), leaving it
// removes the child, entering it anew makes a fresh instance. A child that
// comes and goes several times is several slots. Slots are stacked by depth
// (lower depth below).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/display/ColorTransform.h"

namespace rt {

class DisplayObject;

// Where and how a slot's child is shown on one frame.
struct SlotFrame {
    double x = 0;
    double y = 0;
    double scaleX = 1;
    double scaleY = 1;
    double rotation = 0; // degrees
    double alpha = 1;
    bool visible = true;
    ColorTransform colorTransform;
    bool operator==(const SlotFrame&) const = default;
};

struct TimelineSlot {
    std::string name;      // instance name given to the child ("" keeps its own)
    int depth = 0;         // stacking order
    int firstFrame = 1;    // span, inclusive
    int lastFrame = 1;
    // Makes the child each time the span is entered; may return nullptr
    // (the slot then stays empty).
    std::function<std::shared_ptr<DisplayObject>()> create;
    // Properties per frame of the span: frames[0] is firstFrame. Frames past
    // the end of the list keep the last entry; an empty list leaves the
    // child's properties alone. They are applied when the child is made and
    // whenever they differ from the previous frame's, so changes made by
    // code hold while the timeline does not move the child.
    std::vector<SlotFrame> frames;

    bool covers(int frame) const { return frame >= firstFrame && frame <= lastFrame; }
    // The properties for frame (which must be covered), or nullptr.
    const SlotFrame* frameProperties(int frame) const;
};

struct FrameLabel {
    std::string name;
    int frame = 1;
};

struct Timeline {
    int totalFrames = 1;
    std::vector<FrameLabel> labels; // any order; names unique
    std::vector<TimelineSlot> slots;

    // The frame of a label, or nullopt.
    std::optional<int> frameOfLabel(const std::string& label) const;
};

} // namespace rt
