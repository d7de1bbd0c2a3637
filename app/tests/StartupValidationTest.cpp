/*
 * Checks the repair of a player's record at startup, and the ban, version and build label rules
 * that need no record. The repair works on the caller's JSON in place, so each test builds a
 * record, runs validateData on a temporary validator and then reads the same record. Limits come
 * from one helper that switches the check on and leaves most lists alone, and a test raises just
 * the limits it is about.
 */
#include <gtest/gtest.h>

#include "app/startup/StartupValidation.h"

namespace {

using bingo::StartupValidation;
using nlohmann::json;

// Each value equals its original position, so the values left after a trim tell which end was cut.
json numbers(int n) {
    json list = json::array();
    for (int i = 0; i < n; ++i) list.push_back(i);
    return list;
}

// A limit of -1 means leave the list as it is, while 0 means empty it. Fields not set here keep
// their defaults, so a test that needs the gift limit or the mega card switch sets it itself.
svc::MaxValues limits(std::int64_t friends) {
    svc::MaxValues m;
    m.maxValuesCheckEnable = 1;
    m.maxAmountAllShareReceive = -1;
    m.maxAmountAllShareSend = -1;
    m.maxAmountFriends = friends;
    m.maxAmountInvites = -1;
    m.maxMessages = -1;
    m.maxVipsBuys = -1;
    m.maxTransWatchDiscrepancies = -1;
    m.maxSentRequests = -1;
    return m;
}

// With limit 100, entries 0 to 19 of 120 go and the first one kept is 20. firstKept is not read
// when nothing is kept.
struct TrimCase {
    const char* name;
    std::int64_t limit;
    std::size_t kept;
    int firstKept;
};

class FriendTrims : public ::testing::TestWithParam<TrimCase> {};

TEST_P(FriendTrims, KeepTheNewestEntriesUpToTheLimit) {
    const auto& c = GetParam();
    json record = {{"friends", {{"currentFriends", numbers(120)}, {"playerioFriends", numbers(3)}}}};
    int saves = 0;
    StartupValidation(record, [&] { ++saves; }).validateData(limits(c.limit));
    const auto& kept = record["friends"]["currentFriends"];
    ASSERT_EQ(kept.size(), c.kept);
    // front and back are undefined on an empty array, which is what limit 0 leaves.
    if (c.kept) {
        EXPECT_EQ(kept.front(), c.firstKept);
        EXPECT_EQ(kept.back(), 119);
    }
    // The same limit holds for the second list by itself: its 3 entries survive a limit of 100 and
    // go only at 0.
    EXPECT_EQ(record["friends"]["playerioFriends"].size(), std::min<std::size_t>(3, c.kept == 120 ? 3 : c.kept));
    EXPECT_EQ(saves > 0, c.limit != -1) << "each trim asks the debounced save";
}

INSTANTIATE_TEST_SUITE_P(StartupValidation, FriendTrims,
                         ::testing::Values(TrimCase{"limit100", 100, 100, 20}, TrimCase{"noLimit", -1, 120, 0},
                                           TrimCase{"missingChildEmpties", 0, 0, 0}),
                         [](const auto& param) { return std::string(param.param.name); });

// Lists are trimmed here with an empty save callback, so the repair has to cope without one. Nine
// sent requests under a limit of 4 keep 5 to 8, and the absent sharing lists are created empty
// because their limits are not -1.
TEST(StartupValidation, TheRepairCreatesMissingListsEmptiesTheMegaCardAndDropsTheNullPowerUp) {
    json record = {{"powerUps", {{"null", 3}, {"double_xp", 1}}},
                   {"megaCard", {{"a", 1}}},
                   {"sentRequests", numbers(9)},
                   {"cheating", false}};
    auto m = limits(-1);
    m.maxAmountAllShareReceive = 10;
    m.maxAmountAllShareSend = 10;
    m.maxSentRequests = 4;
    m.deleteMegaCardEnable = 1;
    m.maxAmountGifts = 1;
    int gifts = 0, nudges = 0;
    StartupValidation(record, {}).validateData(m, [&] { ++gifts; }, [&] { ++nudges; });
    EXPECT_EQ(record["powerUps"], json({{"double_xp", 1}}));
    EXPECT_EQ(record["sharing"], json({{"allShareReceive", json::array()}, {"allShareSend", json::array()}}));
    EXPECT_TRUE(record["megaCard"].is_object());
    EXPECT_TRUE(record["megaCard"].empty()) << "emptied, not removed";
    EXPECT_EQ(record["sentRequests"], json({5, 6, 7, 8}));
    EXPECT_EQ(gifts, 1);
    EXPECT_EQ(nudges, 0);
    EXPECT_FALSE(record.contains("friends")) << "-1 leaves the list alone";
}

// The first pass has no limits at all, the second has limits with the check switched off. The
// "null" entry goes in both, so its removal does not hang on the limits, and powerUps stays as an
// empty object.
TEST(StartupValidation, WithoutMaxValuesOrWithTheCheckOffOnlyTheNullPowerUpGoes) {
    for (bool block : {false, true}) {
        json record = {{"powerUps", {{"null", 1}}}, {"sentRequests", numbers(5)}};
        std::optional<svc::MaxValues> m;
        if (block) {
            m = limits(0);
            m->maxValuesCheckEnable = 0;
        }
        StartupValidation(record, {}).validateData(m);
        EXPECT_TRUE(record["powerUps"].empty());
        EXPECT_EQ(record["sentRequests"].size(), 5u);
        EXPECT_FALSE(record.contains("sharing"));
    }
}

// The text "true" is no ban, and neither is a missing flag. A record that is not an object has to
// be answered too, although value() throws on an array in this JSON library.
TEST(StartupValidation, ABanIsOnlyTheBooleanCheatingFlag) {
    EXPECT_TRUE(StartupValidation::isBanned({{"cheating", true}}));
    EXPECT_FALSE(StartupValidation::isBanned({{"cheating", false}}));
    EXPECT_FALSE(StartupValidation::isBanned({{"cheating", "true"}}));
    EXPECT_FALSE(StartupValidation::isBanned(json::object()));
    EXPECT_FALSE(StartupValidation::isBanned(json::array()));
}

// Parts beyond the shorter version are not compared, so 2.0 passes against 2.0.1. A part that is
// no number decides nothing and the next one does: 2.x.0 is behind 2.1.1 because 0 < 1, while
// 2.x.2 is not.
TEST(StartupValidation, MinimumVersionComparesPartByPartOverTheShorterList) {
    struct Case {
        const char* app;
        const char* min;
        bool outdated;
    };
    for (const auto& c : {Case{"1.9.9", "2.0.0", true}, Case{"2.0.0", "2.0.0", false}, Case{"2.0", "2.0.1", false},
                          Case{"2.x.0", "2.1.1", true}, Case{"2.x.2", "2.1.1", false}, Case{"2.1", "2.1.5", false},
                          Case{"10.0", "9.9", false}, Case{"", "0.0.0", false}})
        EXPECT_EQ(StartupValidation::isOutdated(c.app, c.min), c.outdated) << c.app << " against " << c.min;
}

TEST(StartupValidation, ThePageVersionCheckRunsOnlyOnTheCanvasPageOfAReleaseBuild) {
    using C = StartupValidation::PageCheck;
    // The first two rows are mismatches, and a page that gives no version counts as one. The rows
    // from the fourth on differ from them in one condition each and use the page version "1", so
    // only that condition can explain the false. The fields are positional, and swapped flags
    // would still compile.
    EXPECT_TRUE(StartupValidation::pageVersionMismatch(C{true, false, false, false, "3.4", std::string("3.3")}));
    EXPECT_TRUE(StartupValidation::pageVersionMismatch(C{true, false, false, false, "3.4", std::nullopt}));
    EXPECT_FALSE(StartupValidation::pageVersionMismatch(C{true, false, false, false, "3.4", std::string("3.4")}));
    EXPECT_FALSE(StartupValidation::pageVersionMismatch(C{true, true, false, false, "3.4", std::string("1")}));
    EXPECT_FALSE(StartupValidation::pageVersionMismatch(C{true, false, true, false, "3.4", std::string("1")}));
    EXPECT_FALSE(StartupValidation::pageVersionMismatch(C{true, false, false, true, "3.4", std::string("1")}));
    EXPECT_FALSE(StartupValidation::pageVersionMismatch(C{true, false, false, false, "dev", std::string("1")}));
    EXPECT_FALSE(StartupValidation::pageVersionMismatch(C{false, false, false, false, "3.4", std::string("1")}));
    // The first flag selects the revision text with DEV; with the last flag alone it is the
    // version with QA, and with no flag the label is empty.
    EXPECT_EQ(StartupValidation::buildLabel(true, "r12", "3.4.3", true, false), "r12 DEV");
    EXPECT_EQ(StartupValidation::buildLabel(false, "r12", "3.4.3", false, true), "3.4.3 QA");
    EXPECT_EQ(StartupValidation::buildLabel(false, "r12", "3.4.3", false, false), "");
}

} // namespace
