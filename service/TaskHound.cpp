/*
 * Runs calls under timed guards and gathers those that time out into one retry prompt. An answer
 * takes its guard off the list, and the prompt closes with the last one.
 */
#include "service/TaskHound.h"

#include <algorithm>

namespace svc {

void TaskHound::run(const std::string& name, std::function<void()> closure) {
    dropAnswered();
    auto& task = m_tasks.emplace_back(Task{std::make_unique<fw::TaskTimer>(m_loop, name, m_timeout), false});
    fw::TaskTimer* guard = task.guard.get();
    guard->setExecuteCallback(std::move(closure));
    guard->setTimeoutCallback([this, guard] { onTimeout(*guard); });
    guard->setSuccessCallback([this, guard] { onAnswer(*guard); });
    guard->run();
}

void TaskHound::onTimeout(fw::TaskTimer& guard) {
    // Only the first timeout opens the prompt; later ones join the list behind it.
    const bool wasEmpty = m_retryList.empty();
    if (std::find(m_retryList.begin(), m_retryList.end(), &guard) == m_retryList.end()) m_retryList.push_back(&guard);
    if (wasEmpty && m_show) m_show([this] { retryAll(); });
}

void TaskHound::onAnswer(fw::TaskTimer& guard) {
    for (auto& task : m_tasks)
        if (task.guard.get() == &guard) task.answered = true;
    auto it = std::find(m_retryList.begin(), m_retryList.end(), &guard);
    if (it == m_retryList.end()) return;
    m_retryList.erase(it);
    if (m_retryList.empty() && m_hide) m_hide();
}

// The list is emptied before the retries start, so a guard that times out again can enter it and
// reopen the prompt without disturbing this loop.
void TaskHound::retryAll() {
    if (m_hide) m_hide();
    std::vector<fw::TaskTimer*> waiting;
    waiting.swap(m_retryList);
    for (fw::TaskTimer* guard : waiting) guard->retry();
}

void TaskHound::dropAnswered() {
    // A guard is kept until its call has answered; it cannot be freed from
    // inside its own answer, so answered guards go at the next run.
    m_tasks.remove_if([](const Task& t) { return t.answered; });
}

} // namespace svc
