#pragma once
// Numeric property tweens and delayed calls, advanced by the loop in its
// tween phase. Second-based tweens follow the loop clock; frame-based ones
// count loop frames. Every callback may add, kill or complete tweens.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "runtime/core/Loop.h"
#include "runtime/tween/Easing.h"
#include "runtime/tween/TweenTarget.h"

namespace rt {

using TweenId = std::uint64_t;

// One numeric property: how to read and write it, and the value to tween
// to (to) or from (from).
struct TweenProperty {
    std::function<double()> get;
    std::function<void(double)> set;
    double value = 0;
};

// One numeric property with both ends given (fromTo).
struct TweenRange {
    std::function<double()> get;
    std::function<void(double)> set;
    double from = 0;
    double to = 0;
};

struct TweenOptions {
    double delay = 0;       // seconds, or frames when useFrames
    bool useFrames = false; // duration and delay count loop frames
    Ease ease;              // empty: quad out
    int repeat = 0;         // extra cycles after the first; -1 repeats forever
    bool yoyo = false;      // every other cycle runs backwards
    std::function<void()> onStart;    // once, when the delay is over
    std::function<void()> onUpdate;   // after each change of the values
    std::function<void()> onComplete; // once, after the end values are set
};

class Tweener {
public:
    explicit Tweener(Loop& loop);
    ~Tweener(); // must go before its loop
    Tweener(const Tweener&) = delete;
    Tweener& operator=(const Tweener&) = delete;


    // Tweens from the values found when the delay ends to the given ones.
    TweenId to(TweenTarget target, double duration, std::vector<TweenProperty> props, TweenOptions options = {});
    // Sets the given values now and tweens back to the values found now.
    TweenId from(TweenTarget target, double duration, std::vector<TweenProperty> props, TweenOptions options = {});
    // Sets the start values now and tweens to the end values.
    TweenId fromTo(TweenTarget target, double duration, std::vector<TweenRange> props, TweenOptions options = {});

    // Calls fn once the delay is over, unless the owner died or the call was killed.
    TweenId delayedCall(double seconds, std::function<void()> fn, TweenTarget owner = {});
    TweenId delayedCallFrames(int frames, std::function<void()> fn, TweenTarget owner = {});

    // Stops a tween or delayed call where it is; no callback runs.
    void kill(TweenId id);
    // Jumps a tween to its final values (or runs a delayed call now) and
    // runs its remaining callbacks (start if not yet, update, complete).
    void complete(TweenId id);
    // Kills, or with complete=true completes, every tween of the target.
    void killTweensOf(const TweenTarget& target, bool complete = false);
    void killDelayedCallsTo(const TweenTarget& owner);

    bool isActive(TweenId id) const;
    bool isTweening(const TweenTarget& target) const;

private:
    struct Tween;
    TweenId add(std::shared_ptr<Tween> tween);
    std::shared_ptr<Tween> find(TweenId id) const;
    double elapsedOf(const Tween& tween) const;
    void tick();
    void advance(Tween& tween);
    void begin(Tween& tween);
    void finish(Tween& tween);

    Loop& m_loop;
    HandlerId m_handler = 0;
    TweenId m_nextId = 1;
    std::vector<std::shared_ptr<Tween>> m_tweens; // in creation order
};

} // namespace rt
