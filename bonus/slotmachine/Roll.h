#pragma once
// One reel of the slot machine: a still strip of five symbol cells and a
// spinning animation. A spin shows the animation for a fixed time, then
// stops on the engine's three symbols for this reel, plays the stop sound
// and calls back. Its timing runs on delayed calls advanced by the frames'
// clock; while the reel is paused they wait, and the first frame after the
// pause does not count it.
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "bonus/slotmachine/Task.h"
#include "runtime/display/MovieClip.h"

namespace bonus {

struct RollHooks {
    // The symbol ids the engine chose for this reel, rows 1 to 3.
    std::function<std::array<std::int32_t, 3>()> result;
    std::function<void(const std::string& sound)> playSound;
    // A symbol frame from 1 to 10 for the cells' first look.
    std::function<int()> randomFrame;
    bool tablet = false;
};

class Roll {
public:
    static constexpr int CELLS = 5;
    static constexpr double TOP = 42, PITCH = 68;

    // still: the strip holding "icon1".."icon5", each with a symbol clip
    // "icon"; anim: the spinning animation. Either may be missing.
    Roll(std::shared_ptr<rt::DisplayObjectContainer> still, std::shared_ptr<rt::MovieClip> anim, int number, RollHooks hooks);

    // Starts spinning after delay seconds (of frame time); callback after the end.
    void spin(double delaySeconds, std::function<void()> callback = {});
    // One frame at the clock reading nowMs.
    void onFrame(double nowMs);
    void setPause(bool paused);
    void stop() { setPause(true); }
    void destroy();

    // The spin's length from its start to the stop (ms).
    double spinMs() const;
    bool spinning() const { return m_spinning; }
    bool paused() const { return m_paused; }
    // The row 1 to 3 symbol clips after the first stop (empty before).
    const std::vector<std::shared_ptr<rt::MovieClip>>& visibleItems() const { return m_visible; }
    std::shared_ptr<rt::MovieClip> cell(int n) const;

private:
    void start();
    void stopOnResult();
    void end();

    std::shared_ptr<rt::DisplayObjectContainer> m_still;
    std::shared_ptr<rt::MovieClip> m_anim;
    int m_number;
    RollHooks m_hooks;
    std::array<std::shared_ptr<rt::MovieClip>, CELLS> m_cells{};
    std::vector<std::shared_ptr<rt::MovieClip>> m_visible;
    std::function<void()> m_callback;
    TaskList m_tasks;
    bool m_paused = false;
    bool m_resync = true;
    bool m_spinning = false;
    double m_lastMs = 0;
};

} // namespace bonus
