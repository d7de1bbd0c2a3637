#pragma once
// The rankings service inside the game's process: an HTTP client whose
// requests the endpoint answers on the loop, a later frame than the call,
// through the same paths, query parsing and session check as over the
// socket. A session stands for the connection that signed the player in.
#include <map>
#include <memory>

#include "runtime/core/Loop.h"
#include "runtime/http/HttpClient.h"
#include "standins/rankings/RankingsEndpoint.h"

namespace standin {

class LocalRankingsHttp : public rt::HttpClient {
public:
    static constexpr const char* HOST = "http://127.0.0.1:0";

    LocalRankingsHttp(rt::Loop& loop, RankingsEndpoint& endpoint) : m_loop(loop), m_endpoint(endpoint) {}
    ~LocalRankingsHttp() override;

    rt::HttpRequestId request(rt::HttpRequest request, rt::HttpCallback done) override;
    bool cancel(rt::HttpRequestId id) override;

private:
    rt::Loop& m_loop;
    RankingsEndpoint& m_endpoint;
    rt::HttpRequestId m_next = 1;
    std::map<rt::HttpRequestId, rt::TimerId> m_pending;
};

} // namespace standin
