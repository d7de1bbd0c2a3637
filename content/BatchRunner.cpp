#include "content/BatchRunner.h"

#include <algorithm>

#include "framework/dev/Dev.h"

namespace content {

BatchRunner::BatchRunner(rt::Loop& loop, rt::LoadTransport& transport, rt::LoadedItems& registry)
    : m_loop(loop), m_transport(transport), m_registry(registry) {}

BatchRunner::~BatchRunner() {
    if (m_timer) m_loop.cancelTimer(m_timer);
}

BatchRunner::Batch* BatchRunner::find(rt::LoaderQueue* queue) {
    for (auto& b : m_batches)
        if (b->queue.get() == queue) return b.get();
    return nullptr;
}

rt::LoaderQueue& BatchRunner::makeLoader(BatchOptions options, BatchCallbacks callbacks,
                                         std::vector<rt::LoadRequest> items) {
    if (!options.name.empty()) {
        // A batch run again under its name starts over with the new items
        // and callbacks; the older batch reports nothing more.
        auto it = std::find_if(m_batches.begin(), m_batches.end(),
                               [&](const auto& b) { return b->queue->options().name == options.name; });
        if (it != m_batches.end()) {
            if (m_current == (*it)->queue.get()) m_current = nullptr;
            auto old = std::move(*it);
            m_batches.erase(it);
            retire(std::move(old));
        }
    }
    auto batch = std::make_unique<Batch>();
    batch->queue = std::make_unique<rt::LoaderQueue>(
        m_transport, m_registry, rt::LoaderQueueOptions{options.name, options.maxConnections, options.skipFailed});
    batch->callbacks = std::move(callbacks);
    rt::LoaderQueue* queue = batch->queue.get();
    Batch* raw = batch.get();
    m_batches.push_back(std::move(batch));

    for (auto& request : items) {
        auto own = std::move(request.onComplete);
        request.onComplete = m_lifetime.guard([this, own](rt::LoadItem& item) {
            if (own) own(item);
            if (m_itemLoaded) m_itemLoaded(item.name());
        });
        queue->add(std::move(request));
        ++m_handed;
    }
    queue->onComplete(m_lifetime.guard([this, queue] { completed(queue); }));
    queue->onProgress(m_lifetime.guard([this, queue] {
        if (Batch* b = find(queue); b && b->callbacks.onProgress) b->callbacks.onProgress(queue->progress());
    }));
    queue->onError(m_lifetime.guard([this, queue](rt::LoadItem& item) {
        if (Batch* b = find(queue)) failed(*b, item);
    }));
    m_current = queue;
    (void)raw;
    queue->start();
    return *queue;
}

void BatchRunner::failed(Batch& batch, rt::LoadItem& item) {
    if (batch.callbacks.onError) batch.callbacks.onError(item);
    if (!find(batch.queue.get())) return; // the callback replaced the batch
    // The failing batch waits, not merely the one started last: a failed
    // item of an older batch would otherwise never be tried again and that
    // batch would never complete.
    batch.queue->pause();
    batch.paused = true;
    if (m_handed > 1) batch.queue->moveToEnd(item.name());
    if (m_timer) m_loop.cancelTimer(m_timer);
    m_timer = m_loop.setInterval(kResumeMs, m_lifetime.guard([this] { tick(); }));
}

void BatchRunner::tick() {
    // Resuming may complete a batch and change the list: work on a copy.
    std::vector<rt::LoaderQueue*> paused;
    for (auto& b : m_batches)
        if (b->paused) paused.push_back(b->queue.get());
    for (auto* queue : paused) {
        Batch* b = find(queue);
        if (!b) continue;
        b->paused = false;
        for (const auto& item : queue->items())
            if (item->failed()) queue->retry(item->name());
        queue->resume();
    }
}

void BatchRunner::completed(rt::LoaderQueue* queue) {
    auto it = std::find_if(m_batches.begin(), m_batches.end(), [&](const auto& b) { return b->queue.get() == queue; });
    if (it == m_batches.end()) return;
    auto batch = std::move(*it);
    m_batches.erase(it);
    if (m_current == queue) m_current = nullptr;
    bool anyPaused = std::any_of(m_batches.begin(), m_batches.end(), [](const auto& b) { return b->paused; });
    if (m_timer && !anyPaused) {
        m_loop.cancelTimer(m_timer);
        m_timer = 0;
    }
    if (batch->callbacks.onComplete) {
        try {
            batch->callbacks.onComplete();
        } catch (const std::exception& e) {
            // A caller's failure after its batch loaded does not undo the
            // batch; it is only noted.
            fw::Dev::log(std::string("Batch complete callback failed: ") + e.what());
        }
    }
    retire(std::move(batch));
}

void BatchRunner::retire(std::unique_ptr<Batch> batch) {
    m_retired.push_back(std::move(batch));
    m_loop.post(m_lifetime.guard([this] { m_retired.clear(); }));
}

} // namespace content
