#pragma once
// One binary transfer that is tried again after a failure, waiting longer
// each time (1 s, 2 s, 4 s ... at most 60 s) and giving up after a fixed
// number of attempts, so that a dead address never turns into a busy loop.
// A reply the checker refuses (a wrong hash) counts as a failure.
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "runtime/core/Lifetime.h"
#include "runtime/core/Loop.h"
#include "runtime/data/Bytes.h"
#include "runtime/http/HttpClient.h"

namespace content {

struct RetryPolicy {
    int maxAttempts = 6;
    double firstDelayMs = 1000;
    double maxDelayMs = 60000;
};

class RetryingDownloads {
public:
    using Id = std::uint64_t;
    // Returns an empty text to accept the bytes, else why they are refused.
    using Check = std::function<std::string(const rt::Bytes&)>;
    using Done = std::function<void(const rt::Bytes&)>;
    using GiveUp = std::function<void(const std::string& lastError)>;

    RetryingDownloads(rt::Loop& loop, rt::HttpClient& http, RetryPolicy policy = {});
    ~RetryingDownloads();
    RetryingDownloads(const RetryingDownloads&) = delete;
    RetryingDownloads& operator=(const RetryingDownloads&) = delete;

    Id start(const std::string& url, Check check, Done done, GiveUp giveUp);
    std::size_t running() const { return m_transfers.size(); }

private:
    struct Transfer {
        std::string url;
        Check check;
        Done done;
        GiveUp giveUp;
        int attempts = 0;
        rt::HttpRequestId request = 0;
        rt::TimerId timer = 0;
    };
    void attempt(Id id);
    void finished(Id id, const rt::HttpResponse& response);

    rt::Loop& m_loop;
    rt::HttpClient& m_http;
    RetryPolicy m_policy;
    std::map<Id, Transfer> m_transfers;
    Id m_next = 1;
    rt::Lifetime m_lifetime;
};

} // namespace content
