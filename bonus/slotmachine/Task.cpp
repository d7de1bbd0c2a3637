#include "bonus/slotmachine/Task.h"

namespace bonus {

void Task::update(double dtMs) {
    m_elapsedMs += dtMs;
    if (m_elapsedMs <= m_delayMs || !m_fn) return;
    auto fn = std::move(m_fn);
    m_fn = nullptr;
    m_toClean = true;
    fn();
}

void TaskList::advance(double dtMs) {
    // Calls may add tasks while the list is walked: walk by index over the
    // tasks present at the start of the frame.
    const std::size_t count = m_tasks.size();
    std::vector<Task> kept;
    kept.reserve(m_tasks.size());
    std::vector<Task> walking;
    walking.swap(m_tasks);
    const unsigned generation = m_generation;
    for (std::size_t i = 0; i < count; ++i) {
        Task& task = walking[i];
        if (task.toClean()) {
            task.clean();
            continue;
        }
        task.update(dtMs);
        if (generation != m_generation) return;  // a call emptied the list
        kept.push_back(std::move(task));
    }
    // Tasks queued by the calls of this frame start on the next one.
    for (Task& added : m_tasks) kept.push_back(std::move(added));
    m_tasks.swap(kept);
}

void TaskList::clear() {
    for (Task& task : m_tasks) task.clean();
    m_tasks.clear();
    ++m_generation;
}

} // namespace bonus
