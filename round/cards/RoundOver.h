#pragma once
// The round-over overlay: `showing` from the end of the player's round until
// its clip has played; after it is shown it waits 2 s, plays its clip with
// the voice "Vo_round_over" and then hands over to the summary.
#include <functional>
#include <string>

#include "runtime/core/Lifetime.h"
#include "runtime/core/Loop.h"

namespace bingo::round {

class RoundOver {
public:
    static constexpr double WAIT_MS = 2000;
    static constexpr double CLIP_MS = 1500;

    RoundOver(rt::Loop& loop, std::function<void(const std::string& sound)> playSound)
        : m_loop(loop), m_playSound(std::move(playSound)) {}

    bool showing = false;
    bool clipPlaying() const { return m_clip; }
    // `done` runs when the clip ends, unless `holdSummary` then says the
    // extra-balls offer takes over.
    void show(std::function<void()> done, std::function<bool()> holdSummary = {});
    void hide();

private:
    rt::Loop& m_loop;
    std::function<void(const std::string&)> m_playSound;
    bool m_clip = false;
    rt::Lifetime m_life;
};

} // namespace bingo::round
