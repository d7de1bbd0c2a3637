#pragma once
// Delayed calls advanced by the time of the frames that pass: a reel's
// timing runs on them, so that a paused reel's calls wait with it.
#include <functional>
#include <vector>

namespace bonus {

class Task {
public:
    Task(std::function<void()> fn, double delayMs) : m_fn(std::move(fn)), m_delayMs(delayMs) {}

    // Adds dt ms; fires once, on the first update whose total passes the delay
    // (equalling it is not enough).
    void update(double dtMs);
    // Drops the call: it never fires.
    void clean() { m_fn = nullptr; }
    bool toClean() const { return m_toClean; }
    double elapsedMs() const { return m_elapsedMs; }

private:
    std::function<void()> m_fn;
    double m_delayMs;
    double m_elapsedMs = 0;
    bool m_toClean = false;
};

class TaskList {
public:
    void add(std::function<void()> fn, double delayMs) { m_tasks.emplace_back(std::move(fn), delayMs); }
    // One frame of dt ms: a task that fired is removed on the next frame; the
    // others are advanced in order (a call may queue new tasks).
    void advance(double dtMs);
    void clear();
    std::size_t size() const { return m_tasks.size(); }

private:
    std::vector<Task> m_tasks;
    unsigned m_generation = 0;
};

} // namespace bonus
