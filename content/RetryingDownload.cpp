/*
 * Runs each transfer as a small cycle: start records it and calls attempt, the reply goes to
 * finished, and a failure sets a timer that calls attempt again. Entries are found by id at every
 * step, so a late call for a finished transfer does nothing.
 */
#include "content/RetryingDownload.h"

#include <algorithm>
#include <cmath>

#include "framework/dev/Dev.h"

namespace content {

RetryingDownloads::RetryingDownloads(rt::Loop& loop, rt::HttpClient& http, RetryPolicy policy)
    : m_loop(loop), m_http(http), m_policy(policy) {}

RetryingDownloads::~RetryingDownloads() {
    for (auto& [id, t] : m_transfers) {
        if (t.request) m_http.cancel(t.request);
        if (t.timer) m_loop.cancelTimer(t.timer);
    }
}

RetryingDownloads::Id RetryingDownloads::start(const std::string& url, Check check, Done done, GiveUp giveUp) {
    Id id = m_next++;
    m_transfers[id] = Transfer{url, std::move(check), std::move(done), std::move(giveUp)};
    attempt(id);
    return id;
}

void RetryingDownloads::attempt(Id id) {
    auto it = m_transfers.find(id);
    if (it == m_transfers.end()) return;
    // The timer has fired; zero keeps the destructor from cancelling it.
    it->second.timer = 0;
    ++it->second.attempts;
    it->second.request = m_http.request(rt::HttpRequest::get(it->second.url),
                                        m_lifetime.guard([this, id](const rt::HttpResponse& r) { finished(id, r); }));
}

void RetryingDownloads::finished(Id id, const rt::HttpResponse& response) {
    auto it = m_transfers.find(id);
    if (it == m_transfers.end()) return;
    Transfer& t = it->second;
    t.request = 0;
    std::string error;
    if (!response.ok())
        error = response.error.empty() ? "HTTP status " + std::to_string(response.status) : response.error;
    else if (t.check)
        error = t.check(response.body);
    if (error.empty()) {
        // The callback is moved out because erasing the entry destroys it. Erasing first also
        // means running() no longer counts this transfer when the callback runs.
        Done done = std::move(t.done);
        m_transfers.erase(it);
        if (done) done(response.body);
        return;
    }
    fw::Dev::log("Download failed (" + t.url + "): " + error);
    if (t.attempts >= m_policy.maxAttempts) {
        GiveUp giveUp = std::move(t.giveUp);
        m_transfers.erase(it);
        if (giveUp) giveUp(error);
        return;
    }
    // By default the waits after failures 1 to 5 are 1, 2, 4, 8 and 16 s; the sixth failure gives
    // up above.
    double delay = std::min(m_policy.maxDelayMs, m_policy.firstDelayMs * std::pow(2.0, t.attempts - 1));
    t.timer = m_loop.setTimeout(delay, m_lifetime.guard([this, id] { attempt(id); }));
}

} // namespace content
