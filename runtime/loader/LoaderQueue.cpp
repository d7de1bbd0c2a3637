/*
 * Moves items from waiting through loading to loaded or failed. pump() fills the free connections,
 * and each ItemLoad reports back through itemProgressed() and itemFinished(); a finish frees its
 * slot, passes a loaded item to the registry, pumps again and checks for completion. Callbacks may
 * destroy the queue, so code that goes on after one first tests a lifetime token taken before it.
 */
#include "runtime/loader/LoaderQueue.h"

#include "runtime/core/FreedMemory.h"

#include <algorithm>
#include <stdexcept>

#include "runtime/loader/ItemLoad.h"

namespace rt {

LoaderQueue::LoaderQueue(LoadTransport& transport, LoadedItems& registry, LoaderQueueOptions options)
    : m_transport(transport), m_registry(registry), m_options(std::move(options)) {
    // With 0 pump() would start nothing, and a negative limit would become huge in its cast to
    // size_t; both become 1.
    m_options.maxConnections = std::max(1, m_options.maxConnections);
}

LoaderQueue::~LoaderQueue() = default;

std::shared_ptr<LoadItem> LoaderQueue::add(LoadRequest request) {
    if (request.name.empty()) throw std::invalid_argument("a load item needs a lookup name");
    if (request.source.empty()) throw std::invalid_argument("the load item \"" + request.name + "\" needs a source");
    if (item(request.name))
        throw std::invalid_argument("the queue \"" + m_options.name + "\" already has an item named \"" + request.name + "\"");
    auto added = std::make_shared<LoadItem>(std::move(request));
    m_items.push_back(added);
    // A new item reopens a completed batch, so onComplete runs again once it is done.
    m_complete = false;
    pump();
    return added;
}

void LoaderQueue::start() {
    m_started = true;
    auto token = m_lifetime.token();
    pump();
    if (alive(token)) checkComplete();
}

// Only pump() looks at this flag, so a batch whose last running item loads during a pause still
// completes.
void LoaderQueue::pause() { m_paused = true; }

void LoaderQueue::resume() {
    m_paused = false;
    auto token = m_lifetime.token();
    pump();
    if (alive(token)) checkComplete();
}

bool LoaderQueue::moveToEnd(std::string_view name) {
    auto it = std::find_if(m_items.begin(), m_items.end(), [&](const auto& i) { return i->name() == name; });
    if (it == m_items.end() || (*it)->state() == LoadState::Loading) return false;
    // The others keep their order: moving a in a, b, c gives b, c, a.
    std::rotate(it, it + 1, m_items.end());
    return true;
}

bool LoaderQueue::retry(std::string_view name) {
    auto found = item(name);
    if (!found || !found->failed()) return false;
    found->m_state = LoadState::Waiting;
    // With skipFailed the batch may already have completed, counting this failure as finished; it
    // has to complete anew.
    m_complete = false;
    pump();
    return true;
}

std::shared_ptr<LoadItem> LoaderQueue::item(std::string_view name) const {
    auto it = std::find_if(m_items.begin(), m_items.end(), [&](const auto& i) { return i->name() == name; });
    return it == m_items.end() ? nullptr : *it;
}

std::size_t LoaderQueue::failedCount() const {
    return std::size_t(std::count_if(m_items.begin(), m_items.end(), [](const auto& i) { return i->failed(); }));
}

double LoaderQueue::progress() const {
    if (m_items.empty()) return m_started ? 1.0 : 0.0;
    double sum = 0;
    for (const auto& i : m_items) sum += i->progress();
    return sum / double(m_items.size());
}

double LoaderQueue::weightedProgress() const {
    if (m_items.empty()) return m_started ? 1.0 : 0.0;
    double done = 0, total = 0;
    for (const auto& i : m_items) {
        // A weight of at least 1 keeps the total above zero. With 9000 bytes half done and 1000
        // bytes done this gives 5500 / 10000 = 0.55, where progress() gives 0.75.
        double weight = double(std::max<std::uint64_t>(i->estimatedBytes(), 1));
        done += weight * i->progress();
        total += weight;
    }
    return done / total;
}

std::uint64_t LoaderQueue::bytesLoaded() const {
    std::uint64_t sum = 0;
    for (const auto& i : m_items) sum += i->bytesLoaded();
    return sum;
}

std::uint64_t LoaderQueue::bytesTotal() const {
    std::uint64_t sum = 0;
    for (const auto& i : m_items) sum += i->bytesTotal();
    return sum;
}

void LoaderQueue::pump() {
    if (!m_started || m_paused) return;
    for (const auto& i : m_items) {
        // Checked before each item, because startItem() adds to m_running.
        if (m_running.size() >= std::size_t(m_options.maxConnections)) return;
        if (i->state() == LoadState::Waiting) startItem(i);
    }
}

void LoaderQueue::startItem(const std::shared_ptr<LoadItem>& item) {
    item->begin();
    LoadItem* raw = item.get();
    auto load = std::make_unique<ItemLoad>(
        m_transport, *item, [this, raw] { itemProgressed(*raw); }, [this, raw] { itemFinished(*raw); });
    ItemLoad* started = load.get();
    // Listed before start(), since itemFinished() ignores an item it can't find here.
    m_running.push_back({item, std::move(load)});
    started->start();
}

void LoaderQueue::itemProgressed(LoadItem& item) {
    auto token = m_lifetime.token();
    if (item.request().onProgress) item.request().onProgress(item);
    if (alive(token) && m_onProgress) m_onProgress();
}

void LoaderQueue::itemFinished(LoadItem& item) {
    // The finished load is still on the call stack: keep it until the next
    // item finishes rather than destroying it under itself.
    m_retired.clear();
    auto it = std::find_if(m_running.begin(), m_running.end(), [&](const Running& r) { return r.item.get() == &item; });
    if (it == m_running.end()) return;
    // Erasing the entry drops its reference, and a callback may destroy the queue with m_items;
    // this one keeps the item valid to the end.
    std::shared_ptr<LoadItem> held = it->item;
    m_retired.push_back(std::move(it->load));
    m_running.erase(it);

    auto token = m_lifetime.token();
    if (held->loaded()) {
        // Held before the callbacks run, so onComplete already finds the item in the registry.
        m_registry.hold(held);
        if (held->request().onComplete) held->request().onComplete(*held);
    } else {
        if (held->request().onError) held->request().onError(*held);
        if (alive(token) && m_onError) m_onError(*held);
    }
    if (!alive(token)) return;
    if (m_onProgress) m_onProgress();
    if (!alive(token)) return;
    pump();
    checkComplete();
}

bool LoaderQueue::finishedAll() const {
    if (!m_running.empty()) return false;
    // An empty list counts as finished, which lets an empty queue complete in start(). Without
    // skipFailed a failed item keeps the batch open until a retry loads it.
    return std::all_of(m_items.begin(), m_items.end(),
                       [&](const auto& i) { return i->loaded() || (m_options.skipFailed && i->failed()); });
}

void LoaderQueue::checkComplete() {
    if (!m_started || m_complete || !finishedAll()) return;
    // Set before the callback: an add() in there can reopen the batch, and a resume() does not
    // report it twice.
    m_complete = true;
    if (m_onComplete) m_onComplete();
    // What the batch parsed and decoded on its way is freed by now (the
    // callback may have destroyed this queue: nothing of it is touched).
    handBackFreedMemory();
}

} // namespace rt
