#pragma once
// A switch between two screens. begin() starts it; a transition kind must
// later report completion exactly once (onInternalComplete). end() stops
// it where it is, after which nothing is reported.
#include <functional>
#include <memory>

#include "runtime/core/Lifetime.h"

namespace fw {

class BaseUIScreen;

struct TransitionParams {
    double time = 0.5; // seconds
    std::function<void()> onComplete;
};

class Transition {
public:
    explicit Transition(const TransitionParams& params) : m_time(params.time), m_onComplete(params.onComplete) {}
    virtual ~Transition() = default;
    Transition(const Transition&) = delete;
    Transition& operator=(const Transition&) = delete;

    double time() const { return m_time; }
    void setOnComplete(std::function<void()> fn) { m_onComplete = std::move(fn); }
    virtual void begin(std::shared_ptr<BaseUIScreen> src, std::shared_ptr<BaseUIScreen> dst) {
        m_src = std::move(src);
        m_dst = std::move(dst);
    }
    virtual void end() {}

protected:
    // Calls the completion callback and forgets both screens. The screens
    // are let go before the call, because the callback may start the next
    // switch and so drop this transition.
    void onInternalComplete() {
        std::function<void()> done = m_onComplete;
        m_src = nullptr;
        m_dst = nullptr;
        if (done) done();
    }

    double m_time;
    std::function<void()> m_onComplete;
    std::shared_ptr<BaseUIScreen> m_src;
    std::shared_ptr<BaseUIScreen> m_dst;
};

// Makes a transition from a parameter record.
using TransitionKind = std::function<std::shared_ptr<Transition>(const TransitionParams&)>;

} // namespace fw
