#pragma once
// The call watchdog of the service connection. Each guarded task runs its
// closure under its own TaskTimer; a task that does not answer within the
// timeout enters one shared retry list, and the first entry opens one retry
// dialog for all of them. Any answer of the current attempt (a failure
// counts) takes the task off the list and closes the dialog once the list is
// empty; the dialog's retry closes it and starts a new attempt of every task
// on the list, after which answers of the earlier attempts are ignored.
//
//   hound.run("connect", [&] {
//       connector.connect(..., TaskHound::wrap(onClient), TaskHound::wrap(onError));
//   });
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "framework/time/TaskTimer.h"

namespace svc {

class TaskHound {
public:
    using RetryFunction = std::function<void()>;

    // The tasks' timers run on the loop.
    explicit TaskHound(rt::Loop& loop) : m_loop(loop) {}
    TaskHound(const TaskHound&) = delete;
    TaskHound& operator=(const TaskHound&) = delete;

    void run(const std::string& name, std::function<void()> closure);

    // Guards a callback of the task whose closure is running now; raises the
    // guard's error outside a running closure.
    template <class F>
    static auto wrap(F callback) {
        return fw::TaskTimer::wrap(std::move(callback));
    }

    std::uint32_t timeout() const { return m_timeout; }
    void setTimeout(std::uint32_t ms) { m_timeout = ms; }
    const std::function<void(RetryFunction)>& onShowDialog() const { return m_show; }
    void setOnShowDialog(std::function<void(RetryFunction)> hook) { m_show = std::move(hook); }
    const std::function<void()>& onHideDialog() const { return m_hide; }
    void setOnHideDialog(std::function<void()> hook) { m_hide = std::move(hook); }
    // Kept for the hooks' owner; the watchdog does not use it.
    void* stage() const { return m_stage; }
    void setStage(void* stage) { m_stage = stage; }

    std::size_t waitingCount() const { return m_retryList.size(); }

    // What the dialog's button calls: closes the dialog and retries every
    // task that timed out, in the order they timed out.
    void retryAll();

private:
    struct Task {
        std::unique_ptr<fw::TaskTimer> guard;
        bool answered = false;
    };
    void onTimeout(fw::TaskTimer& guard);
    void onAnswer(fw::TaskTimer& guard);
    void dropAnswered();

    rt::Loop& m_loop;
    std::uint32_t m_timeout = 5000;
    std::list<Task> m_tasks;
    std::vector<fw::TaskTimer*> m_retryList;
    std::function<void(RetryFunction)> m_show;
    std::function<void()> m_hide;
    void* m_stage = nullptr;
};

} // namespace svc
