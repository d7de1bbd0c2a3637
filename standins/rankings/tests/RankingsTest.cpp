/*
 * Checks the rankings at three levels: the book by itself, the endpoint called directly, and the
 * endpoint over a real loopback connection. Replies are compared as exact texts, with rows of the
 * form date|id|score|place|data joined by the section sign. The date comes from the test, so a day
 * passes when a string is assigned or stays fixed for the whole test.
 */
#include <gtest/gtest.h>

#include <asio.hpp>
#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

#include "standins/rankings/RankingsEndpoint.h"

using namespace standin;

namespace {

const std::string S = "\xC2\xA7";

struct BookFixture : ::testing::Test {
    std::string today = "2026-12-31";
    // The function reads today on every call, so assigning a new date moves the book to that day.
    RankingsBook book{[this] { return today; }};
    // Signs in as the same user the score is for, so the identity check passes and other rules can
    // be tested.
    std::string save(const std::string& user, long long score, const std::string& data = "") {
        return book.setRankingScore({{"userId", user}, {"score", std::to_string(score)}, {"data", data}}, user);
    }
};

} // namespace

TEST_F(BookFixture, ScoresAreWrittenOnlyForTheSignedInPlayer) {
    struct Case { RankingsBook::Query query; std::optional<std::string> player; bool ok; };
    // After the accepted call, each refusal has its own cause: another player's id, no sign-in, a
    // score that is not a number, and no score at all.
    const Case cases[] = {
        {{{"userId", "fb1"}, {"score", "10"}}, "fb1", true},
        {{{"userId", "fb2"}, {"score", "10"}}, "fb1", false},
        {{{"userId", "fb1"}, {"score", "10"}}, std::nullopt, false},
        {{{"userId", "fb1"}, {"score", "ten"}}, "fb1", false},
        {{{"userId", "fb1"}}, "fb1", false},
    };
    for (const auto& c : cases) {
        const std::string reply = book.setRankingScore(c.query, c.player);
        EXPECT_EQ(reply.rfind("error", 0) != 0, c.ok) << reply;
    }
    // The refused calls left no row behind. The closing bar is followed by the empty data field.
    EXPECT_EQ(book.getRankings({{"date", "today"}}), "2026-12-31|fb1|10|1|");
}

// With the game service's scores the number a call carries is not filed:
// the service's is, and a player it keeps nothing of files nothing.
TEST_F(BookFixture, TheGameServicesDayScoreIsFiledNotTheCallers) {
    book.setScoreSource([](const std::string& player) -> std::optional<long long> {
        if (player == "fb1") return 1234;
        return std::nullopt;
    });
    EXPECT_EQ(save("fb1", 999999999), "ok");
    // The source has nothing for fb2, so the call fails although its own number is valid.
    EXPECT_EQ(save("fb2", 50).rfind("error", 0), 0u);
    EXPECT_EQ(book.getRankings({{"date", "today"}}), "2026-12-31|fb1|1234|1|");
}

TEST_F(BookFixture, RankingsArePagedFilteredAndCounted) {
    save("mb1", 5, "Ann L.");
    // Both separators inside the data must come back as spaces, or they would split the row.
    save("fb2", 50, "Bob|x" + S + "y");
    save("fb3", 20);
    // The three scores above now belong to yesterday without having been touched.
    today = "2027-01-01";
    save("fb3", 7);
    const auto get = [this](RankingsBook::Query q) { return book.getRankings(q); };
    EXPECT_EQ(get({{"date", "yesterday"}}),
              "2026-12-31|fb2|50|1|Bob x y" + S + "2026-12-31|fb3|20|2|" + S + "2026-12-31|mb1|5|3|Ann L.");
    // The offset passes over fb2, and fb3 keeps place 2 rather than becoming the first of its
    // page.
    EXPECT_EQ(get({{"date", "yesterday"}, {"rowCount", "1"}, {"offset", "1"}}), "2026-12-31|fb3|20|2|");
    // The rows follow the ranking, not the order in which the ids were asked for.
    EXPECT_EQ(get({{"date", "yesterday"}, {"userIds", "mb1,fb3"}}),
              "2026-12-31|fb3|20|2|" + S + "2026-12-31|mb1|5|3|Ann L.");
    EXPECT_EQ(get({{"date", "today"}, {"includeParticipantCount", "true"}}),
              "today:1|yesterday:3" + S + "2027-01-01|fb3|7|1|");
    EXPECT_EQ(get({{"date", "tomorrow"}}).rfind("error", 0), 0u);
    EXPECT_EQ(RankingsBook::previousDay("2024-03-01"), "2024-02-29");

    const std::string longName(63, 'a');
    // That makes 66 bytes. Cutting at 64 would split the two-byte letter, so 63 remain. fb4 is
    // second today, behind fb3's 7.
    save("fb4", 1, longName + "\xC3\xA9" + "z"); // a two-byte letter across the 64-byte limit
    EXPECT_EQ(get({{"date", "today"}, {"userIds", "fb4"}}), "2027-01-01|fb4|1|2|" + longName);
}

