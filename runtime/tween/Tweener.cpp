/*
 * Runs tweens and delayed calls from one list, advanced once per pass of the loop's tween phase.
 * Every entry goes through add(), which fixes its id, its limits and its creation time on either
 * the seconds clock or the frame counter. On a tick an entry waits out its delay, begins by
 * reading its missing start values, writes eased values, and finally finishes. Killing only marks
 * an entry as done; the tick removes marked entries after its pass, so callbacks may kill or add
 * entries while the list is being worked through.
 */
#include "runtime/tween/Tweener.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace rt {

namespace {
// The virtual clock adds frame lengths that are not exact in binary, so 24
// frames of 1/24 s may sum a hair short of one second; this slack (one
// nanosecond, or a billionth of a frame) keeps such a tween on time.
constexpr double kSlack = 1e-9;
} // namespace

// A delayed call is stored as a tween with no properties: its duration is the wait and its
// onComplete is the function to run.
struct Tweener::Tween {
    struct Prop {
        std::function<double()> get;
        std::function<void(double)> set;
        double start = 0;
        double end = 0;
        // True when the caller supplied the start value, which stops begin() from overwriting it
        // with the current one.
        bool startGiven = false;
    };
    TweenId id = 0;
    TweenTarget target;
    bool isCall = false;
    std::vector<Prop> props;
    double duration = 0; // seconds or frames
    TweenOptions options;
    double createdAt = 0; // seconds or frames
    bool started = false;
    bool done = false;
};

Tweener::Tweener(Loop& loop) : m_loop(loop) {
    m_handler = m_loop.addPhaseHandler(Phase::Tweens, [this] { tick(); });
}

// The handler captures this object, so it has to be removed here, and the loop must outlive the
// tweener.
Tweener::~Tweener() { m_loop.removePhaseHandler(m_handler); }

TweenId Tweener::add(std::shared_ptr<Tween> tween) {
    tween->id = m_nextId++;
    if (!tween->options.ease) tween->options.ease = ease(EaseFamily::Quad, EaseMode::Out);
    // Negative delays and durations count as 0. The tween still waits for a tick to run, even with
    // both at 0.
    tween->options.delay = std::max(0.0, tween->options.delay);
    tween->duration = std::max(0.0, tween->duration);
    // elapsedOf() has to read the same clock that is chosen here, or the difference would mix
    // seconds with frames.
    tween->createdAt = tween->options.useFrames ? static_cast<double>(m_loop.frameCount()) : m_loop.nowMs() / 1000.0;
    m_tweens.push_back(tween);
    return tween->id;
}

TweenId Tweener::to(TweenTarget target, double duration, std::vector<TweenProperty> props, TweenOptions options) {
    auto tween = std::make_shared<Tween>();
    tween->target = std::move(target);
    tween->duration = duration;
    tween->options = std::move(options);
    for (auto& p : props) tween->props.push_back({std::move(p.get), std::move(p.set), 0, p.value, false});
    return add(std::move(tween));
}

TweenId Tweener::from(TweenTarget target, double duration, std::vector<TweenProperty> props, TweenOptions options) {
    std::vector<TweenRange> ranges;
    const bool alive = target.alive(); // never read a destroyed object
    for (auto& p : props) {
        // The value given becomes the start and the present value the end: with x at 50 and a
        // given value of 10, x jumps to 10 and moves back to 50.
        const double now = alive && p.get ? p.get() : p.value;
        ranges.push_back({std::move(p.get), std::move(p.set), p.value, now});
    }
    return fromTo(std::move(target), duration, std::move(ranges), std::move(options));
}

TweenId Tweener::fromTo(TweenTarget target, double duration, std::vector<TweenRange> props, TweenOptions options) {
    auto tween = std::make_shared<Tween>();
    tween->target = std::move(target);
    tween->duration = duration;
    tween->options = std::move(options);
    for (auto& p : props) tween->props.push_back({std::move(p.get), std::move(p.set), p.from, p.to, true});
    // Show the start values at once, so the object does not sit at its end
    // values while the delay runs.
    if (tween->target.alive())
        for (auto& p : tween->props)
            if (p.set) p.set(p.start);
    return add(std::move(tween));
}

TweenId Tweener::delayedCall(double seconds, std::function<void()> fn, TweenTarget owner) {
    auto call = std::make_shared<Tween>();
    call->isCall = true;
    call->target = std::move(owner);
    call->duration = seconds;
    call->options.onComplete = std::move(fn);
    return add(std::move(call));
}

TweenId Tweener::delayedCallFrames(int frames, std::function<void()> fn, TweenTarget owner) {
    auto call = std::make_shared<Tween>();
    call->isCall = true;
    call->target = std::move(owner);
    call->duration = frames;
    call->options.useFrames = true;
    call->options.onComplete = std::move(fn);
    return add(std::move(call));
}

// Entries marked done are not found even while they are still in the list, so killing or
// completing a finished tween does nothing.
std::shared_ptr<Tweener::Tween> Tweener::find(TweenId id) const {
    for (const auto& t : m_tweens)
        if (t->id == id && !t->done) return t;
    return nullptr;
}

