#pragma once
// A queue of items loaded a few at a time. Items start in queue order, at
// most maxConnections at once. Each finished item is held in the registry
// under its lookup name.
//
// A failed item does not stop the others. With skipFailed the queue
// completes once every item has loaded or failed; without it the queue
// completes only when every item has loaded, so the caller decides what a
// failure means (typically: pause, move the item to the end, retry it and
// resume a while later).
//
// pause() starts nothing new; transfers already running finish. Every
// report (item and queue callbacks) runs on the loop; callbacks may call
// any method of the queue, including destroying it.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/Lifetime.h"
#include "runtime/loader/LoadItem.h"
#include "runtime/loader/LoadTransport.h"
#include "runtime/loader/LoadedItems.h"

namespace rt {

class ItemLoad;

struct LoaderQueueOptions {
    std::string name;
    int maxConnections = 6;
    bool skipFailed = false;
};

class LoaderQueue {
public:
    // The transport and the registry must outlive the queue.
    LoaderQueue(LoadTransport& transport, LoadedItems& registry, LoaderQueueOptions options = {});
    // Running transfers are cancelled; nothing more is reported.
    ~LoaderQueue();
    LoaderQueue(const LoaderQueue&) = delete;
    LoaderQueue& operator=(const LoaderQueue&) = delete;

    const LoaderQueueOptions& options() const { return m_options; }

    // Appends an item; an item added to a started queue loads in its turn.
    // Throws std::invalid_argument for an empty name or source, or a name
    // already in this queue.
    std::shared_ptr<LoadItem> add(LoadRequest request);

    // Starts loading. An empty queue (or one with everything loaded)
    // completes within this call.
    void start();
    bool started() const { return m_started; }

    void pause();
    void resume();
    bool paused() const { return m_paused; }

    // Moves an item that is not running to the end of the queue.
    bool moveToEnd(std::string_view name);
    // Puts a failed item back to waiting, at its place in the queue.
    bool retry(std::string_view name);

    void onComplete(std::function<void()> fn) { m_onComplete = std::move(fn); }
    void onProgress(std::function<void()> fn) { m_onProgress = std::move(fn); }
    void onError(std::function<void(LoadItem&)> fn) { m_onError = std::move(fn); }

    // The mean of the items' own fractions, each item counting the same.
    double progress() const;
    // The items' fractions weighted by their estimated sizes (an item with
    // no estimate weighs as much as one byte).
    double weightedProgress() const;
    std::uint64_t bytesLoaded() const;
    std::uint64_t bytesTotal() const; // real sizes where known, else estimates

    bool complete() const { return m_complete; }
    std::size_t runningCount() const { return m_running.size(); }
    std::size_t failedCount() const;
    const std::vector<std::shared_ptr<LoadItem>>& items() const { return m_items; }
    std::shared_ptr<LoadItem> item(std::string_view name) const;

private:
    struct Running {
        std::shared_ptr<LoadItem> item;
        std::unique_ptr<ItemLoad> load;
    };
    void pump();
    void startItem(const std::shared_ptr<LoadItem>& item);
    void itemProgressed(LoadItem& item);
    void itemFinished(LoadItem& item);
    bool finishedAll() const;
    void checkComplete();

    LoadTransport& m_transport;
    LoadedItems& m_registry;
    LoaderQueueOptions m_options;
    std::vector<std::shared_ptr<LoadItem>> m_items;
    std::vector<Running> m_running;
    std::vector<std::unique_ptr<ItemLoad>> m_retired;
    bool m_started = false;
    bool m_paused = false;
    bool m_complete = false;
    std::function<void()> m_onComplete;
    std::function<void()> m_onProgress;
    std::function<void(LoadItem&)> m_onError;
    Lifetime m_lifetime;
};

} // namespace rt
