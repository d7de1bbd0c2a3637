#pragma once
// A container with a timeline of numbered frames (from 1).
//
// A playing clip moves one frame per loop frame, in the stage's frame step
// before the enterFrame listeners run, wrapping from the last frame to the
// first. Entering a frame brings the children to what the timeline says
// (see Timeline.h) and then runs that frame's script. Children added by
// code are left alone. A clip made without a timeline has one empty frame.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/display/Sprite.h"
#include "runtime/display/Timeline.h"

namespace rt {

class MovieClip : public Sprite {
public:
    MovieClip();
    // Starts on frame 1, playing (as clips placed from a library do).
    explicit MovieClip(std::shared_ptr<const Timeline> timeline);
    ~MovieClip() override;
    const char* className() const override { return "MovieClip"; }

    int currentFrame() const { return m_frame; }
    int totalFrames() const;
    // The label of the latest labelled frame at or before the current one, or "".
    std::string currentLabel() const;
    // The label of exactly the current frame, or "".
    std::string currentFrameLabel() const;
    // All labels, ordered by frame.
    std::vector<FrameLabel> currentLabels() const;
    bool isPlaying() const { return m_playing; }

    void play();
    void stop() { m_playing = false; }
    // Frame numbers are clamped to 1..totalFrames. An unknown label throws
    // std::invalid_argument and leaves the clip as it was.
    void gotoAndPlay(int frame);
    void gotoAndPlay(const std::string& label);
    void gotoAndStop(int frame);
    void gotoAndStop(const std::string& label);
    // Step one frame and stop; nextFrame stays on the last, prevFrame on the first.
    void nextFrame();
    void prevFrame();

    // fn runs each time the frame (1-based) is entered; an empty fn removes
    // the script. One script per frame: a new one replaces the old.
    void addFrameScript(int frame, std::function<void()> fn);

    // The stage's frame step: moves a playing clip on by one frame.
    void advanceFrame();

    bool playsFrames() const override { return m_playing && totalFrames() > 1; }

protected:
    void childRemoved(const DisplayObject& child) override;

private:
    int resolveLabel(const std::string& label) const;
    void enterFrame(int frame);
    void syncChildren();
    void placeSlotChild(std::size_t slot, const std::shared_ptr<DisplayObject>& child);

    std::shared_ptr<const Timeline> m_timeline;
    int m_frame = 1;
    bool m_playing = false;
    std::vector<std::shared_ptr<DisplayObject>> m_slotChildren; // per slot, null when absent
    // Per slot: code took its child away; not made again until the span is left.
    std::vector<bool> m_slotDetached;
    // Per slot: the properties last applied (nullptr: none yet).
    std::vector<const SlotFrame*> m_slotApplied;
    std::map<int, std::function<void()>> m_scripts;
};

} // namespace rt
