#pragma once
// Runs batches of loads through the queued loader with the callers'
// callbacks. A failed item never fails its batch for good: the batch is
// paused, the item moved to its end, and every 16 s each paused batch gets
// its failed items back and resumes, until it completes. Callers that want
// to give up do so from their error callbacks.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "runtime/core/Lifetime.h"
#include "runtime/core/Loop.h"
#include "runtime/loader/LoaderQueue.h"

namespace content {

struct BatchOptions {
    std::string name; // a batch run again under its name replaces the older one
    int maxConnections = 6;
    bool skipFailed = false;
};

struct BatchCallbacks {
    std::function<void()> onComplete;
    std::function<void(double progress)> onProgress; // 0 to 1
    std::function<void(const rt::LoadItem& failed)> onError;
};

class BatchRunner {
public:
    static constexpr double kResumeMs = 16000;

    BatchRunner(rt::Loop& loop, rt::LoadTransport& transport, rt::LoadedItems& registry);
    ~BatchRunner();
    BatchRunner(const BatchRunner&) = delete;
    BatchRunner& operator=(const BatchRunner&) = delete;

    // Starts the batch; the returned queue stays valid until the batch
    // completes or is replaced by another of its name.
    rt::LoaderQueue& makeLoader(BatchOptions options, BatchCallbacks callbacks, std::vector<rt::LoadRequest> items);

    // The batch started last (null once it has completed).
    rt::LoaderQueue* current() const { return m_current; }
    // Called with the name of every item that loads (web analytics).
    void setItemLoadedHook(std::function<void(const std::string&)> hook) { m_itemLoaded = std::move(hook); }
    bool resumeTimerRunning() const { return m_timer != 0; }
    std::size_t itemsHanded() const { return m_handed; }

private:
    struct Batch {
        std::unique_ptr<rt::LoaderQueue> queue;
        BatchCallbacks callbacks;
        bool paused = false;
    };
    // Keeps a batch that has finished reporting until the next turn of the
    // loop, never past this runner (its queue needs the transport).
    void retire(std::unique_ptr<Batch> batch);
    void failed(Batch& batch, rt::LoadItem& item);
    void completed(rt::LoaderQueue* queue);
    void tick();
    Batch* find(rt::LoaderQueue* queue);

    rt::Loop& m_loop;
    rt::LoadTransport& m_transport;
    rt::LoadedItems& m_registry;
    std::vector<std::unique_ptr<Batch>> m_batches;
    std::vector<std::unique_ptr<Batch>> m_retired;
    rt::LoaderQueue* m_current = nullptr;
    std::size_t m_handed = 0;
    rt::TimerId m_timer = 0;
    std::function<void(const std::string&)> m_itemLoaded;
    rt::Lifetime m_lifetime;
};

} // namespace content
