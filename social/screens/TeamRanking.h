#pragma once
// The figures of the team board worked out from plain data, so that the
// board and the strip only draw them: the strip's ranking of the team mates
// by this week's bingos with the player's own slot among them, its page
// bounds and page buttons, and the daily team-bonus widget's texts and bar
// frame.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace social {

// One team mate as the strip ranks them.
struct TeamMate {
    std::string uid;
    std::string firstName;
    bool active = false;          // played in the last seven days
    std::int64_t weekBingos = 0;  // this week's stored count
};

// The strip's layout on one kind of build.
struct StripLayout {
    int slotsPerPage = 7;
    double slotWidth = 73;
    double basePosition = 40.5;
    bool mobile = false;
    static StripLayout web() { return {7, 73, 40.5, false}; }
    static StripLayout device() { return {6, 132, 50.5, true}; }
};

// The player's own marker in a ranking.
inline constexpr int kPlayerSlot = -1;

// The team mates' indices in ranking order with kPlayerSlot where the
// player's own slot goes: active mates by their count, highest first, then
// the inactive ones; the player after every mate level with them, before
// mates with no bingos when somebody has some, always on the first page and
// never after an inactive mate.
std::vector<int> rankTeam(const std::vector<TeamMate>& mates, std::int64_t playerBingos, int slotsPerPage);

// How many invite slots follow a ranking of that length: one, and as many
// more as fill the first page.
int inviteSlots(int rankedLength, int slotsPerPage);

// The page asked for, kept inside the strip's positions.
int limitPage(int page, int positions, const StripLayout& layout);

struct PageButtons {
    bool prev = false, next = false, prevSkip = false, nextSkip = false;
    bool operator==(const PageButtons&) const = default;
};
PageButtons pageButtons(int page, int positions, const StripLayout& layout);

// The daily widget: the active count A, the tier received (none: 0 tickets)
// and the next tier.
struct DailyFigures {
    std::int32_t active = 0;
    std::int32_t receivedTickets = 0;
    std::int32_t nextTickets = 0;
    std::int32_t nextTeamMates = 0;
};
// "<font size='S'>+T</font> with <font size='S'>N</font> Active Teammates".
std::string dailyTimeText(const DailyFigures& f, int fontSize);
// "A/N".
std::string dailyTeamText(const DailyFigures& f);
// "+T" of the received tier.
std::string dailyTicketsText(const DailyFigures& f);
// The bar's frame: A x 100 / N rounded, at most the last frame, at least 1.
int dailyBarFrame(const DailyFigures& f, int lastFrame);

} // namespace social
