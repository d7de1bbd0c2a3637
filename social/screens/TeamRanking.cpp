/*
 * Turns plain counts into slot order, page bounds, button states, texts and a bar frame. No state
 * is kept between calls, so each result depends on the arguments alone. A page is the index of the
 * leftmost slot, not a count of whole screens, and limitPage and pageButtons must agree on the
 * last one.
 */
#include "social/screens/TeamRanking.h"

#include <algorithm>
#include <cmath>

namespace social {

std::vector<int> rankTeam(const std::vector<TeamMate>& mates, std::int64_t playerBingos, int slotsPerPage) {
    std::vector<int> order(mates.size());
    for (std::size_t i = 0; i < mates.size(); ++i) order[i] = static_cast<int>(i);
    // The -1 key puts inactive mates below an active one with no bingos, whatever count is stored
    // for them.
    const auto key = [&mates](int i) { return mates[i].active ? mates[i].weekBingos : std::int64_t{-1}; };
    std::stable_sort(order.begin(), order.end(), [&key](int a, int b) { return key(a) > key(b); });

    const std::int64_t leader = order.empty() ? 0 : mates[order.front()].weekBingos;
    std::size_t p = order.size();
    for (std::size_t i = 0; i < order.size(); ++i) {
        const std::int64_t count = mates[order[i]].weekBingos;
        // With counts 5, 3, 0 a player on 3 gets index 2, behind the level mate; with 0, 0 a
        // player on 0 goes last, as the leader has none either.
        if (count < playerBingos || (count == 0 && leader > 0)) {
            p = i;
            break;
        }
    }
    p = std::min<std::size_t>(p, static_cast<std::size_t>(std::max(0, slotsPerPage - 1)));
    order.insert(order.begin() + static_cast<std::ptrdiff_t>(p), kPlayerSlot);
    while (p > 0 && !mates[order[p - 1]].active) {
        std::swap(order[p - 1], order[p]);
        --p;
    }
    return order;
}

int inviteSlots(int rankedLength, int slotsPerPage) { return std::max(1, slotsPerPage - rankedLength); }

int limitPage(int page, int positions, const StripLayout& layout) {
    // With 10 positions the last page is 3 on web and 5 on devices. Fewer positions than a page
    // can make this negative, hence the outer max.
    const int last = positions - layout.slotsPerPage + (layout.mobile ? 1 : 0);
    return std::max(0, std::min(page, last));
}

PageButtons pageButtons(int page, int positions, const StripLayout& layout) {
    PageButtons b;
    b.prev = page > 0;
    b.next = layout.mobile ? page + layout.slotsPerPage <= positions : page + layout.slotsPerPage < positions;
    if (!layout.mobile) {
        b.prevSkip = page > 0;
        b.nextSkip = page + layout.slotsPerPage < positions;
    }
    return b;
}

std::string dailyTimeText(const DailyFigures& f, int fontSize) {
    const std::string size = std::to_string(fontSize);
    return "<font size='" + size + "'>+" + std::to_string(f.nextTickets) + "</font> with <font size='" + size + "'>" +
           std::to_string(f.nextTeamMates) + "</font> Active Teammates";
}

std::string dailyTeamText(const DailyFigures& f) {
    return std::to_string(f.active) + "/" + std::to_string(f.nextTeamMates);
}

std::string dailyTicketsText(const DailyFigures& f) { return "+" + std::to_string(f.receivedTickets); }

int dailyBarFrame(const DailyFigures& f, int lastFrame) {
    // Without a tier to aim at the bar has nothing to measure and stays empty.
    if (f.nextTeamMates <= 0) return 1;
    // 3 of 8 is 37.5, which rounds to frame 38.
    const auto frame = static_cast<long>(std::lround(f.active * 100.0 / f.nextTeamMates));
    return static_cast<int>(std::clamp<long>(frame, 1, std::max(1, lastFrame)));
}

} // namespace social
