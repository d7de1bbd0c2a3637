/*
 * Files scores under date and player, and ranks a day afresh whenever a listing or a claim asks
 * for it. Dates are the keys, so a new day starts an empty table without any reset, and yesterday
 * is found by calculating its date. A filed score or a first claim rewrites the whole storage
 * file, if one is set. The book takes no lock, so an owner that uses it from several threads must
 * serialise the calls.
 */
#include "standins/rankings/RankingsBook.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>

#include <nlohmann/json.hpp>

namespace standin {

namespace {

std::string utcToday() {
    using namespace std::chrono;
    const year_month_day d{floor<days>(system_clock::now())};
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d-%02u-%02u", static_cast<int>(d.year()), static_cast<unsigned>(d.month()),
                  static_cast<unsigned>(d.day()));
    return buf;
}

// The whole text must be a number that fits: "12" gives 12, while "12a", "+5", an empty text and
// an overflowing value give none, just like an absent field.
std::optional<long long> number(const RankingsBook::Query& q, const char* name) {
    auto it = q.find(name);
    if (it == q.end()) return std::nullopt;
    long long v = 0;
    const auto& s = it->second;
    const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || ptr != s.data() + s.size()) return std::nullopt;
    return v;
}

std::string text(const RankingsBook::Query& q, const char* name) {
    auto it = q.find(name);
    return it == q.end() ? std::string{} : it->second;
}

// Section and field separators may not appear inside a field.
std::string clean(std::string s) {
    // The section sign is two bytes in UTF-8 and becomes one space, with the extra step of i
    // passing over its second byte.
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '|') out += ' ';
        else if (s.compare(i, 2, "\xC2\xA7") == 0) { out += ' '; ++i; }
        else out += s[i];
    }
    // At most 64 bytes, cut before a character, never inside one.
    std::size_t end = std::min<std::size_t>(out.size(), 64);
    // A byte of the form 10xxxxxx continues a character, so the cut moves back to where that
    // character starts. With 63 letters, a two-byte letter and a "z", byte 64 is such a byte and
    // the cut falls at 63.
    if (end < out.size())
        while (end > 0 && (static_cast<unsigned char>(out[end]) & 0xC0) == 0x80) --end;
    return out.substr(0, end);
}

} // namespace

RankingsBook::RankingsBook(std::function<std::string()> today) : m_today(std::move(today)) {
    if (!m_today) m_today = utcToday;
}

// Goes through a day count, so month ends and leap years come out right: "2024-03-01" gives
// "2024-02-29". Text that does not parse, or a date that does not exist such as "2023-02-30",
// gives an empty string.
std::string RankingsBook::previousDay(const std::string& date) {
    int y = 0;
    unsigned m = 0, d = 0;
    if (std::sscanf(date.c_str(), "%d-%u-%u", &y, &m, &d) != 3) return {};
    using namespace std::chrono;
    const year_month_day ymd{year{y}, month{m}, day{d}};
    if (!ymd.ok()) return {};
    const year_month_day prev{sys_days{ymd} - days{1}};
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d-%02u-%02u", static_cast<int>(prev.year()),
                  static_cast<unsigned>(prev.month()), static_cast<unsigned>(prev.day()));
    return buf;
}

std::string RankingsBook::setRankingScore(const Query& q, const std::optional<std::string>& player,
                                          const std::optional<std::string>& scorer) {
    if (!player) return "error: not signed in";
    const std::string userId = text(q, "userId");
    if (userId != *player) return "error: scores may be written only for the signed-in player";
    auto score = number(q, "score");
    // The call's number must be valid even when the score source is about to replace it.
    if (!score) return "error: score is not a whole number";
    if (m_scores) {
        const auto kept = m_scores(scorer.value_or(userId));
        if (!kept) return "error: the game service keeps no score of this player";
        score = *kept;
    }
    // The newest score replaces the player's earlier one of the day, even a higher one.
    m_days[m_today()][userId] = {*score, clean(text(q, "data"))};
    write();
    return "ok";
}

