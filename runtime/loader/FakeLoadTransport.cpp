/*
 * Plays scripted replies back through loop timers, so a test decides what each transfer brings and
 * when. fetch records the source, enters the transfer as active and either parks it as stalled or
 * sets a timer for deliver; release gives stalled transfers such a timer later. An entry leaves
 * the active map through deliver or cancel, whichever comes first, so a transfer reports at most
 * one outcome.
 */
#include "runtime/loader/FakeLoadTransport.h"

#include <algorithm>

namespace rt {

FakeLoadTransport::FakeLoadTransport(Loop& loop) : m_loop(loop) {}

FakeLoadTransport::~FakeLoadTransport() {
    // A timer of 0 means none was set, as for a transfer still stalled.
    for (auto& [id, active] : m_active)
        if (active.timer) m_loop.cancelTimer(active.timer);
}

void FakeLoadTransport::script(const std::string& source, FakeTransferReply reply) {
    m_scripts[source].push_back(std::move(reply));
}

void FakeLoadTransport::serve(const std::string& source, std::string_view bytes, double delayMs) {
    script(source, {toBytes(bytes), {}, false, delayMs});
}

void FakeLoadTransport::fail(const std::string& source, std::string error, double delayMs) {
    script(source, {{}, std::move(error), false, delayMs});
}

void FakeLoadTransport::stall(const std::string& source) { script(source, {{}, {}, true, 0}); }

void FakeLoadTransport::release(const std::string& source, std::string_view bytes) {
    std::vector<TransferId> stalled;
    for (auto& [id, active] : m_active)
        if (active.stalled && active.source == source) stalled.push_back(id);
    for (TransferId id : stalled) {
        auto it = m_active.find(id);
        // Cleared now, so a second release before the timer fires passes over this transfer and it
        // is answered once.
        it->second.stalled = false;
        it->second.timer = m_loop.setTimeout(0, m_lifetime.guard([this, id, b = toBytes(bytes)] {
            deliver(id, FakeTransferReply{b, {}, false, 0});
        }));
    }
}

TransferId FakeLoadTransport::fetch(const std::string& source, TransferHandlers handlers) {
    TransferId id = m_nextId++;
    m_fetched.push_back(source);
    Active& active = m_active[id];
    active.source = source;
    active.handlers = std::move(handlers);
    m_peak = std::max(m_peak, m_active.size());

    FakeTransferReply reply;
    auto it = m_scripts.find(source);
    if (it == m_scripts.end() || it->second.empty()) {
        reply.error = "no reply scripted for " + source;
    } else {
        // Copied, because the pop destroys the queued reply while the timer still needs it later.
        reply = it->second.front();
        if (it->second.size() > 1) it->second.pop_front();
    }
    if (reply.stall) {
        active.stalled = true;
        return id;
    }
    active.timer = m_loop.setTimeout(reply.delayMs, m_lifetime.guard([this, id, reply] { deliver(id, reply); }));
    return id;
}

void FakeLoadTransport::cancel(TransferId id) {
    auto it = m_active.find(id);
    if (it == m_active.end()) return;
    if (it->second.timer) m_loop.cancelTimer(it->second.timer);
    m_active.erase(it);
}

std::size_t FakeLoadTransport::fetchCount(const std::string& source) const {
    return std::size_t(std::count(m_fetched.begin(), m_fetched.end(), source));
}

void FakeLoadTransport::deliver(TransferId id, const FakeTransferReply& reply) {
    auto it = m_active.find(id);
    if (it == m_active.end()) return;
    // The handlers are moved out and the entry erased before any call, so a handler can fetch or
    // cancel without disturbing this delivery, and activeCount no longer includes it.
    TransferHandlers handlers = std::move(it->second.handlers);
    m_active.erase(it);
    if (!reply.error.empty()) return handlers.failed(reply.error);
    // Half-way, then all, so progress reports can be seen.
    std::uint64_t size = reply.bytes.size();
    if (handlers.progress) {
        // For 5 bytes this reports 2 of 5, then 5 of 5.
        handlers.progress(size / 2, size);
        handlers.progress(size, size);
    }
    handlers.done(reply.bytes);
}

} // namespace rt