TEST(RankingsEndpoint, AScoreIsFiledUnderTheRankingIdFromTheServicePlayersRounds) {
    RankingsEndpoint endpoint(RankingsBook([] { return std::string("2026-12-31"); }));
    std::vector<std::string> asked;
    endpoint.setScoreSource([&](const std::string& servicePlayer) -> std::optional<long long> {
        asked.push_back(servicePlayer);
        return 1000500;
    });
    // The token signs in two ids: mbdev-1 owns the ranking row, and guest-9 is the one the score
    // source is asked about.
    endpoint.addSession("tok-1", "mbdev-1", "guest-9");
    EXPECT_EQ(endpoint.answer("/clientintegrations/vantor/bingo.setrankingscore?userId=guest-9&score=1", "Bearer tok-1")
                  .rfind("error", 0),
              0u)
        << "only the ranking id is the session's";
    EXPECT_EQ(endpoint.answer("/clientintegrations/vantor/bingo.setrankingscore?userId=mbdev-1&score=1", "Bearer tok-1"), "ok");
    // One entry: the refused call above never reached the source.
    EXPECT_EQ(asked, std::vector<std::string>{"guest-9"});
    // No token is passed, since reading is open, and the score is the source's 1000500 instead of
    // the 1 in the call.
    EXPECT_EQ(endpoint.answer("/clientintegrations/vantor/bingo.getrankings?date=today&userIds=mbdev-1&rowCount=0&offset=0"
                              "&includeParticipantCount=false",
                              ""),
              "2026-12-31|mbdev-1|1000500|1|");
}

TEST(RankingsEndpoint, AnswersOverLoopbackHttpWithTheSessionsPlayer) {
    RankingsEndpoint endpoint(RankingsBook([] { return std::string("2026-12-31"); }));
    // start returns 0 when it could not bind, and the requests below would have no port to connect
    // to.
    ASSERT_NE(endpoint.start(), 0);
    endpoint.addSession("tok-1", "fb1");
    // Sends one request on a connection of its own and returns the body of the reply.
    const auto get = [&](const std::string& target, const std::string& token) {
        asio::io_context io;
        asio::ip::tcp::socket socket(io);
        socket.connect({asio::ip::make_address("127.0.0.1"), endpoint.port()});
        std::string request = "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
        if (!token.empty()) request += "Authorization: Bearer " + token + "\r\n";
        request += "\r\n";
        asio::write(socket, asio::buffer(request));
        std::string reply;
        std::error_code ec;
        // Reads until the server closes the connection. That end arrives as an error code, which
        // is collected here so that it does not throw.
        asio::read(socket, asio::dynamic_buffer(reply), ec);
        return reply.substr(reply.find("\r\n\r\n") + 4);
    };
    // The "+" in the data is form encoding for a space, so the listing below shows "Ann L.".
    const std::string save = "/clientintegrations/vantor/bingo.setrankingscore?userId=fb1&score=1000042&data=Ann+L.";
    EXPECT_EQ(get(save, "tok-1"), "ok");
    EXPECT_EQ(get(save, "").rfind("error", 0), 0u);
    EXPECT_EQ(get("/clientintegrations/vantor/bingo.setrankingscore?userId=fb9&score=1", "tok-1").rfind("error", 0), 0u);
    // "%2C" decodes to the comma between the two ids. fb9 has no score, so it adds no row.
    EXPECT_EQ(get("/clientintegrations/vantor/bingo.getrankings?date=today&userIds=fb1%2Cfb9&rowCount=0&offset=0"
                  "&includeParticipantCount=false", ""),
              "2026-12-31|fb1|1000042|1|Ann L.");
    EXPECT_EQ(get("/elsewhere", ""), "error: no such path");
    endpoint.stop();
}

// Yesterday's place is claimed once per player and day, and the scores and
// claims outlive the book when it keeps them in a file; a damaged file
// leaves an empty book.
TEST_F(BookFixture, YesterdayIsClaimedOnceAndKeptAcrossARestart) {
    const auto file = std::filesystem::path(BINGO_TEST_OUTPUT_DIR) / "rankings-book.json";
    // A file from an earlier run could already hold the claim and make the first one below look
    // like a repeat.
    std::filesystem::remove(file);
    book.setStorage(file);
    save("mb1", 50, "Ann L.");
    save("mb2", 70, "Bo");
    today = "2027-01-01";
    // mb3 has no score of yesterday, so there is no place to claim.
    EXPECT_FALSE(book.claimYesterday("mb3").placed);
    const auto first = book.claimYesterday("mb1");
    EXPECT_TRUE(first.placed);
    // mb2's 70 stands ahead of mb1's 50, which makes mb1 second of two.
    EXPECT_EQ(first.position, 2);
    EXPECT_EQ(first.participants, 2);
    EXPECT_TRUE(first.firstClaim);
    EXPECT_FALSE(book.claimYesterday("mb1").firstClaim);

    RankingsBook again([this] { return today; });
    // Reads the scores and the claim that the first book wrote as they changed.
    again.setStorage(file);
    const auto later = again.claimYesterday("mb1");
    EXPECT_TRUE(later.placed);
    EXPECT_FALSE(later.firstClaim) << "paid before the restart";
    // Claims are kept per player, so mb1's does not use up mb2's.
    EXPECT_TRUE(again.claimYesterday("mb2").firstClaim);

    { std::ofstream(file) << "{\"days\": 5"; }
    RankingsBook damaged([this] { return today; });
    damaged.setStorage(file);
    // mb2 had a place a moment ago; with the file unreadable the book holds no scores at all.
    EXPECT_FALSE(damaged.claimYesterday("mb2").placed);
}
