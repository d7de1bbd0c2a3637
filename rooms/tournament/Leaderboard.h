#pragma once
// One day's tournament board, today's or yesterday's, without its art: the
// all-players and team lists as the ranking service gives them, the pages
// of N rows, the player's own row at the foot of every page that ranks
// above the player, the prize and score views, and the order of its
// requests (own entry first, then the all list in blocks of 100 and the
// team list). The screen draws what `page()` says after every `changed`.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/VantorAPI.h"
#include "rooms/tournament/TournamentRules.h"
#include "runtime/core/Lifetime.h"

namespace rooms {

// The ranking service as a board asks it; the reply comes later, on the
// loop, and not at all once the owner is gone.
class RankingSource {
public:
    using Rows = std::vector<bingo::ScoreEntry>;
    virtual ~RankingSource() = default;
    virtual void load(const rt::Lifetime& owner, bool today, const std::vector<std::string>& ids, int rowCount,
                      int offset, bool participantCounts, std::function<void(Rows)> reply) = 0;
};

class Leaderboard {
public:
    static constexpr int BLOCK = 100;
    enum class Tab { All, Team };

    struct Row {
        bool own = false;          // the "player" frame
        std::int64_t position = 0;
        std::string name;
        std::string value;         // the prize or the score, grouped with ","
        bool coinIcon = false, ticketIcon = false;
    };
    struct Page {
        std::vector<Row> rows;     // at most N; the rest of the slots hidden
        bool prizeHeader = false;  // the column reads "prize" (today's board)
        bool upEnabled = false, downEnabled = false;
        bool reloadAvatars = false;
    };

    Leaderboard(RankingSource& source, const TournamentRules& rules, bool today, int pageSize, std::string ownId,
                std::int64_t scoreBias);

    // Asks for the own entry; the rest follows its reply.
    void start();
    // The team ids ("fb" + friend id) when the friends are known: the
    // player's id is added and the team list asked for.
    void setTeam(const std::vector<std::string>& friendIds);

    void selectTab(Tab tab);
    Tab tab() const { return m_tab; }
    void up();
    void down();
    // Flips between the prize and the score view.
    void toggle();
    bool prizeView() const { return m_prizeView; }

    Page page();
    const std::vector<bingo::ScoreEntry>& list(Tab tab) const { return tab == Tab::All ? m_all : m_team; }
    int pageIndex(Tab tab) const { return m_index[tab == Tab::All ? 0 : 1]; }
    std::int64_t participants() const { return m_participants; }
    const std::optional<bingo::ScoreEntry>& own() const { return m_own; }

    // Redraw: a reply arrived, the tab or page changed, the view toggled.
    std::function<void()> changed;

    // "1,234,567".
    static std::string grouped(std::int64_t value);

private:
    void ownReply(RankingSource::Rows rows);
    void allReply(RankingSource::Rows rows);
    void teamReply(RankingSource::Rows rows);
    void requestAll(int offset);
    void requestTeam();
    void placeOwn(std::vector<bingo::ScoreEntry>& list, bool all) const;
    void redraw();

    RankingSource& m_source;
    const TournamentRules& m_rules;
    bool m_today;
    int m_n;
    std::string m_ownId;
    std::int64_t m_bias;
    std::vector<bingo::ScoreEntry> m_all, m_team;
    bool m_allArrived = false, m_teamArrived = false;
    std::optional<bingo::ScoreEntry> m_own;
    bool m_ownArrived = false;
    std::vector<std::string> m_teamIds;
    Tab m_tab = Tab::All;
    int m_index[2] = {0, 0};
    int m_lastDrawn = -1;
    int m_requested = BLOCK;
    bool m_allPending = false;
    bool m_prizeView = true;
    std::int64_t m_participants = 0;
    rt::Lifetime m_life; // last: replies after the board is gone are dropped
};

} // namespace rooms
