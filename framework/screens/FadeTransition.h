#pragma once
// A linear cross-fade: the incoming content goes from opacity 0 to 1 while
// the outgoing one goes to 0, both over the transition's time; the switch
// completes when the outgoing fade ends. Without an outgoing content it
// completes when the incoming fade ends (or after the time when neither
// screen has a content), so a switch never hangs.
#include <memory>

#include "framework/screens/Transition.h"
#include "runtime/tween/Tweener.h"

namespace fw {

class FadeTransition : public Transition {
public:
    static std::shared_ptr<Transition> make(const TransitionParams& params) {
        return std::make_shared<FadeTransition>(params);
    }
    explicit FadeTransition(const TransitionParams& params) : Transition(params) {}
    ~FadeTransition() override;

    void begin(std::shared_ptr<BaseUIScreen> src, std::shared_ptr<BaseUIScreen> dst) override;
    void end() override;

private:
    rt::TweenId m_in = 0;
    rt::TweenId m_out = 0;
    rt::Lifetime m_lifetime;
};

} // namespace fw
