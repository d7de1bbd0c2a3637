// The play world's fade: a tween of its transparency on the application's
// tween engine, or a jump to the end value after the same time when there is
// none (headless worlds built without an application context).
#include "framework/context/AppContext.h"
#include "round/world/BingoWorld.h"
#include "runtime/tween/Tweener.h"

namespace bingo::round {

// A running fade is stopped first, so two never drive the same transparency. Delay and duration
// are in seconds.
void BingoWorld::fadeTo(double alpha, double delayS, double durationS) {
    stopFade();
    auto clip = content();
    if (fw::AppContext::exists()) {
        rt::TweenProperty a{[clip] { return clip->alpha(); }, [clip](double v) { clip->setAlpha(v); }, alpha};
        rt::TweenOptions options;
        options.delay = delayS;
        // The id is cleared at the end, so a later stopFade has no finished tween to kill.
        options.onComplete = [this] { m_fade = 0; };
        m_fade = fw::AppContext::current().tweener().to(rt::TweenTarget(m_fadeLife), durationS, {std::move(a)},
                                                        std::move(options));
        return;
    }
    // setTimeout takes milliseconds: a delay of 0.5 s and a duration of 1.5 s make the jump after
    // 2000.
    m_fadeEnd = m_loop.setTimeout((delayS + durationS) * 1000, m_fadeLife.guard([this, alpha] {
        m_fadeEnd = 0;
        content()->setAlpha(alpha);
    }));
}

// Sets no transparency itself; destroy() puts it to 0 after calling this.
void BingoWorld::stopFade() {
    if (m_fade && fw::AppContext::exists()) fw::AppContext::current().tweener().kill(m_fade);
    m_fade = 0;
    if (m_fadeEnd) m_loop.cancelTimer(m_fadeEnd);
    m_fadeEnd = 0;
}

std::uint64_t BingoWorld::fadeLayer(const std::shared_ptr<rt::DisplayObject>& target, double alpha,
                                    double durationS) {
    // The fade must not keep a removed layer alive; once the layer is gone, reads give 0 and
    // writes do nothing.
    std::weak_ptr<rt::DisplayObject> weak = target;
    if (fw::AppContext::exists()) {
        rt::TweenProperty a{[weak] { auto t = weak.lock(); return t ? t->alpha() : 0.0; },
                            [weak](double v) {
                                if (auto t = weak.lock()) t->setAlpha(v);
                            },
                            alpha};
        return fw::AppContext::current().tweener().to(rt::TweenTarget(m_roundSteps), durationS, {std::move(a)});
    }
    m_loop.setTimeout(durationS * 1000, m_roundSteps.guard([weak, alpha] {
        if (auto t = weak.lock()) t->setAlpha(alpha);
    }));
    // 0 means there is no tween to kill: the timer is tied to m_roundSteps, which cancelStartSteps
    // resets.
    return 0;
}

// Clears the caller's own id, so a second call does nothing.
void BingoWorld::stopLayerFade(std::uint64_t& fade) {
    if (fade && fw::AppContext::exists()) fw::AppContext::current().tweener().kill(fade);
    fade = 0;
}

} // namespace bingo::round
