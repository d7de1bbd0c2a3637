/*
 * Runs up to two alpha tweens on the app's shared tweener and keeps their ids so that end can stop
 * them. Exactly one tween or timer carries the completion callback, which is tied to the lifetime
 * member.
 */
#include "framework/screens/FadeTransition.h"

#include "framework/context/AppContext.h"
#include "framework/screens/BaseUIScreen.h"
#include "runtime/tween/DisplayTween.h"

namespace fw {

FadeTransition::~FadeTransition() { end(); }

void FadeTransition::begin(std::shared_ptr<BaseUIScreen> src, std::shared_ptr<BaseUIScreen> dst) {
    Transition::begin(src, dst);
    rt::Tweener* tweener = &AppContext::current("FadeTransition").tweener();
    auto finished = m_lifetime.guard([this] {
        // The ids are cleared first because the completion callback may drop this transition,
        // whose destructor calls end; nothing is left to kill by then.
        m_in = m_out = 0;
        onInternalComplete();
    });
    auto incoming = dst ? dst->content() : nullptr;
    auto outgoing = src ? src->content() : nullptr;
    auto linear = [] {
        rt::TweenOptions options;
        options.ease = rt::ease(rt::EaseFamily::Linear, rt::EaseMode::In);
        return options;
    };
    if (incoming) {
        rt::TweenOptions options = linear();
        // With both contents present, only the outgoing fade reports, so completion is not
        // signalled twice.
        if (!outgoing) options.onComplete = finished;
        m_in = rt::DisplayTween::fromTo(*tweener, incoming, m_time, {{"alpha", 0}}, {{"alpha", 1}}, std::move(options));
    }
    if (outgoing) {
        rt::TweenOptions options = linear();
        options.onComplete = finished;
        m_out = rt::DisplayTween::to(*tweener, outgoing, m_time, {{"alpha", 0}}, std::move(options));
    }
    // The timer's id goes into m_out, so end cancels it like a fade.
    if (!incoming && !outgoing) m_out = tweener->delayedCall(m_time, finished, m_lifetime);
}

void FadeTransition::end() {
    m_lifetime.reset();
    // Ending needs no tweener when nothing was started (or the run is over).
    if ((m_in || m_out) && AppContext::exists()) {
        rt::Tweener& tweener = AppContext::current().tweener();
        if (m_in) tweener.kill(m_in);
        if (m_out) tweener.kill(m_out);
    }
    m_in = m_out = 0;
}

} // namespace fw
