/*
 * Turns a request's target and Authorization value into a reply text, the same way for the
 * socket's handler and for direct callers of answer. The token selects a session, and the
 * session's ids go to the book, which decides whether a score is accepted. Calls that touch the
 * book or the sessions hold one mutex that is not recursive. The score source runs while it is
 * held, so it must not call back into this class.
 */
#include "standins/rankings/RankingsEndpoint.h"

namespace standin {

namespace {

constexpr const char* kSavePath = "/clientintegrations/vantor/bingo.setrankingscore";
constexpr const char* kLoadPath = "/clientintegrations/vantor/bingo.getrankings";
constexpr const char* kTextType = "text/plain; charset=utf-8";

} // namespace

RankingsEndpoint::RankingsEndpoint(RankingsBook book)
    : m_book(std::move(book)), m_http("rankings", [this](const HttpRequest& request) -> std::optional<HttpReply> {
          if (request.method != "GET") return HttpReply{405, kTextType, "error: only GET"};
          std::string body = answer(request.target, request.header("authorization"));
          // An unknown path alone becomes 404. A refusal by the book travels with status 200, and
          // its text begins with "error".
          const int status = body.rfind("error: no such path", 0) == 0 ? 404 : 200;
          return HttpReply{status, kTextType, std::move(body)};
      }) {}

// Stopped explicitly while the lock, the sessions and the book that the handler uses still exist.
RankingsEndpoint::~RankingsEndpoint() { m_http.stop(); }

void RankingsEndpoint::addSession(const std::string& token, const std::string& rankingId, const std::string& servicePlayer) {
    std::lock_guard lock(m_mutex);
    // Adding a known token again replaces its session.
    m_sessions[token] = Session{rankingId, servicePlayer.empty() ? rankingId : servicePlayer};
}

void RankingsEndpoint::removeSession(const std::string& token) {
    std::lock_guard lock(m_mutex);
    m_sessions.erase(token);
}

RankingsBook::Query RankingsEndpoint::parseQuery(const std::string& query) {
    return formFields(query);
}

RankingsBook::YesterdayPlace RankingsEndpoint::claimYesterday(const std::string& player) {
    std::lock_guard lock(m_mutex);
    return m_book.claimYesterday(player);
}

void RankingsEndpoint::setStorage(std::filesystem::path file) {
    std::lock_guard lock(m_mutex);
    m_book.setStorage(std::move(file));
}

void RankingsEndpoint::setScoreSource(RankingsBook::ScoreSource source) {
    std::lock_guard lock(m_mutex);
    m_book.setScoreSource(std::move(source));
}

std::string RankingsEndpoint::answer(const std::string& target, const std::string& authorization) {
    const auto mark = target.find('?');
    // Without a "?" mark is npos, and substr then yields the whole target.
    const std::string path = target.substr(0, mark);
    const auto query = parseQuery(mark == std::string::npos ? std::string{} : target.substr(mark + 1));
    std::lock_guard lock(m_mutex);
    // Reading rankings needs no session.
    if (path == kLoadPath) return m_book.getRankings(query);
    if (path == kSavePath) {
        std::optional<std::string> player, scorer;
        const std::string prefix = "Bearer ";
        // A missing or unknown token leaves player empty, and the book answers that with its "not
        // signed in" error.
        if (authorization.rfind(prefix, 0) == 0) {
            auto it = m_sessions.find(authorization.substr(prefix.size()));
            if (it != m_sessions.end()) {
                player = it->second.rankingId;
                scorer = it->second.servicePlayer;
            }
        }
        return m_book.setRankingScore(query, player, scorer);
    }
    return "error: no such path";
}

} // namespace standin