void Tweener::kill(TweenId id) {
    if (auto t = find(id)) t->done = true;
}

void Tweener::complete(TweenId id) {
    // The shared pointer keeps the tween alive through its callbacks, even if the list changes
    // meanwhile.
    auto t = find(id);
    if (!t) return;
    if (!t->target.alive()) {
        t->done = true;
        return;
    }
    if (!t->started) {
        // Completing a tween that is still waiting starts it first, so onStart runs before
        // onComplete. onStart may itself kill the tween, hence the check that follows.
        begin(*t);
        if (t->done) return;
    }
    finish(*t);
}

void Tweener::killTweensOf(const TweenTarget& target, bool completeThem) {
    // Completing runs callbacks that can add tweens and so reallocate the list; the loop therefore
    // walks a copy.
    const auto snapshot = m_tweens;
    for (const auto& t : snapshot) {
        // Delayed calls are left alone here and have their own kill method. An unbound target
        // matches nothing, since sameAs() needs both sides bound.
        if (t->done || t->isCall || !t->target.sameAs(target)) continue;
        if (completeThem)
            complete(t->id);
        else
            t->done = true;
    }
}

void Tweener::killDelayedCallsTo(const TweenTarget& owner) {
    for (const auto& t : m_tweens)
        if (t->isCall && t->target.sameAs(owner)) t->done = true;
}

bool Tweener::isActive(TweenId id) const { return find(id) != nullptr; }

// A tween still in its delay counts as tweening.
bool Tweener::isTweening(const TweenTarget& target) const {
    return std::any_of(m_tweens.begin(), m_tweens.end(), [&](const auto& t) {
        return !t->done && !t->isCall && t->target.alive() && t->target.sameAs(target);
    });
}

double Tweener::elapsedOf(const Tween& tween) const {
    const double now = tween.options.useFrames ? static_cast<double>(m_loop.frameCount()) : m_loop.nowMs() / 1000.0;
    return now - tween.createdAt;
}

void Tweener::tick() {
    // Tweens added by callbacks during this pass wait for the next frame.
    const auto snapshot = m_tweens;
    // The mark is read again for each entry, so a tween killed by an earlier callback in this pass
    // does not advance.
    for (const auto& t : snapshot)
        if (!t->done) advance(*t);
    m_tweens.erase(std::remove_if(m_tweens.begin(), m_tweens.end(), [](const auto& t) { return t->done; }),
                   m_tweens.end());
}

void Tweener::begin(Tween& tween) {
    tween.started = true;
    // Start values are read when the delay is over and not when the tween is created, so changes
    // made to the object in between are taken into account.
    for (auto& p : tween.props)
        if (!p.startGiven) p.start = p.get ? p.get() : 0.0;
    if (auto onStart = tween.options.onStart) onStart();
}

void Tweener::finish(Tween& tween) {
    // The last cycle of a yoyo with an odd number of repeats runs backwards
    // and so ends on the start values.
    const int repeat = tween.options.repeat;
    const bool backwards = tween.options.yoyo && repeat > 0 && repeat % 2 == 1;
    // The end values are written directly and not through the ease, so the tween lands on them
    // exactly.
    for (auto& p : tween.props)
        if (p.set) p.set(backwards ? p.start : p.end);
    // Marked before the callbacks run, so isActive() is already false inside them and complete()
    // cannot finish the tween a second time.
    tween.done = true;
    if (auto onUpdate = tween.options.onUpdate) onUpdate();
    if (auto onComplete = tween.options.onComplete) onComplete();
}

void Tweener::advance(Tween& tween) {
    if (!tween.target.alive()) {
        tween.done = true; // its object is gone: nothing of it may run
        return;
    }
    const double local = elapsedOf(tween) - tween.options.delay;
    // Still waiting; the slack lets a tween start on the frame where rounding leaves it just short
    // of its delay.
    if (local < -kSlack) return;
    if (!tween.started) {
        begin(tween);
        if (tween.done) return;
    }
    const int repeat = tween.options.repeat;
    // A repeat of 2 means three cycles in all. A negative repeat gives infinity, so elapsed time
    // does not end the tween.
    const double cycles = repeat < 0 ? std::numeric_limits<double>::infinity() : repeat + 1.0;
    // The zero test comes first: it keeps the division below from dividing by 0 and ends a
    // zero-length tween at once, even with endless repeats.
    if (tween.duration <= 0.0 || local >= tween.duration * cycles - kSlack) {
        finish(tween);
        return;
    }
    // With a duration of 2 and 5 elapsed, two cycles are complete and the third is at progress
    // 0.5.
    const double cycle = std::floor(local / tween.duration);
    const double progress = local / tween.duration - cycle;
    const bool backwards = tween.options.yoyo && std::fmod(cycle, 2.0) == 1.0;
    // Going backwards mirrors the progress before easing, so the object retraces the values of the
    // forward cycle in reverse order.
    const double ratio = tween.options.ease(backwards ? 1.0 - progress : progress);
    for (auto& p : tween.props)
        if (p.set) p.set(p.start + (p.end - p.start) * ratio);
    if (auto onUpdate = tween.options.onUpdate) onUpdate();
}

} // namespace rt
