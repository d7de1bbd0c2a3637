/*
 * Turns each request into a zero-delay timer on the loop that fetches the endpoint's answer, and
 * keeps the timer under the request's id so that it can still be cancelled.
 */
#include "standins/rankings/LocalRankingsHttp.h"

namespace standin {

// The timers capture this object, so pending ones must not outlive it.
LocalRankingsHttp::~LocalRankingsHttp() {
    for (const auto& [id, timer] : m_pending) m_loop.cancelTimer(timer);
}

rt::HttpRequestId LocalRankingsHttp::request(rt::HttpRequest request, rt::HttpCallback done) {
    const rt::HttpRequestId id = m_next++;
    std::string target = request.url;
    if (target.rfind(HOST, 0) == 0) target = target.substr(std::string(HOST).size());
    std::string authorization;
    for (const auto& [name, value] : request.headers)
        if (name == "Authorization") authorization = value;
    m_pending[id] = m_loop.setTimeout(0, [this, id, target, authorization, done = std::move(done)] {
        // Forgotten before done runs, so cancelling this id from inside the callback returns
        // false.
        m_pending.erase(id);
        rt::HttpResponse response;
        response.status = 200;
        response.body = rt::toBytes(m_endpoint.answer(target, authorization));
        if (done) done(response);
    });
    return id;
}

bool LocalRankingsHttp::cancel(rt::HttpRequestId id) {
    const auto it = m_pending.find(id);
    if (it == m_pending.end()) return false;
    m_loop.cancelTimer(it->second);
    m_pending.erase(it);
    return true;
}

} // namespace standin
