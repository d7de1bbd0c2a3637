// The tracking tags, the local event log and its rotation, the facades'
// ids and the purchase record.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "tracking/Analytics.h"
#include "tracking/EventLog.h"
#include "tracking/TrackingTags.h"

using namespace tracking;

namespace {

// The fixed seeds make a failure repeatable: the same draws come back on the next run.
TEST(TrackingTags, AreSixteenOrEightLowercaseHexDigits) {
    std::mt19937_64 random(7);
    for (int i = 0; i < 2000; ++i) {
        for (const auto& [tag, length] : {std::pair{uniqueTrackingTag(random), 16u}, {shortUniqueTrackingTag(random), 8u}}) {
            ASSERT_EQ(tag.size(), length) << tag;
            ASSERT_EQ(tag.find_first_not_of("0123456789abcdef"), std::string::npos) << tag;
        }
    }
    // Every group value shows up, the extremes included.
    std::mt19937_64 edges(1);
    std::set<std::string> groups;
    // One group has 65536 possible values, so 400000 draws give each about six chances. Only the
    // two ends are asserted: "0000" shows that leading zeros are kept, "ffff" that the top of the
    // range is reached.
    for (int i = 0; i < 400000; ++i) groups.insert(trackingTag(edges, 1));
    EXPECT_TRUE(groups.count("0000") && groups.count("ffff"));
}

// Deletes what an earlier run left but does not create the folder again, so a log opened in it has
// to make its own. Two tests must not share a name, or one would delete the other's files.
std::filesystem::path freshFolder(const std::string& name) {
    auto f = std::filesystem::path(BINGO_TEST_OUTPUT_DIR) / "tracking" / name;
    std::filesystem::remove_all(f);
    return f;
}

// A line that is not whole JSON makes parse throw and fails the calling test. A missing file gives
// an empty list.
std::vector<nlohmann::json> lines(const std::filesystem::path& file) {
    std::vector<nlohmann::json> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
}

TEST(EventLog, OneJsonLinePerEventRotatedAtTheCapKeepingOneOlderFile) {
    const auto folder = freshFolder("rotation");
    EventLog log(folder / "events.jsonl", 400);
    // "\xc3" opens a two-byte UTF-8 character whose second byte is absent, which the JSON library
    // refuses to dump by default; the event must still become a readable line. Forty lines of over
    // 50 bytes exceed two files of 400, so the log rotates more than once.
    for (int i = 0; i < 40; ++i) log.write(i * 10.0, "evt", {{"n", "daub"}, {"i", i}, {"text", "caf\xc3"}});
    ASSERT_TRUE(std::filesystem::exists(log.rotated()));
    EXPECT_LE(std::filesystem::file_size(log.file()), 400u);
    EXPECT_LE(std::filesystem::file_size(log.rotated()), 400u);
    const auto now = lines(log.file());
    ASSERT_FALSE(now.empty());
    EXPECT_EQ(now.back()["fields"]["i"], 39) << "the newest event is last";
    EXPECT_EQ(now.back()["event"], "evt");
    EXPECT_EQ(now.back()["t"], 390.0);
    const auto before = lines(log.rotated());
    // The older file must end one event before the current one begins: if it ends with event 34,
    // the current one starts with 35.
    EXPECT_EQ(before.back()["fields"]["i"].get<int>() + 1, now.front()["fields"]["i"].get<int>()) << "nothing lost between";
}

TEST(EventLog, AnUnwritableFileCostsTheGameNothing) {
    const auto folder = freshFolder("unwritable");
    // A folder at the file's own path makes opening fail without depending on the user's
    // permissions.
    std::filesystem::create_directories(folder / "events.jsonl"); // a folder where the file would be
    EventLog log(folder / "events.jsonl");
    EXPECT_NO_THROW(log.write(0, "evt", {}));
}

TEST(Analytics, AppIdAndStoreCodeOfEachBuild) {
    struct Case {
        AnalyticsBuild build;
        const char* id;
        const char* store;
    };
    // The id alone does not tell the store: "1426" goes with "GO" when the third flag is set and
    // with "IT" when it is not. The fourth flag, on top of the third, changes both id and store.
    for (const Case& c : {Case{{false, false, false, false}, "2102", "FB"}, Case{{true, true, false, false}, "1420", "IT"},
                          Case{{true, false, true, false}, "1426", "GO"}, Case{{true, false, true, true}, "1458", "AM"},
                          Case{{true, false, false, false}, "1426", "IT"}}) {
        EXPECT_EQ(analyticsAppId(c.build), c.id);
        EXPECT_EQ(storeCode(c.build), c.store);
    }
}

TEST(Analytics, APurchaseCountsOnlyOnceInitialisedAndRaisesTheLifetimeSpend) {
    const auto folder = freshFolder("purchase");
    EventLog log(folder / "events.jsonl");
    rt::Loop loop{true};
    double spend = 10;
    std::vector<std::pair<std::string, double>> pixels;
    AnalyticsHooks h;
    h.log = &log;
    h.lifetimeSpend = [&] { return spend; };
    h.setLifetimeSpend = [&](double v) { spend = v; };
    h.pixel = [&](const std::string& type, double value) { pixels.emplace_back(type, value); };
    Analytics a(loop, AnalyticsBuild{true, false, true, false}, h);
    // Before init() a purchase leaves the spend and the pixels alone. It is not logged later
    // either, as the single line expected at the end shows.
    a.trackTransaction("coins_1", 4.99, "order-1", "ADDCOINS_SUCCESS_MBL");
    EXPECT_EQ(spend, 10);
    EXPECT_TRUE(pixels.empty());
    a.init();
    a.trackTransaction("coins_1", 4.99, "order-1", "");
    // 10 + 4.99: the new spend is the old one read through the hook plus the price, written back
    // through the other hook.
    EXPECT_DOUBLE_EQ(spend, 14.99);
    ASSERT_EQ(pixels.size(), 1u);
    EXPECT_EQ(pixels[0], (std::pair<std::string, double>{"purchase", 4.99}));
    const auto logged = lines(log.file());
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0]["fields"]["market_id"], "GO");
    // The empty source location passed in the second call is logged as "unknown".
    EXPECT_EQ(logged[0]["fields"]["src_loc"], "unknown");
}

