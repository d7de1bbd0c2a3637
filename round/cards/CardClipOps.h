#pragma once
// Small operations on a card's clips that the card view's files share.
#include <string>

#include "framework/display/GPUTools.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"

namespace bingo::round::cardclip {

inline void setText(const rt::DisplayObjectContainer& parent, const char* name, const std::string& text) {
    // Through the framework, so that a phone's bitmap copy draws the text too;
    // the same text again would only make that copy anew.
    if (auto field = parent.getChildByNameAs<rt::TextField>(name); field && field->text() != text)
        fw::GPUTools::setText(*field, text);
}

// Setting filters marks the object for drawing even when nothing changes:
// an object without filters that gets none again is left alone.
inline void setFilters(rt::DisplayObject& object, rt::FilterList filters) {
    if (filters.empty() && object.filters().empty()) return;
    object.setFilters(std::move(filters));
}

// Stops the clip at the label when it has one; an unknown label leaves it.
// Cells are drawn again on every change of their card, mostly showing the
// label they show already: that one is answered without listing the labels.
inline void gotoLabel(rt::MovieClip& clip, const std::string& label) {
    if (label.empty()) return;
    if (clip.currentFrameLabel() == label) return clip.stop();
    for (const auto& l : clip.currentLabels())
        if (l.name == label) {
            clip.gotoAndStop(label);
            return;
        }
}

} // namespace bingo::round::cardclip
