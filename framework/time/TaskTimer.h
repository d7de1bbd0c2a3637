#pragma once
// Guards one asynchronous call: starts it, arms a time-out, and wraps each
// completion callback the call hands out, so a completion cancels the
// time-out and completions of an attempt abandoned by retry() are ignored.
//
//   TaskTimer guard(loop, "connect");
//   guard.setExecuteCallback([&] { service.connect(TaskTimer::wrap(onConnected)); });
//   guard.setTimeoutCallback([&] { offerRetry(TaskTimer::currentGuard()); });
//   guard.run();
//
// A wrapper that outlives its guard does nothing when called.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "runtime/core/Loop.h"

namespace fw {

class TaskTimer {
public:
    using Callback = std::function<void()>;

    // The loop runs the time-out.
    TaskTimer(rt::Loop& loop, std::string name, double timeout = 5000);
    ~TaskTimer();
    TaskTimer(const TaskTimer&) = delete;
    TaskTimer& operator=(const TaskTimer&) = delete;

    const Callback& executeCallback() const;
    void setExecuteCallback(Callback cb);
    const Callback& timeoutCallback() const;
    void setTimeoutCallback(Callback cb);
    const Callback& successCallback() const;
    void setSuccessCallback(Callback cb);
    std::uint32_t timeout() const;
    void setTimeout(double ms);
    const std::string& name() const;
    std::uint32_t nonce() const;

    void run();
    void retry();

    // The guard whose user callback is running now.
    static TaskTimer& currentGuard();

    // A completion wrapper for closure, made by the guard whose user callback
    // is running now. It takes the closure's arguments; a closure returning R
    // gives a wrapper returning std::optional<R> (empty when ignored).
    template <class F>
    static auto wrap(F closure);

private:
    struct State;
    struct Ticket {
        std::weak_ptr<State> state;
        std::uint32_t nonce = 0;
        std::uint32_t number = 0;
    };
    template <class T> struct IsStdFunction : std::false_type {};
    template <class S> struct IsStdFunction<std::function<S>> : std::true_type {};

    static Ticket newWrapper();
    // True when the completion belongs to the current attempt; then the
    // time-out is cancelled and the success callback has run.
    static bool acceptCompletion(const Ticket& ticket);
    static void callClosure(const Ticket& ticket, const std::function<void()>& body);
    // Every user callback runs through here: never nested, logged when it
    // throws, and the guard is kept alive for the call's length.
    static void userCall(const std::shared_ptr<State>& state, const std::string& name,
                         const std::function<void()>& body);
    static std::shared_ptr<State>* s_current;

    std::shared_ptr<State> m_state;
};

template <class F>
auto TaskTimer::wrap(F closure) {
    Ticket ticket = newWrapper();
    return [ticket, closure = std::move(closure)](auto&&... args) mutable {
        using R = decltype(closure(std::forward<decltype(args)>(args)...));
        bool empty = false;
        if constexpr (IsStdFunction<F>::value) empty = !closure;
        if constexpr (std::is_void_v<R>) {
            if (!acceptCompletion(ticket) || empty) return;
            callClosure(ticket, [&] { closure(std::forward<decltype(args)>(args)...); });
        } else {
            std::optional<R> result;
            if (!acceptCompletion(ticket) || empty) return result;
            callClosure(ticket, [&] { result = closure(std::forward<decltype(args)>(args)...); });
            return result;
        }
    };
}

} // namespace fw