// init() alone is not enough: the call returns false until startSession(), true once, then false
// again.
TEST(Analytics, TheSocialRecordWaitsForASessionAndIsBuiltOnce) {
    rt::Loop loop{true};
    AnalyticsHooks h;
    h.userId = [] { return "u1"; };
    Analytics a(loop, AnalyticsBuild{}, h);
    a.init();
    EXPECT_FALSE(a.trackSocialEvent());
    a.startSession();
    EXPECT_TRUE(a.trackSocialEvent());
    EXPECT_FALSE(a.trackSocialEvent());
}

TEST(Analytics, TheWebPageTickReportsEveryThreeMinutes) {
    const auto folder = freshFolder("tick");
    EventLog log(folder / "events.jsonl");
    rt::Loop loop{true};
    AnalyticsHooks h;
    h.log = &log;
    h.userId = [] { return "u1"; };
    Analytics a(loop, AnalyticsBuild{}, h);
    a.startPageTick(false);
    // Two intervals and one millisecond, so the second tick is surely due. Exactly two lines also
    // means that starting the tick reports nothing by itself.
    loop.advanceMs(Analytics::kPageTickMs * 2 + 1);
    const auto logged = lines(log.file());
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_EQ(logged[0]["event"], "pgr");
    EXPECT_EQ(logged[0]["fields"]["s"], "u1");
}

// The call stores the day in the record it is given, which is why the same arguments give true,
// then false. Times are in seconds: 86400 is the start of day 1 and 2 * 86400 of day 2. A record
// that is not an object counts as due instead of failing.
TEST(DailyReport, RunsOncePerUtcDay) {
    nlohmann::json record = nlohmann::json::object();
    EXPECT_TRUE(dailyReportDue(record, 86400));
    EXPECT_FALSE(dailyReportDue(record, 86400));
    EXPECT_TRUE(dailyReportDue(record, 2 * 86400));
    nlohmann::json damaged = "x";
    EXPECT_TRUE(dailyReportDue(damaged, 86400));
}

// The event type picks the `type` and `name` parameters, so "return_dao" becomes visit and dau.
// The user id is escaped, an empty app id keeps its parameter, and an unknown type gives an empty
// address.
TEST(Pixel, AddressOfEachEventTypeCarriesNoMailDigest) {
    EXPECT_EQ(pixelAddress("tutorial", "px.example", "9", "u 1"),
              "//px.example/event.php?app_id=9&type=user&name=tutorial&user_id=u%201");
    EXPECT_EQ(pixelAddress("purchase", "px.example", "9", "u1", 4.99),
              "//px.example/event.php?app_id=9&type=purchase&name=main&user_id=u1&value=4.99");
    EXPECT_EQ(pixelAddress("return_dao", "h", "", "u1"), "//h/event.php?app_id=&type=visit&name=dau&user_id=u1");
    EXPECT_EQ(pixelAddress("signup", "h", "9", "u1"), "");
}

} // namespace
