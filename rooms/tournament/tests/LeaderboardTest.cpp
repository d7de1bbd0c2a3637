/*
 * Drives a Leaderboard against a fake source that records requests and leaves the replies to the
 * test, which so controls when each answer arrives. Starting the board asks for the player's own
 * row; answering that brings the requests for the all list and the team list, whose replies fill
 * the pages. Tests address requests by index, so a change in the asking order breaks them even
 * when the pages stay right.
 */
#include <gtest/gtest.h>

#include "rooms/tournament/Leaderboard.h"

namespace {

using rooms::Leaderboard;
// Scores arrive with this amount added and are drawn without it: rank 1 comes as 7919 + 9999 and
// shows as 9,999.
constexpr std::int64_t BIAS = 7919;

// One recorded load call; keeping the reply lets a test answer late, out of turn or not at all.
struct Request {
    bool today;
    std::vector<std::string> ids;
    int rowCount, offset;
    bool counts;
    std::function<void(rooms::RankingSource::Rows)> reply;
};

struct FakeSource : rooms::RankingSource {
    void load(const rt::Lifetime& owner, bool today, const std::vector<std::string>& ids, int rowCount, int offset,
              bool counts, std::function<void(Rows)> reply) override {
        // rt::owned ties the reply to the board's lifetime; without it a late answer would call
        // into a destroyed board.
        requests.push_back({today, ids, rowCount, offset, counts, rt::owned(owner, std::move(reply))});
    }
    std::vector<Request> requests;
};

// Players ranked from..to (ids "mb<rank>"), the participant count on each.
rooms::RankingSource::Rows ranked(int from, int to, int participants) {
    rooms::RankingSource::Rows rows;
    // Scores fall by one per rank, so score order and rank order agree.
    for (int r = from; r <= to; ++r)
        rows.push_back({"", 0, "mb" + std::to_string(r), BIAS + 10000 - r, r, "P" + std::to_string(r), participants, 7});
    return rows;
}

std::vector<std::int64_t> positions(const Leaderboard::Page& page) {
    std::vector<std::int64_t> out;
    for (const auto& r : page.rows) out.push_back(r.position);
    return out;
}

rooms::TournamentRules rules() {
    rooms::TournamentRules r;
    r.rangePlayers = {100};
    // One threshold makes two bands: 500 players exceed 100 and read the second reward, so place 1
    // pays 1000 coins and place 4 pays 5 tickets. The row at 11 ends the prizes with empty
    // rewards; without it place 11 would still be paid by the row at 4.
    r.prizeRows = {{1, {"Coins,100", "Coins,1000"}}, {4, {"Tickets,1", "Tickets,5"}}, {11, {"", ""}}};
    return r;
}

// The own row at the foot of the pages that rank above the player, for
// players above, inside and below the first page, on boards shorter than a
// block and on an empty board.
TEST(Leaderboard, OwnRowAndPaging) {
    struct Case {
        const char* name;
        int ownRank;      // 0: no entry today
        int boardSize;
        std::vector<std::vector<std::int64_t>> pages;  // positions drawn per page, paging down
        bool lastDownEnabled;
    };
    // An inserted own row takes one of the ten slots, so the next page starts one rank earlier:
    // rank 25 sees 1 to 9 plus 25, then 10 to 18 plus 25, then 19 to 25. A last page with all ten
    // slots filled is expected to keep the down button enabled.
    const Case cases[] = {
        {"own row on page one", 3, 25, {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {11, 12, 13, 14, 15, 16, 17, 18, 19, 20},
                                         {21, 22, 23, 24, 25}}, false},
        {"ranked below the first page", 15, 25, {{1, 2, 3, 4, 5, 6, 7, 8, 9, 15}, {10, 11, 12, 13, 14, 15, 16, 17, 18, 19},
                                                  {20, 21, 22, 23, 24, 25}}, false},
        {"ranked below two pages", 25, 25, {{1, 2, 3, 4, 5, 6, 7, 8, 9, 25}, {10, 11, 12, 13, 14, 15, 16, 17, 18, 25},
                                             {19, 20, 21, 22, 23, 24, 25}}, false},
        {"no entry: nothing inserted", 0, 12, {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {11, 12}}, false},
        {"fewer rows than a page", 2, 4, {{1, 2, 3, 4}}, false},
        {"exactly one page", 10, 10, {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}}, true},
        {"empty board", 0, 0, {{}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeSource source;
        const auto r = rules();
        // No board here reaches rank 999, so this id stands for a player without an entry.
        const std::string ownId = c.ownRank ? "mb" + std::to_string(c.ownRank) : "mb999";
        Leaderboard board(source, r, true, 10, ownId, BIAS);
        int draws = 0;
        board.changed = [&] { ++draws; };
        board.start();
        ASSERT_EQ(source.requests.size(), 1u);
        EXPECT_EQ(source.requests[0].ids, std::vector<std::string>{ownId});
        EXPECT_EQ(source.requests[0].rowCount, 0);
        source.requests[0].reply(c.ownRank ? ranked(c.ownRank, c.ownRank, 0) : rooms::RankingSource::Rows{});
        ASSERT_EQ(source.requests.size(), 3u) << "the all list's first block and the team list";
        EXPECT_EQ(source.requests[1].rowCount, 100);
        EXPECT_EQ(source.requests[1].offset, 0);
        EXPECT_TRUE(source.requests[1].counts);
        EXPECT_EQ(source.requests[2].ids, std::vector<std::string>{ownId}) << "no friends yet: the team is the player";
        source.requests[1].reply(c.boardSize ? ranked(1, c.boardSize, c.boardSize) : rooms::RankingSource::Rows{});
        for (std::size_t p = 0; p < c.pages.size(); ++p) {
            SCOPED_TRACE(p);
            const auto page = board.page();
            EXPECT_EQ(positions(page), c.pages[p]);
            EXPECT_EQ(page.upEnabled, p > 0);
            if (p + 1 < c.pages.size()) {
                EXPECT_TRUE(page.downEnabled);
                board.down();
            } else {
                EXPECT_EQ(page.downEnabled, c.lastDownEnabled);
            }
            for (const auto& row : page.rows) EXPECT_EQ(row.own, row.position == c.ownRank);
        }
        EXPECT_EQ(source.requests.size(), 3u) << "no further block inside the first hundred rows";
    }
}

// At page index 90 of a full block, down asks rows 100 to 199 and shows
// them when they arrive; a second click meanwhile asks nothing; an empty
// further block leaves the down button inert.
TEST(Leaderboard, FurtherBlocksAreAskedOneAtATime) {
    FakeSource source;
    const auto r = rules();
    Leaderboard board(source, r, true, 10, "mb999", BIAS);
    board.start();
    source.requests[0].reply({});
    source.requests[1].reply(ranked(1, 100, 500));
    // The page index counts rows, not pages: nine steps of ten lead to 90. The player has no
    // entry, so no inserted row shortens a step.
    for (int i = 0; i < 9; ++i) board.down();
    EXPECT_EQ(board.pageIndex(Leaderboard::Tab::All), 90);
    ASSERT_EQ(source.requests.size(), 3u);
    board.down();
    board.down();
    ASSERT_EQ(source.requests.size(), 4u);
    EXPECT_EQ(source.requests[3].offset, 100);
    EXPECT_EQ(source.requests[3].rowCount, 100);
    // The page turn that was waiting happens with this reply, to index 100; nine more steps lead
    // to 190, and the one after asks from 200.
    source.requests[3].reply(ranked(101, 200, 500));
    EXPECT_EQ(positions(board.page()).front(), 101);
    for (int i = 0; i < 9; ++i) board.down();
    board.down();
    ASSERT_EQ(source.requests.size(), 5u);
    EXPECT_EQ(source.requests[4].offset, 200);
    source.requests[4].reply({});
    board.down();
    EXPECT_EQ(source.requests.size(), 5u) << "an empty block keeps the request open";
}

// Today's board starts in the prize view and flips on every toggle; the
// first all-list reply flips it once. Prizes follow the participant count.
TEST(Leaderboard, PrizeAndScoreViews) {
    FakeSource source;
    const auto r = rules();
    Leaderboard board(source, r, true, 5, "mb2", BIAS);
    board.start();
    source.requests[0].reply(ranked(2, 2, 0));
    source.requests[1].reply(ranked(1, 12, 500));
    EXPECT_FALSE(board.prizeView());
    auto page = board.page();
    EXPECT_FALSE(page.prizeHeader);
    EXPECT_EQ(page.rows[0].value, "9,999");
    board.toggle();
    // The page is a copy, so it has to be fetched again after each toggle or move.
    page = board.page();
    EXPECT_TRUE(page.prizeHeader);
    EXPECT_EQ(page.rows[0].value, "1,000");
    EXPECT_TRUE(page.rows[0].coinIcon);
    EXPECT_EQ(page.rows[3].value, "5");
    EXPECT_TRUE(page.rows[3].ticketIcon);
    board.down();
    board.down();
    page = board.page();
    EXPECT_EQ(page.rows[0].position, 11);
    EXPECT_EQ(page.rows[0].value, "") << "no prize: an empty cell";
    EXPECT_FALSE(page.rows[0].coinIcon || page.rows[0].ticketIcon);
}

// The team list carries the friends and the player, gets the own row like
// the all list, and pages within its length.
TEST(Leaderboard, TeamTab) {
    FakeSource source;
    const auto r = rules();
    Leaderboard board(source, r, false, 2, "mb5", BIAS);
    board.setTeam({"11", "12"});
    board.start();
    ASSERT_EQ(source.requests.size(), 2u);
    // Friend ids get the fb prefix while the player's id is used as given. With a team set its
    // list is asked first, so the own row's request is at index 1 rather than 0.
    EXPECT_EQ(source.requests[0].ids, (std::vector<std::string>{"fb11", "fb12", "mb5"}));
    EXPECT_FALSE(source.requests[1].today);
    source.requests[1].reply(ranked(5, 5, 0));
    // The own row's reply brought the all list's request at index 2 and the team list's again at
    // 3.
    source.requests[3].reply(ranked(3, 5, 0));
    board.selectTab(Leaderboard::Tab::Team);
    EXPECT_EQ(positions(board.page()), (std::vector<std::int64_t>{3, 5}));
    board.down();
    EXPECT_EQ(positions(board.page()), (std::vector<std::int64_t>{4, 5}));
    board.down();
    // Three rows are loaded, so 2 is the last index at which a page still has a row.
    EXPECT_EQ(board.pageIndex(Leaderboard::Tab::Team), 2);
}

// A board gone before its replies is never called back.
TEST(Leaderboard, RepliesAfterTheBoardIsGoneAreDropped) {
    FakeSource source;
    const auto r = rules();
    auto board = std::make_unique<Leaderboard>(source, r, true, 10, "mb1", BIAS);
    board->changed = [] { ADD_FAILURE(); };
    board->start();
    board.reset();
    // The source outlives the board and still holds the reply; the changed hook reports a failure
    // if the call gets through.
    source.requests[0].reply(ranked(1, 1, 1));
}

TEST(Leaderboard, GroupedNumbers) {
    // 999 and 1000 lie on either side of the first comma, and the minus sign must not count as a
    // digit of a group.
    const std::pair<std::int64_t, const char*> cases[] = {{0, "0"}, {999, "999"}, {1000, "1,000"}, {1234567, "1,234,567"}, {-4500, "-4,500"}};
    for (const auto& [n, text] : cases) EXPECT_EQ(Leaderboard::grouped(n), text);
}

} // namespace
