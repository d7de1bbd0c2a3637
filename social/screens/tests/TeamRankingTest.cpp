// The team strip's ranking, page bounds and page buttons, and the daily
// team-bonus widget's texts and bar frame.
#include <gtest/gtest.h>

#include "social/screens/TeamRanking.h"

namespace {

using social::kPlayerSlot;
using social::TeamMate;

// The ranking as counts, "P" for the player and "i<n>" for an inactive mate.
std::vector<std::string> shown(const std::vector<TeamMate>& mates, std::int64_t own, int perPage) {
    std::vector<std::string> out;
    for (int i : social::rankTeam(mates, own, perPage))
        out.push_back(i == kPlayerSlot ? "P" : (mates[i].active ? "" : "i") + std::to_string(mates[i].weekBingos));
    return out;
}

std::vector<TeamMate> active(std::initializer_list<std::int64_t> counts) {
    std::vector<TeamMate> out;
    for (auto c : counts) out.push_back({"u" + std::to_string(out.size()), "F", true, c});
    return out;
}

TEST(TeamRanking, ThePlayerSitsAmongTheTeamAsTheRulesSay) {
    struct Case {
        const char* what;
        std::vector<TeamMate> mates;
        std::int64_t own;
        std::vector<std::string> expected;
    };
    auto withInactive = active({0, 0});
    withInactive.push_back({"x", "X", false, 7});  // a stored count of an inactive mate
    const std::vector<Case> cases = {
        {"no mates", {}, 3, {"P"}},
        {"levels stay ahead", active({4, 9, 0, 4}), 4, {"9", "4", "4", "P", "0"}},
        {"no bingos goes before zeros", active({0, 3, 0}), 0, {"3", "P", "0", "0"}},
        {"all zero: after the active, before the inactive", withInactive, 0, {"0", "0", "P", "i7"}},
        {"ahead of everybody", active({1, 2}), 5, {"P", "2", "1"}},
    };
    for (const auto& c : cases) EXPECT_EQ(shown(c.mates, c.own, 7), c.expected) << c.what;
}

TEST(TeamRanking, ThePlayerIsAlwaysOnTheFirstPage) {
    std::vector<TeamMate> mates;
    for (int i = 0; i < 20; ++i) mates.push_back({"u" + std::to_string(i), "F", true, 50 + i});
    for (int perPage : {7, 6}) {
        const auto ranked = social::rankTeam(mates, 1, perPage);
        ASSERT_EQ(ranked.size(), 21u);
        EXPECT_EQ(ranked[perPage - 1], kPlayerSlot) << perPage << " slots a page";
    }
}

TEST(TeamRanking, PagesStayInsideThePositionsOnTheWebAndOnDevices) {
    const auto web = social::StripLayout::web(), device = social::StripLayout::device();
    // Ten ranked entries: eleven positions.
    EXPECT_EQ(social::limitPage(99, 11, web), 4);
    EXPECT_EQ(social::limitPage(99, 11, device), 6);
    EXPECT_EQ(social::limitPage(-3, 11, web), 0);
    EXPECT_EQ(social::limitPage(2, 3, web), 0) << "a strip shorter than a page";
    // No team mates: the player and the first invite slot, nothing to page to.
    EXPECT_EQ(social::pageButtons(0, 2, web), social::PageButtons{});
    EXPECT_EQ(social::pageButtons(0, 2, device), social::PageButtons{});
    EXPECT_EQ(social::inviteSlots(1, 7), 6);
    EXPECT_EQ(social::inviteSlots(1, 6), 5);
    EXPECT_EQ(social::inviteSlots(12, 7), 1);
    EXPECT_EQ(social::pageButtons(4, 11, web), (social::PageButtons{true, false, true, false}));
    EXPECT_EQ(social::pageButtons(0, 11, web), (social::PageButtons{false, true, false, true}));
    EXPECT_EQ(social::pageButtons(5, 11, device), (social::PageButtons{true, true, false, false}));
    EXPECT_EQ(social::pageButtons(6, 11, device), (social::PageButtons{true, false, false, false}));
}

TEST(TeamRanking, TheDailyWidgetShowsTheNextTierAndItsProgress) {
    struct Case {
        social::DailyFigures f;
        int frame;
        const char* team;
        const char* tickets;
    };
    const std::vector<Case> cases = {
        {{0, 0, 5, 3}, 1, "0/3", "+0"},       // nothing reached: measured against the first tier
        {{2, 0, 5, 3}, 67, "2/3", "+0"},      // 66.7 rounds up
        {{4, 5, 10, 6}, 67, "4/6", "+5"},
        {{12, 20, 20, 10}, 100, "12/10", "+20"},  // beyond the top tier: full bar
        {{1, 0, 0, 0}, 1, "1/0", "+0"},       // no tiers at all
    };
    for (const auto& c : cases) {
        EXPECT_EQ(social::dailyBarFrame(c.f, 100), c.frame) << c.team;
        EXPECT_EQ(social::dailyTeamText(c.f), c.team);
        EXPECT_EQ(social::dailyTicketsText(c.f), c.tickets);
    }
    EXPECT_EQ(social::dailyTimeText({2, 0, 5, 3}, 13),
              "<font size='13'>+5</font> with <font size='13'>3</font> Active Teammates");
}

} // namespace
