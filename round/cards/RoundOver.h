#pragma once
// The round-over overlay: `showing` from the end of the player's round until
// its clip has played; after it is shown it waits 2 s, plays its clip
// ("roundOver" of the in-room library) on top of its container with the
// voice "Vo_round_over", and then hands over to the summary. The hand-over
// keeps to the clip's length on the clock, so a missing clip, or one that is
// not on a stage and never advances, still lets the round reach its summary.
#include <functional>
#include <memory>
#include <string>

#include "runtime/core/Lifetime.h"
#include "runtime/core/Loop.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/MovieClip.h"

namespace bingo::round {

class RoundOver {
public:
    static constexpr const char* CLIP = "roundOver";
    static constexpr const char* VOICE = "Vo_round_over";
    static constexpr double WAIT_MS = 2000;
    static constexpr double CLIP_MS = 1500;

    // Without a container the overlay keeps its timeline and draws nothing;
    // phones draw the clip's texts as bitmap text.
    RoundOver(rt::Loop& loop, std::function<void(const std::string& sound)> playSound,
              rt::DisplayObjectContainer* container = nullptr, bool mobile = false,
              const std::string& library = "ingameUI");
    ~RoundOver();
    RoundOver(const RoundOver&) = delete;
    RoundOver& operator=(const RoundOver&) = delete;

    bool showing = false;
    bool clipPlaying() const { return m_clip; }
    // `done` runs when the clip ends, unless `holdSummary` then says the
    // extra-balls offer takes over.
    void show(std::function<void()> done, std::function<bool()> holdSummary = {});
    void hide();
    const std::shared_ptr<rt::MovieClip>& content() const { return m_content; }
    bool onDisplay() const { return m_content && m_content->parent(); }

private:
    void takeClipOff();

    rt::Loop& m_loop;
    std::function<void(const std::string&)> m_playSound;
    rt::DisplayObjectContainer* m_container;
    std::shared_ptr<rt::MovieClip> m_content;
    bool m_clip = false;
    rt::Lifetime m_life;
};

} // namespace bingo::round
