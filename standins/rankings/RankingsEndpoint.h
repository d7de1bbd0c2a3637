#pragma once
// The rankings service as a local HTTP endpoint on 127.0.0.1 (an ephemeral
// port), answering the two client-integration paths. Like the remote
// service it stands for, it runs on its own thread; every access to the
// book and the sessions goes through one lock.
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "standins/http/LoopbackHttpServer.h"
#include "standins/rankings/RankingsBook.h"

namespace standin {

class RankingsEndpoint {
public:
    explicit RankingsEndpoint(RankingsBook book = RankingsBook());
    ~RankingsEndpoint();
    RankingsEndpoint(const RankingsEndpoint&) = delete;
    RankingsEndpoint& operator=(const RankingsEndpoint&) = delete;

    // Starts listening; the port, or 0 when it could not bind.
    std::uint16_t start() { return m_http.start(); }
    void stop() { m_http.stop(); }
    std::uint16_t port() const { return m_http.port(); }
    std::string baseUrl() const { return m_http.baseUrl(); }

    // A session token of the game service and the player it signs in: the
    // ranking id scores are filed under, and the game service's player whose
    // rounds make the score (the same id unless told otherwise).
    void addSession(const std::string& token, const std::string& rankingId, const std::string& servicePlayer = "");
    void removeSession(const std::string& token);

    // One request, parsed (for the socket side and for tests): the path with
    // its query, and the Authorization header's value.
    std::string answer(const std::string& target, const std::string& authorization);
    static RankingsBook::Query parseQuery(const std::string& query);
    // The game service's side: yesterday's place of a player, claimed once.
    RankingsBook::YesterdayPlace claimYesterday(const std::string& player);
    void setStorage(std::filesystem::path file);
    void setScoreSource(RankingsBook::ScoreSource source);

private:
    std::mutex m_mutex;
    RankingsBook m_book;
    struct Session {
        std::string rankingId, servicePlayer;
    };
    std::map<std::string, Session> m_sessions;
    LoopbackHttpServer m_http; // last: it stops before the book goes
};

} // namespace standin
