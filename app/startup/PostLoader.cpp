/*
 * Runs one deferred load batch and then works through a queue of callbacks. start() hands the
 * items to the starter under a watchdog, progress kicks the watchdog, and a stall starts another
 * batch. Completion happens once and begins a chain in which each callback schedules the next step
 * through the loop. Callbacks added after completion join that chain or start a new one.
 */
#include "app/startup/PostLoader.h"

#include "framework/dev/Dev.h"

namespace bingo {

namespace {
PostLoader* g_instance = nullptr;
}

PostLoader::PostLoader(rt::Loop& loop, std::function<std::vector<rt::LoadRequest>()> batch, BatchStarter starter)
    : m_loop(loop), m_batch(std::move(batch)), m_starter(std::move(starter)) {
    g_instance = this;
}

PostLoader::~PostLoader() {
    if (m_nextStep) m_loop.removePhaseHandler(m_nextStep);
    if (g_instance == this) g_instance = nullptr;
}

PostLoader* PostLoader::instance() { return g_instance; }

void PostLoader::start() {
    if (m_isDone || m_started) return;
    m_started = true;
    if (!m_watchdog) m_watchdog = std::make_unique<fw::Watchdog>(m_loop, kStallMs, m_life.guard([this] { onStall(); }));
    auto items = m_batch ? m_batch() : std::vector<rt::LoadRequest>{};
    ++m_batchesStarted;
    fw::Dev::log("Postloader start");
    // A batch supersedes the one before it: only the latest reports count.
    const int batch = m_batchesStarted;
    // With nothing to load the step completes inside start(), so the first callback may run before
    // start() returns.
    if (items.empty() || !m_starter) {
        onComplete();
        return;
    }
    m_starter(
        std::move(items), m_life.guard([this, batch] {
            // After a stall batch 2 is the latest, so a late completion from batch 1 is ignored.
            if (batch == m_batchesStarted) onComplete();
        }),
        m_life.guard([this] {
            if (m_watchdog) m_watchdog->kick();
        }),
        m_life.guard([](const std::string& error) { fw::Dev::log("Posloader error: " + error); }));
}

void PostLoader::onStall() {
    if (m_isDone) return;
    fw::Dev::log("Postloader stalled.");
    // start() returns at once while this flag is set.
    m_started = false;
    start();
    if (m_watchdog) m_watchdog->kick();
}

void PostLoader::onComplete() {
    if (m_isDone) return;
    m_isDone = true;
    if (m_watchdog) m_watchdog->stop();
    fw::Dev::log("Postloader done. Calling callbacks: " + std::to_string(m_callbacks.size()));
    runCallbacks(false);
}

void PostLoader::addDoneCallback(Callback callback, const std::string& id, const std::string&, bool force) {
    if (!m_canAddCallbacks && !force) return;
    // After completion ids are no longer compared, and if no chain is running the callback runs
    // before this returns.
    if (m_isDone) {
        m_callbacks.push_back({std::move(callback), id});
        runCallbacks(false);
        return;
    }
    for (const auto& entry : m_callbacks)
        if (entry.id == id) return;
    fw::Dev::log("Postloader callback added ");
    m_callbacks.push_back({std::move(callback), id});
}

void PostLoader::removeDoneCallbacks() { m_callbacks.clear(); }

void PostLoader::runCallbacks(bool ownStep) {
    // While a chain runs only its own frame step may go on; otherwise a callback added from within
    // a callback would run at once instead of a frame later.
    if (m_runningCallbacks && !ownStep) return;
    m_runningCallbacks = true;
    if (m_callbacks.empty()) {
        fw::Dev::log("Done");
        m_runningCallbacks = false;
        return;
    }
    // The entry leaves the queue before it is called, so the callback may add to or clear the
    // queue.
    Entry entry = std::move(m_callbacks.front());
    m_callbacks.erase(m_callbacks.begin());
    try {
        if (entry.callback) entry.callback();
    } catch (const std::exception& e) {
        fw::Dev::log(std::string("Error callback postloader: ") + e.what() + "\n");
    }
    // The next one a frame later.
    m_nextStep = m_loop.addPhaseHandler(rt::Phase::EnterFrame, m_life.guard([this] {
        m_loop.removePhaseHandler(m_nextStep);
        m_nextStep = 0;
        runCallbacks(true);
    }));
}

} // namespace bingo
