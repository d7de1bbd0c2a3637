/*
 * Drives the private-record steps of a login against a scripted database, where each test answers
 * or fails the recorded loads and saves by hand. A start sends a load, its answer is compared with
 * the profile, and a difference leads to one save. The virtual clock fires the 16 s timer that
 * repeats loads and closes a run whose save has not answered.
 */
#include <gtest/gtest.h>

#include "runtime/core/Loop.h"
#include "service/PrivateData.h"
#include "service/RetrySlot.h"
#include "ScriptedClient.h"

namespace svc {
namespace {

using testing::DatabaseClient;
using testing::ScriptedDatabase;

// Member order matters: the slot is built on the loop and the steps on the slot, and db refers
// into the client, which therefore must not be replaced during a test.
struct PrivateRecord : ::testing::Test {
    rt::Loop loop{true};
    RetrySlot slot{loop};
    std::vector<std::string> messages;
    PrivateData steps{slot, [this](const std::string& m) { messages.push_back(m); }};
    std::shared_ptr<DatabaseClient> client = std::make_shared<DatabaseClient>();
    ScriptedDatabase& db = client->db;
    Profile profile = [] {
        Profile p;
        p.name = "Eve Ray";
        p.gender = "female";
        p.email = "eve@mail.local";
        return p;
    }();

    static gs::ObjectPtr record(gs::DbObject props = {}) {
        return std::make_shared<gs::DatabaseObject>("PrivateData", "fb42", "1", std::move(props));
    }
};

TEST_F(PrivateRecord, AChangedProfileIsWrittenOnceWithTodaysDateAndTheImportMark) {
    steps.start(client, "42", profile);
    ASSERT_EQ(db.loads.size(), 1u);
    EXPECT_EQ(db.loads[0].table, "PrivateData");
    EXPECT_EQ(db.loads[0].key, "fb42");
    // Just the name matches the profile. The missing gender and email are what cause the write.
    gs::DbObject stored;
    stored.set("name", "Eve Ray");
    stored.set("score", 7); // a field the client does not write
    db.loads[0].done(record(stored));
    ASSERT_EQ(db.saves.size(), 1u);
    EXPECT_EQ(db.saves[0].getString("gender"), "female");
    EXPECT_EQ(db.saves[0].getString("location_id"), "");
    EXPECT_EQ(db.saves[0].getString("created"), "2026-03-07") << "month and day with their leading zero";
    EXPECT_TRUE(db.saves[0].getBool("needs_importing"));
    EXPECT_EQ(db.saves[0].getInt("score"), 7);

    // The save is left unanswered on purpose: the timer ends the run without waiting for it and
    // frees the slot.
    loop.advanceMs(16000); // a timer call before the save answered
    EXPECT_EQ(db.saves.size(), 1u) << "the save is not sent a second time";
    EXPECT_FALSE(steps.running());
    EXPECT_EQ(messages, (std::vector<std::string>{"Processing Profile Data", "Completing Profile Initialization 1",
                                                  "Completing Profile Data Setup"}));
    EXPECT_TRUE(slot.empty());
}

TEST_F(PrivateRecord, ARecordThatAlreadyHoldsTheProfileIsNotWritten) {
    steps.start(client, "42", profile);
    gs::DbObject stored;
    for (const auto& [field, value] : std::vector<std::pair<std::string, std::string>>{
             {"name", "Eve Ray"}, {"gender", "female"}, {"email", "eve@mail.local"},
             {"birthday", ""}, {"location_id", ""}, {"location_name", ""}})
        stored.set(field, value);
    // An old creation date is no difference: if it were compared with today, each login would
    // write the record again.
    stored.set("created", "2020-01-01");
    db.loads[0].done(record(stored));
    EXPECT_TRUE(db.saves.empty());
    EXPECT_FALSE(steps.running());
}

TEST_F(PrivateRecord, LoadsAreRetriedEverySixteenSecondsAndAThirdFailureEnds) {
    Profile nameless;
    steps.start(client, "42", nameless);
    db.loads[0].failed({gs::ErrorCode::GeneralError, "busy"});
    EXPECT_TRUE(steps.running()) << "an early failure waits for the timer";
    loop.advanceMs(16000);
    ASSERT_EQ(db.loads.size(), 2u);
    // The second load has neither answered nor failed, yet the timer sends a third, so silence
    // uses up a try just as a failure does.
    loop.advanceMs(16000);
    ASSERT_EQ(db.loads.size(), 3u);
    EXPECT_EQ(messages, (std::vector<std::string>{"Retrieving Profile Data 1", "Retrieving Profile Data 2"}));
    db.loads[2].failed({gs::ErrorCode::GeneralError, "busy"});
    EXPECT_FALSE(steps.running());
    loop.advanceMs(60000);
    EXPECT_EQ(db.loads.size(), 3u) << "the end stopped the timer";

    // The counts belong to the run: a second login's first failure ends at once.
    steps.start(client, "42", nameless);
    // The first load of a fresh object reports nothing and its two repeats report 1 and 2. A new
    // start goes on from there with 3.
    EXPECT_EQ(messages.back(), "Retrieving Profile Data 3");
    db.loads[3].failed({gs::ErrorCode::GeneralError, "busy"});
    EXPECT_FALSE(steps.running());
}

TEST_F(PrivateRecord, ANamelessProfileWritesTheLoadingName) {
    steps.start(client, "42", Profile{});
    // The loaded record has no fields, so the written values come from the defaults for an empty
    // name and gender.
    db.loads[0].done(record());
    ASSERT_EQ(db.saves.size(), 1u);
    EXPECT_EQ(db.saves[0].getString("name"), "Loading name...");
    EXPECT_EQ(db.saves[0].getString("gender"), "M");
}

TEST(PrivateRecordDate, FormatsAnyUtcDay) {
    EXPECT_EQ(PrivateData::utcDate(0), "1970-01-01");
    // 1772884800 is noon UTC on 2026-03-07, and 300 days later is the first day of the next year.
    // Taking 43201 s off below lands one second before that day's midnight.
    EXPECT_EQ(PrivateData::utcDate(1772884800 + 86400 * 300), "2027-01-01");
    EXPECT_EQ(PrivateData::utcDate(1772884800 - 43201), "2026-03-06") << "the day before in UTC";
}

} // namespace
} // namespace svc
