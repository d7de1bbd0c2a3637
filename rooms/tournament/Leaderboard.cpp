/*
 * Keeps one board's lists, page indexes and view while the ranking service answers later. `start`
 * asks for the player's own entry, and its reply sends the first all-players request and a team
 * request, because `placeOwn` needs that entry to put the player's row at page ends. Replies, tabs
 * and arrows that alter the shown page end in `changed`, and the listener then reads the result
 * through `page`.
 */
#include "rooms/tournament/Leaderboard.h"

#include <algorithm>

namespace rooms {

Leaderboard::Leaderboard(RankingSource& source, const TournamentRules& rules, bool today, int pageSize,
                         std::string ownId, std::int64_t scoreBias)
    : m_source(source), m_rules(rules), m_today(today), m_n(std::max(1, pageSize)), m_ownId(std::move(ownId)),
      m_bias(scoreBias) {}

std::string Leaderboard::grouped(std::int64_t value) {
    const bool negative = value < 0;
    std::string digits = std::to_string(negative ? -value : value);
    // Commas go in from the right, so the positions still to come stay valid: 1234567 becomes
    // 1234,567 and then 1,234,567. The sign is added last and is not counted as a digit.
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) digits.insert(static_cast<std::size_t>(i), ",");
    return negative ? "-" + digits : digits;
}

void Leaderboard::start() {
    m_source.load(m_life, m_today, {m_ownId}, 0, 0, false, [this](RankingSource::Rows rows) { ownReply(std::move(rows)); });
}

void Leaderboard::ownReply(RankingSource::Rows rows) {
    m_ownArrived = true;
    // An empty reply leaves m_own unset, and `placeOwn` then adds nothing.
    if (!rows.empty()) m_own = rows.front();
    // Marked before the request, so `down` cannot ask for another block while the first is under
    // way.
    m_allPending = true;
    requestAll(0);
    requestTeam();
}

void Leaderboard::requestAll(int offset) {
    m_source.load(m_life, m_today, {}, BLOCK, offset, true, [this](RankingSource::Rows rows) { allReply(std::move(rows)); });
}

// Before the friends are known the team is the player alone: an empty id
// list would ask for every player.
void Leaderboard::requestTeam() {
    const std::vector<std::string> ids = m_teamIds.empty() ? std::vector<std::string>{m_ownId} : m_teamIds;
    m_source.load(m_life, m_today, ids, 0, 0, false, [this](RankingSource::Rows rows) { teamReply(std::move(rows)); });
}

void Leaderboard::setTeam(const std::vector<std::string>& friendIds) {
    m_teamIds.clear();
    for (const auto& id : friendIds) m_teamIds.push_back("fb" + id);
    m_teamIds.push_back(m_ownId);
    // This may run before the own entry is known. A reply placed then gets no own rows, but
    // `ownReply` asks for the same team again.
    requestTeam();
}

// An empty block changes nothing and keeps the request marked, so the down
// button asks no further block.
void Leaderboard::allReply(RankingSource::Rows rows) {
    if (rows.empty()) return;
    m_allPending = false;
    // Read before the rows are moved away; `page` needs the count to work out the prizes.
    m_participants = m_today ? rows.front().countToday : rows.front().countYesterday;
    if (!m_allArrived) {
        m_all = std::move(rows);
        m_allArrived = true;
    } else {
        m_requested += BLOCK;
        m_all.insert(m_all.end(), rows.begin(), rows.end());
    }
    // Runs over the whole list again after a block is appended. Page ends filled earlier hold the
    // player's own position, which is not better than itself, so they get no second row.
    placeOwn(m_all, true);
    // Flips the view as well as drawing it: m_prizeView starts true, so with no earlier flip the
    // first block appears as scores.
    toggle();
}

void Leaderboard::teamReply(RankingSource::Rows rows) {
    m_team = std::move(rows);
    m_teamArrived = true;
    placeOwn(m_team, false);
    if (m_tab == Tab::Team) redraw();
}

// Every page whose last row ranks better than the player ends with the
// player's own row, carrying its real position.
void Leaderboard::placeOwn(std::vector<bingo::ScoreEntry>& list, bool all) const {
    if (!m_own) return;
    for (std::size_t i = static_cast<std::size_t>(m_n - 1); i < list.size(); i += static_cast<std::size_t>(m_n)) {
        if (list[i].position >= m_own->position) continue;
        if (all && list[i].id == m_ownId) continue;
        // The insert moves later rows down one, and the next page end is tested on the shifted
        // list. With 3 rows a page and the player at 50, positions 1 to 6 become 1, 2, 50, 3, 4,
        // 50, 5, 6.
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(i), *m_own);
    }
}

void Leaderboard::selectTab(Tab tab) {
    if (tab == m_tab) return;
    m_tab = tab;
    // The same index in the other tab shows other players, so the remembered one is dropped to
    // have the avatars reloaded.
    m_lastDrawn = -1;
    if (tab == Tab::All) toggle();
    else redraw();
}

void Leaderboard::up() {
    int& index = m_index[m_tab == Tab::All ? 0 : 1];
    if (index <= 0) return;
    index -= m_n;
    redraw();
}

void Leaderboard::down() {
    if (m_tab == Tab::Team) {
        if (m_index[1] + m_n < static_cast<int>(m_team.size())) {
            m_index[1] += m_n;
            redraw();
        }
        return;
    }
    if (m_allPending) return;
    // With 10 rows a page, index 90 reaches the end of the 100 rows asked for, so the block at
    // offset 100 is requested.
    if (m_index[0] + m_n >= m_requested) {
        m_allPending = true;
        requestAll(m_requested);
        m_index[0] += m_n;  // the reply draws the page
    } else if (m_index[0] + m_n <= static_cast<int>(m_all.size())) {
        m_index[0] += m_n;
        redraw();
    }
}

void Leaderboard::toggle() {
    m_prizeView = !m_prizeView;
    redraw();
}

void Leaderboard::redraw() {
    if (changed) changed();
}

Leaderboard::Page Leaderboard::page() {
    Page out;
    const auto& list = m_tab == Tab::All ? m_all : m_team;
    const int index = pageIndex(m_tab);
    out.prizeHeader = m_prizeView && m_today;
    for (int s = 0; s < m_n; ++s) {
        const std::size_t at = static_cast<std::size_t>(index + s);
        if (index + s < 0 || at >= list.size()) break;
        const auto& e = list[at];
        Row row;
        row.own = e.id == m_ownId;
        row.position = e.position;
        row.name = e.data;
        // The entry's own position decides the prize, not its place in the list, which inserted
        // own rows shift.
        const TournamentPrize prize = m_rules.prize(e.position, m_participants);
        if (m_prizeView) {
            row.coinIcon = prize.coins > 0;
            row.ticketIcon = !row.coinIcon && prize.tickets > 0;
            // A place without a prize shows an empty cell.
            row.value = prize.coins > 0 ? grouped(prize.coins) : prize.tickets > 0 ? grouped(prize.tickets) : "";
        } else {
            row.value = grouped(e.score - m_bias);
        }
        out.rows.push_back(std::move(row));
    }
    out.upEnabled = index > 0;
    out.downEnabled = index + m_n <= static_cast<int>(list.size());
    out.reloadAvatars = index != m_lastDrawn;
    // Reading a page has a side effect: a second call at the same index returns reloadAvatars as
    // false.
    m_lastDrawn = index;
    return out;
}

} // namespace rooms
