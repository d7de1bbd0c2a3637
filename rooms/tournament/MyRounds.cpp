#include "rooms/tournament/MyRounds.h"

#include <algorithm>

#include "rooms/tournament/Leaderboard.h"
#include "rooms/tournament/Results.h"
#include "runtime/display/MovieClip.h"

namespace rooms {

namespace {

std::string said(const TournamentServices& s, const std::string& id) { return s.text ? s.text(id) : id; }

} // namespace

MyRounds::MyRounds(const std::shared_ptr<rt::DisplayObjectContainer>& panel, const Tournament& t,
                   const TournamentServices& services) {
    if (!panel) return;
    setChildText(panel, "titleTxt", said(services, "IDS_TAVI_TOURNAMENT_MY_ROUND_TITLE"));
    const auto line = [&panel](int r, const std::string& value, bool coin) {
        auto result = childContainer(panel, "result_" + std::to_string(r));
        setChildText(result, "value_1", value);
        if (auto icon = result ? result->getChildByNameAs<rt::MovieClip>("coin1") : nullptr)
            icon->gotoAndStop(std::string(coin ? "coin" : "dash"));
    };
    // Negative counts are taken as 0, so they lower neither a line nor the total.
    const auto value = [&t](int r) { return std::max<std::int64_t>(0, t.getTodayRounds(r)); };
    std::int64_t total = 0;
    line(6, "", false);
    const bool extra = t.totalRounds() > Tournament::TOTAL_ROUNDS;
    if (extra) {
        const std::int64_t v = value(6);
        line(6, v > 0 ? Leaderboard::grouped(v) : "", true);
        setChildText(panel, "roundExtra", said(services, "IDS_TAVI_TOURNAMENT_EXTRA_ROUND") + ":");
        total += v;
    } else {
        setChildText(panel, "roundExtra", "");
    }
    const int remaining = t.roundsRemaining();
    for (int r = Tournament::TOTAL_ROUNDS; r >= 1; --r) {
        const std::int64_t v = value(r);
        total += v;
        // A zero becomes a dash only in rounds still to be played. With a TOTAL_ROUNDS of 5 and 2
        // remaining, a zero in round 4 gives a dash, while a zero in round 3 shows "0" with the
        // coin.
        const bool notPlayed = r > Tournament::TOTAL_ROUNDS - remaining && v == 0;
        line(r, notPlayed ? "" : Leaderboard::grouped(v), !notPlayed);
        setChildText(panel, "round_" + std::to_string(r), said(services, "IDS_TAVI_TOURNAMENT_ROUND") + " " + std::to_string(r) + ":");
    }
    setChildText(panel, "round_Total", said(services, "IDS_TAVI_TOURNAMENT_TOTAL") + ":");
    setChildText(panel, "value_Total", Leaderboard::grouped(total));
    if (auto icon = panel->getChildByNameAs<rt::MovieClip>("coin5")) icon->gotoAndStop(std::string("coin"));
}

} // namespace rooms
