/*
 * Runs a clip through its timeline: each move to another frame goes through enterFrame, which
 * records the number, brings the slot children into line and then runs the frame's script. Three
 * vectors, indexed like the timeline's slots, remember each slot's child, whether code took it
 * away, and the properties last applied. Removals made by the timeline and by code both concern
 * childRemoved, and are told apart by whether the slot still holds the child.
 */
#include "runtime/display/MovieClip.h"

#include <algorithm>
#include <stdexcept>

namespace rt {

MovieClip::MovieClip() = default;

MovieClip::MovieClip(std::shared_ptr<const Timeline> timeline) : m_timeline(std::move(timeline)) {
    if (m_timeline) {
        // Sized before enterFrame below, because syncChildren indexes all three by slot.
        m_slotChildren.resize(m_timeline->slots.size());
        m_slotDetached.resize(m_timeline->slots.size(), false);
        m_slotApplied.resize(m_timeline->slots.size(), nullptr);
    }
    m_playing = totalFrames() > 1;
    // No scripts exist yet, so this first entry only places the children; a script added later for
    // frame 1 waits until that frame is entered again.
    enterFrame(1);
}

MovieClip::~MovieClip() = default;

// At least 1, which keeps the clamps' upper limit valid and the modulo in advanceFrame away from
// zero.
int MovieClip::totalFrames() const { return m_timeline ? std::max(1, m_timeline->totalFrames) : 1; }

std::string MovieClip::currentLabel() const {
    if (!m_timeline) return "";
    const FrameLabel* best = nullptr;
    // The labels need not be sorted. With labels on frames 1 and 10, frame 7 yields the one on 1;
    // of several on the same frame, the last listed wins.
    for (const FrameLabel& l : m_timeline->labels)
        if (l.frame <= m_frame && (!best || l.frame >= best->frame)) best = &l;
    return best ? best->name : "";
}

std::string MovieClip::currentFrameLabel() const {
    if (!m_timeline) return "";
    for (const FrameLabel& l : m_timeline->labels)
        if (l.frame == m_frame) return l.name;
    return "";
}

std::vector<FrameLabel> MovieClip::currentLabels() const {
    if (!m_timeline) return {};
    std::vector<FrameLabel> out = m_timeline->labels;
    // A stable sort keeps labels that share a frame in their timeline order.
    std::stable_sort(out.begin(), out.end(), [](const FrameLabel& a, const FrameLabel& b) { return a.frame < b.frame; });
    return out;
}

int MovieClip::resolveLabel(const std::string& label) const {
    std::optional<int> frame = m_timeline ? m_timeline->frameOfLabel(label) : std::nullopt;
    if (!frame) throw std::invalid_argument("Frame label " + label + " not found in scene");
    return *frame;
}

void MovieClip::play() {
    m_playing = true;
    joinFrameListIfNeeded();
}

void MovieClip::gotoAndPlay(int frame) {
    // Set before the frame is entered, so that a stop() in its script has the last word.
    m_playing = true;
    joinFrameListIfNeeded();
    frame = std::clamp(frame, 1, totalFrames());
    if (frame != m_frame) enterFrame(frame);
}

void MovieClip::gotoAndPlay(const std::string& label) { gotoAndPlay(resolveLabel(label)); }

void MovieClip::gotoAndStop(int frame) {
    m_playing = false;
    frame = std::clamp(frame, 1, totalFrames());
    // Going to the current frame changes only the playing state; its script does not run again.
    if (frame != m_frame) enterFrame(frame);
}

void MovieClip::gotoAndStop(const std::string& label) { gotoAndStop(resolveLabel(label)); }

void MovieClip::nextFrame() { gotoAndStop(m_frame + 1); }

void MovieClip::prevFrame() { gotoAndStop(m_frame - 1); }

void MovieClip::addFrameScript(int frame, std::function<void()> fn) {
    if (fn)
        m_scripts[frame] = std::move(fn);
    else
        m_scripts.erase(frame);
}

void MovieClip::advanceFrame() {
    if (!m_playing || totalFrames() <= 1) return;
    // With 5 frames, 3 leads to 3 % 5 + 1 = 4, and 5 wraps to 5 % 5 + 1 = 1.
    enterFrame(m_frame % totalFrames() + 1);
}

void MovieClip::enterFrame(int frame) {
    m_frame = frame;
    syncChildren();
    auto script = m_scripts.find(frame);
    if (script != m_scripts.end()) {
        auto fn = script->second; // the script may replace itself
        fn();
    }
}

void MovieClip::syncChildren() {
    if (!m_timeline) return;
    const auto& slots = m_timeline->slots;
    // Leaving slots go first, so new ones find their depth neighbours in place.
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (slots[i].covers(m_frame)) continue;
        // Leaving the span forgets that code removed the child, so the next entry creates a new
        // one.
        m_slotDetached[i] = false;
        m_slotApplied[i] = nullptr;
        // The slot is emptied before removeChild, so childRemoved finds no match and does not mark
        // it as detached by code.
        if (auto child = std::move(m_slotChildren[i])) {
            m_slotChildren[i] = nullptr;
            if (child->parent() == this) removeChild(*child);
        }
    }
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const TimelineSlot& slot = slots[i];
        if (!slot.covers(m_frame) || m_slotDetached[i]) continue;
        std::shared_ptr<DisplayObject> child = m_slotChildren[i];
        bool fresh = !child;
        if (fresh) {
            if (!slot.create) continue;
            child = slot.create();
            if (!child) continue;
            if (!slot.name.empty()) child->setName(slot.name);
        }
        const SlotFrame* f = slot.frameProperties(m_frame);
        // Properties are set only when new or different from the last ones applied, so changes
        // made by code survive while the timeline's values stay the same.
        if (f && (fresh || !m_slotApplied[i] || !(*f == *m_slotApplied[i]))) {
            child->setPosition(f->x, f->y);
            child->setScaleX(f->scaleX);
            child->setScaleY(f->scaleY);
            child->setRotation(f->rotation);
            child->setAlpha(f->alpha);
            child->setVisible(f->visible);
            child->setColorTransform(f->colorTransform);
        }
        m_slotApplied[i] = f;
        // Added last, so the child joins the list with its name and properties already set.
        if (fresh) placeSlotChild(i, child);
    }
}

void MovieClip::placeSlotChild(std::size_t slot, const std::shared_ptr<DisplayObject>& child) {
    const auto& slots = m_timeline->slots;
    int depth = slots[slot].depth;
    // Just above the deepest timeline child below it, else just below the
    // shallowest one above it, else under everything code added.
    int index = 0;
    int below = -1, above = -1;
    for (std::size_t j = 0; j < slots.size(); ++j) {
        const auto& other = m_slotChildren[j];
        if (j == slot || !other || other->parent() != this) continue;
        // If timeline children of depths 1 and 5 sit at indexes 0 and 2, a new one of depth 3 gets
        // below = 0 and above = 2, and goes in at index 1.
        int at = getChildIndex(*other);
        if (slots[j].depth <= depth) below = std::max(below, at);
        else if (above < 0 || at < above) above = at;
    }
    if (below >= 0) index = below + 1;
    else if (above >= 0) index = above;
    // Recorded before the add, so a removal during it can still be matched to this slot.
    m_slotChildren[slot] = child;
    addChildAt(child, index);
}

void MovieClip::childRemoved(const DisplayObject& child) {
    for (std::size_t i = 0; i < m_slotChildren.size(); ++i) {
        if (m_slotChildren[i].get() == &child) {
            m_slotChildren[i] = nullptr;
            m_slotDetached[i] = true;
        }
    }
}

} // namespace rt
