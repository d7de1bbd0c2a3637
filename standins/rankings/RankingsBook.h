#pragma once
// The portal's daily rankings: one score per player and day, and the reply
// texts of the two calls. A score may be written only for the player the
// session token names.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <set>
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
    // The score source is asked for the scorer, the game service's player
    // behind the ranking id (the player itself when none is given).
    std::string setRankingScore(const Query& query, const std::optional<std::string>& player,
                                const std::optional<std::string>& scorer = std::nullopt);
    std::string getRankings(const Query& query) const;

    static std::string previousDay(const std::string& date);

    // The player's place of yesterday. The first claim of a player and day
    // says so (firstClaim), every later one does not: the prize of a day is
    // paid once.
    struct YesterdayPlace {
        bool placed = false;
        long long position = 0;
        long long participants = 0;
        bool firstClaim = false;
    };
    YesterdayPlace claimYesterday(const std::string& player);

    // Where the game service keeps the players' day scores: the score it
    // gives (with the counters' bias) is the one filed, whatever number the
    // call carries. Without one the call's number is filed.
    using ScoreSource = std::function<std::optional<long long>(const std::string& servicePlayer)>;
    void setScoreSource(ScoreSource source) { m_scores = std::move(source); }

    // Keeps the scores and the claims in the file (JSON), read at once and
    // written after every change; a damaged file is left aside with an error
    // line and the book starts empty.
    void setStorage(std::filesystem::path file);

private:
    void write() const;

    struct Score { long long score = 0; std::string data; };
    std::function<std::string()> m_today;
    ScoreSource m_scores;
    std::map<std::string, std::map<std::string, Score>> m_days; // date -> player -> score
    std::set<std::string> m_claimed;                              // date + "|" + player
    std::filesystem::path m_storage;
};

} // namespace standin
