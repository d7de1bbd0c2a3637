#pragma once
// Holds a stage's drawing of only what changed to a whole repaint: two
// renderers follow the stage, one drawing what changed, one drawing every
// frame whole, and every few frames both draw and are compared pixel for
// pixel. Any difference is a fault of the damage tracking or of the
// renderer; each one is kept with where it was found.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/core/Loop.h"
#include "runtime/display/Stage.h"
#include "runtime/render/Renderer.h"

namespace rt {

class RepaintCheck {
public:
    // Compares on every `everyFrames`-th frame of the loop's render phase
    // (the damage of the frames between adds up, as in a window that skips
    // frames).
    RepaintCheck(const Stage& stage, Loop& loop, int everyFrames);
    ~RepaintCheck();
    RepaintCheck(const RepaintCheck&) = delete;
    RepaintCheck& operator=(const RepaintCheck&) = delete;

    // Draws both now and compares; false on a difference. A stage held in
    // a shared_ptr that is gone is no longer drawn.
    bool check();
    int comparisons() const { return m_comparisons; }
    // One line per differing comparison: the frame, how many pixels differ
    // and the rectangle holding them.
    const std::vector<std::string>& differences() const { return m_differences; }

private:
    std::weak_ptr<const DisplayObject> m_stageAlive; // empty for a stage not held in a shared_ptr
    bool m_stageShared;
    Renderer m_incremental;
    Renderer m_whole;
    Loop& m_loop;
    HandlerId m_handler = 0;
    int m_every;
    int m_comparisons = 0;
    std::vector<std::string> m_differences;
};

} // namespace rt
