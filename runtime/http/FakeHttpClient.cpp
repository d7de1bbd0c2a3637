/*
 * Answers requests from scripted replies instead of a network. script(), respond(), fail() and
 * stall() fill a queue per URL. request() records the call, picks a reply through replyFor(),
 * works out the outcome and its delay up front, and sets a loop timer that hands the result to
 * deliver(). m_pending ties the id to its callback and timer until deliver() or cancel() removes
 * it.
 */
#include "runtime/http/FakeHttpClient.h"

#include <algorithm>

namespace rt {

FakeHttpClient::FakeHttpClient(Loop& loop) : m_loop(loop) {}

FakeHttpClient::~FakeHttpClient() {
    // A stalled request without a time limit has timer 0, meaning none was set.
    for (auto& [id, p] : m_pending)
        if (p.timer) m_loop.cancelTimer(p.timer);
}

void FakeHttpClient::script(const std::string& url, FakeHttpReply reply) { m_scripts[url].push_back(std::move(reply)); }

void FakeHttpClient::respond(const std::string& url, int status, std::string_view body, double delayMs) {
    FakeHttpReply reply;
    reply.status = status;
    reply.body = toBytes(body);
    reply.delayMs = delayMs;
    script(url, std::move(reply));
}

void FakeHttpClient::fail(const std::string& url, std::string error, double delayMs) {
    FakeHttpReply reply;
    reply.status = 0;
    reply.error = std::move(error);
    reply.delayMs = delayMs;
    script(url, std::move(reply));
}

void FakeHttpClient::stall(const std::string& url) {
    FakeHttpReply reply;
    reply.stall = true;
    script(url, std::move(reply));
}

std::optional<FakeHttpReply> FakeHttpClient::replyFor(const std::string& url) {
    auto it = m_scripts.find(url);
    if (it == m_scripts.end()) {
        if (auto q = url.find('?'); q != std::string::npos) it = m_scripts.find(url.substr(0, q));
    }
    if (it == m_scripts.end() || it->second.empty()) return std::nullopt;
    FakeHttpReply reply = it->second.front();
    // The last reply stays for every later request.
    if (it->second.size() > 1) it->second.pop_front();
    return reply;
}

HttpRequestId FakeHttpClient::request(HttpRequest request, HttpCallback done) {
    const HttpRequestId id = m_nextId++;
    m_requests.push_back(request);
    const std::optional<FakeHttpReply> reply = replyFor(request.url);

    HttpResponse response;
    double delay = 0;
    bool answers = true;
    if (!reply) {
        response.error = "no reply scripted for " + request.url;
    } else if (reply->stall) {
        answers = false;
    } else {
        delay = std::max(0.0, reply->delayMs);
        response.error = reply->error;
        // A transport failure keeps status 0 and an empty body, whatever else the reply holds.
        if (reply->error.empty()) {
            response.status = reply->status;
            response.headers = reply->headers;
            response.body = reply->body;
        }
    }
    // A delay equal to the limit still counts as answered. With a limit of 1000, a reply due at
    // 5000 is replaced by a timed-out response at 1000; a stall gets the same treatment, which
    // turns it into an answer.
    if (request.timeoutMs > 0 && (!answers || delay > request.timeoutMs)) {
        response = HttpResponse();
        response.error = "Operation timed out after " + std::to_string(static_cast<long long>(request.timeoutMs)) +
                         " milliseconds";
        response.timedOut = true;
        delay = request.timeoutMs;
        answers = true;
    }
    // The entry is made even when no timer follows, so a stalled request counts as pending and can
    // be cancelled.
    Pending& pending = m_pending[id];
    pending.done = std::move(done);
    if (answers) {
        pending.timer = m_loop.setTimeout(delay, m_lifetime.guard([this, id, response = std::move(response)] {
            deliver(id, response);
        }));
    }
    return id;
}

void FakeHttpClient::deliver(HttpRequestId id, HttpResponse response) {
    auto it = m_pending.find(id);
    if (it == m_pending.end()) return;
    // The callback is moved out and its entry erased before the call, so it can issue or cancel
    // requests while the map is in a settled state.
    HttpCallback done = std::move(it->second.done);
    m_pending.erase(it);
    if (done) done(response);
}

bool FakeHttpClient::cancel(HttpRequestId id) {
    auto it = m_pending.find(id);
    if (it == m_pending.end()) return false;
    if (it->second.timer) m_loop.cancelTimer(it->second.timer);
    m_pending.erase(it);
    return true;
}

std::size_t FakeHttpClient::requestCount(const std::string& url) const {
    return static_cast<std::size_t>(
        std::count_if(m_requests.begin(), m_requests.end(), [&](const HttpRequest& r) { return r.url == url; }));
}

} // namespace rt
