#pragma once
// The round-over overlay: `showing` from the end of the player's round until
// its clip has played; after it is shown it waits 2 s, plays its clip with
// the voice "Vo_round_over" and then hands over to the summary (at once, or
// 1 s later while the pets still walk). While the new tutorial runs the
// summary opens at once, with no overlay.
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
    static constexpr double WAIT_MS = 2000;
    static constexpr double CLIP_MS = 1500;
    static constexpr double PETS_MS = 1000;
    static constexpr const char* CLIP = "roundOver";

    RoundOver(rt::Loop& loop, std::function<void(const std::string& sound)> playSound)
        : m_loop(loop), m_playSound(std::move(playSound)) {}

    bool showing = false;
    // The new tutorial runs: no overlay, the summary at once.
    std::function<bool()> newTutorial;
    // The room's pet animations still running (above 0).
    std::function<int()> puppyAnimation;

    // The clip "roundOver" of the library, played on top of the container.
    // Without it (logged) the overlay keeps its timeline, CLIP_MS long.
    void attachClip(rt::DisplayObjectContainer& container, bool mobile = false, std::string library = "ingameUI");
    const std::shared_ptr<rt::MovieClip>& content() const { return m_content; }

    bool clipPlaying() const { return m_clip; }
    // `done` runs when the clip ends, unless `holdSummary` then says the
    // extra-balls offer takes over.
    void show(std::function<void()> done, std::function<bool()> holdSummary = {});
    // Stops it all; no summary.
    void hide();

private:
    void ended();

    rt::Loop& m_loop;
    std::function<void(const std::string&)> m_playSound;
    bool m_waiting = false;
    bool m_clip = false;
    std::function<void()> m_done;
    std::function<bool()> m_holdSummary;
    rt::DisplayObjectContainer* m_container = nullptr;
    std::shared_ptr<rt::MovieClip> m_content;
    rt::Lifetime m_life;
};

} // namespace bingo::round