std::string RankingsBook::getRankings(const Query& q) const {
    const std::string which = text(q, "date");
    if (which != "today" && which != "yesterday") return "error: date must be today or yesterday";
    const std::string today = m_today();
    const std::string date = which == "today" ? today : previousDay(today);
    // An absent or unreadable number counts as 0, and a rowCount of 0 means no limit.
    const auto rowCount = number(q, "rowCount").value_or(0);
    const auto offset = number(q, "offset").value_or(0);
    if (rowCount < 0 || offset < 0) return "error: rowCount and offset may not be negative";

    std::vector<std::pair<std::string, Score>> ranked;
    if (auto it = m_days.find(date); it != m_days.end()) ranked.assign(it->second.begin(), it->second.end());
    // The rows come out of the map in id order and the sort is stable, so equal scores stay in id
    // order and pages do not shift between calls.
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.second.score > b.second.score; });

    std::vector<std::string> wanted;
    const std::string ids = text(q, "userIds");
    // Splits at the commas: "mb1,fb3" gives "mb1", then the rest from position 4. Without a
    // further comma the length is larger than what remains, and substr stops at the end. An empty
    // list filters nothing.
    for (std::size_t start = 0; !ids.empty();) {
        const auto comma = ids.find(',', start);
        wanted.push_back(ids.substr(start, comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }

    const std::string section = "\xC2\xA7";
    std::vector<std::string> sections;
    if (text(q, "includeParticipantCount") == "true") {
        // Counts a day's players regardless of the id filter and the page.
        const auto count = [this](const std::string& d) {
            auto it = m_days.find(d);
            return it == m_days.end() ? std::size_t{0} : it->second.size();
        };
        sections.push_back("today:" + std::to_string(count(today)) + "|yesterday:" +
                           std::to_string(count(previousDay(today))));
    }
    long long skipped = 0, taken = 0;
    for (std::size_t i = 0; i < ranked.size(); ++i) {
        const auto& [id, s] = ranked[i];
        // The filter comes before the offset, so a page counts wanted players only, while the
        // place i + 1 still refers to the whole day. Asking for mb1 alone, third of three, gives
        // one row with place 3.
        if (!wanted.empty() && std::find(wanted.begin(), wanted.end(), id) == wanted.end()) continue;
        if (skipped++ < offset) continue;
        if (rowCount > 0 && taken >= rowCount) break;
        ++taken;
        sections.push_back(date + "|" + id + "|" + std::to_string(s.score) + "|" + std::to_string(i + 1) + "|" +
                           s.data);
    }
    std::string reply;
    for (const auto& s : sections) reply += (reply.empty() ? "" : section) + s;
    return reply;
}

RankingsBook::YesterdayPlace RankingsBook::claimYesterday(const std::string& player) {
    YesterdayPlace place;
    const std::string day = previousDay(m_today());
    const auto it = m_days.find(day);
    // A player without a score that day gets the default result, and no claim is recorded.
    if (it == m_days.end() || !it->second.count(player)) return place;
    std::vector<std::pair<std::string, Score>> ranked(it->second.begin(), it->second.end());
    // Must order ties as getRankings does, or the place claimed would differ from the place
    // listed.
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.second.score > b.second.score; });
    for (std::size_t i = 0; i < ranked.size(); ++i)
        if (ranked[i].first == player) place.position = static_cast<long long>(i) + 1;
    place.placed = true;
    place.participants = static_cast<long long>(ranked.size());
    // insert reports true only when the key, such as "2026-12-31|mb1", was not there yet.
    place.firstClaim = m_claimed.insert(day + "|" + player).second;
    if (place.firstClaim) write();
    return place;
}

void RankingsBook::setStorage(std::filesystem::path file) {
    m_storage = std::move(file);
    std::ifstream in(m_storage);
    // No file yet is not an error: the path is already kept, and the next change creates it.
    if (!in) return;
    try {
        const nlohmann::json stored = nlohmann::json::parse(in);
        for (const auto& [day, players] : stored.at("days").items())
            for (const auto& [player, entry] : players.items())
                m_days[day][player] = {entry.at("score").get<long long>(), clean(entry.at("data").get<std::string>())};
        for (const auto& claim : stored.at("claimed")) m_claimed.insert(claim.get<std::string>());
    } catch (const std::exception& e) {
        std::cerr << "rankings: " << m_storage << " is damaged (" << e.what() << "); starting empty\n";
        // Reading may have failed halfway, so entries taken in before the error are dropped too.
        m_days.clear();
        m_claimed.clear();
        std::error_code ec;
        // Moved away so that the next write does not replace the damaged file. A failed move is
        // ignored.
        std::filesystem::rename(m_storage, m_storage.string() + ".damaged", ec);
    }
}

void RankingsBook::write() const {
    if (m_storage.empty()) return;
    nlohmann::json out{{"days", nlohmann::json::object()}, {"claimed", m_claimed}};
    for (const auto& [day, players] : m_days)
        for (const auto& [player, entry] : players) out["days"][day][player] = {{"score", entry.score}, {"data", entry.data}};
    // The new text goes to a second file that then takes the old one's place, so a write that
    // fails before the rename leaves the previous contents standing. The change stays in memory
    // and goes out with the next write.
    const auto temp = m_storage.string() + ".new";
    {
        std::ofstream file(temp, std::ios::trunc);
        file << out.dump();
        if (!file) {
            std::cerr << "rankings: cannot write " << temp << "\n";
            return;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, m_storage, ec);
    if (ec) std::cerr << "rankings: cannot replace " << m_storage << ": " << ec.message() << "\n";
}

} // namespace standin
