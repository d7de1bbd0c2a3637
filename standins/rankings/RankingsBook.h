#pragma once
// The portal's daily rankings: one score per player and day, and the reply
// texts of the two calls. A score may be written only for the player the
// session token names.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace standin {

class RankingsBook {
public:
    using Query = std::map<std::string, std::string>;
    // Today's date as "YYYY-MM-DD" (UTC from the system clock by default).
    explicit RankingsBook(std::function<std::string()> today = {});

    // The two calls; player is the one the session token names (none when
    // the token is missing or unknown). Replies beginning with "error" fail.
    std::string setRankingScore(const Query& query, const std::optional<std::string>& player);
    std::string getRankings(const Query& query) const;

    static std::string previousDay(const std::string& date);

private:
    struct Score { long long score = 0; std::string data; };
    std::function<std::string()> m_today;
    std::map<std::string, std::map<std::string, Score>> m_days; // date -> player -> score
};

} // namespace standin
