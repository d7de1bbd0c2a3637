#pragma once
// The last loading step of the start-up, run once the lobby is built, and
// the queue of build steps that wait for it. Queued callbacks run one per
// frame, oldest first; a batch with no progress for 50 s starts afresh.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/time/Watchdog.h"
#include "runtime/core/Lifetime.h"
#include "runtime/core/Loop.h"
#include "runtime/loader/LoadRequest.h"

namespace bingo {

class PostLoader {
public:
    static constexpr std::uint32_t kStallMs = 50000;
    using Callback = std::function<void()>;
    // Starts a batch: the items, then completion, progress and error reports.
    using BatchStarter = std::function<void(std::vector<rt::LoadRequest>, Callback onComplete, Callback onProgress,
                                            std::function<void(const std::string&)> onError)>;

    // batch: what the deferred batch holds (empty on devices: done at once).
    PostLoader(rt::Loop& loop, std::function<std::vector<rt::LoadRequest>()> batch, BatchStarter starter);
    ~PostLoader();
    PostLoader(const PostLoader&) = delete;
    PostLoader& operator=(const PostLoader&) = delete;

    // The one the shell made (null when none).
    static PostLoader* instance();

    void start();
    // Callbacks are told apart by the id of their owner's choosing; one
    // already queued under the same id is not queued again before the batch
    // is done. The label has no effect.
    void addDoneCallback(Callback callback, const std::string& id, const std::string& label = "main",
                         bool force = false);
    void removeDoneCallbacks();
    bool isDone() const { return m_isDone; }
    void setCanAddCallbacks(bool open) { m_canAddCallbacks = open; }
    bool canAddCallbacks() const { return m_canAddCallbacks; }
    bool started() const { return m_started; }
    std::size_t queued() const { return m_callbacks.size(); }
    int batchesStarted() const { return m_batchesStarted; }

private:
    struct Entry {
        Callback callback;
        std::string id;
    };
    void onComplete();
    void onStall();
    void runCallbacks(bool ownStep);

    rt::Loop& m_loop;
    std::function<std::vector<rt::LoadRequest>()> m_batch;
    BatchStarter m_starter;
    bool m_isDone = false;
    bool m_started = false;
    bool m_canAddCallbacks = true;
    bool m_runningCallbacks = false;
    int m_batchesStarted = 0;
    std::unique_ptr<fw::Watchdog> m_watchdog;
    std::vector<Entry> m_callbacks;
    rt::HandlerId m_nextStep = 0;
    rt::Lifetime m_life;
};

} // namespace bingo
