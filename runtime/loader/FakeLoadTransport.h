#pragma once
// A transport for tests: each source answers with scripted replies on the
// loop's clock. A source keeps a queue of replies; a transfer takes the
// front one and the last one stays to answer every later transfer. A source
// with no script fails with an error naming it. It also counts how many
// transfers run at once.
#include <cstddef>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "runtime/core/Lifetime.h"
#include "runtime/core/Loop.h"
#include "runtime/loader/LoadTransport.h"

namespace rt {

struct FakeTransferReply {
    Bytes bytes;
    std::string error; // a failure when not empty
    bool stall = false; // never answers (until released)
    double delayMs = 0;
};

class FakeLoadTransport final : public LoadTransport {
public:
    explicit FakeLoadTransport(Loop& loop);
    ~FakeLoadTransport() override;

    void script(const std::string& source, FakeTransferReply reply);
    void serve(const std::string& source, std::string_view bytes, double delayMs = 0);
    void fail(const std::string& source, std::string error, double delayMs = 0);
    void stall(const std::string& source);
    // Answers every stalled transfer of the source with these bytes.
    void release(const std::string& source, std::string_view bytes);

    TransferId fetch(const std::string& source, TransferHandlers handlers) override;
    void cancel(TransferId id) override;

    // Sources fetched, in order.
    const std::vector<std::string>& fetched() const { return m_fetched; }
    std::size_t fetchCount(const std::string& source) const;
    std::size_t activeCount() const { return m_active.size(); }
    std::size_t peakActiveCount() const { return m_peak; }

private:
    void deliver(TransferId id, const FakeTransferReply& reply);

    Loop& m_loop;
    std::map<std::string, std::deque<FakeTransferReply>> m_scripts;
    struct Active {
        std::string source;
        TransferHandlers handlers;
        TimerId timer = 0;
        bool stalled = false;
    };
    std::map<TransferId, Active> m_active;
    std::vector<std::string> m_fetched;
    std::size_t m_peak = 0;
    TransferId m_nextId = 1;
    Lifetime m_lifetime;
};

} // namespace rt
