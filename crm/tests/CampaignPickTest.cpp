// The campaign client's picking over a fetched document, on the virtual
// clock with a scripted HTTP client: queues, lifetime and per-run limits,
// time windows, cool-downs, completion, and the fetch's failures.
#include <gtest/gtest.h>

#include "crm/QORCRMManager.h"
#include "crm/QORCRMWrapperManager.h"
#include "runtime/http/FakeHttpClient.h"

namespace {

constexpr const char* kBase = "http://crm.test/api";

// Every test starts with a fresh client whose clock is the `now` member, so moving `now` shifts
// time windows and cool-downs without running the loop. `tracked` collects just the names of the
// reported events, not their payloads.
struct ClientWorld : ::testing::Test {
    rt::Loop loop{true};
    rt::FakeHttpClient http{loop};
    double now = 1'800'000'000;
    std::vector<std::string> tracked;
    std::unique_ptr<crm::QORCRMManager> client;
    int successes = 0, failures = 0;

    void SetUp() override {
        // The address is static, so it outlives the client; it is set before `init` builds any URL
        // from it.
        crm::QORCRMManager::_prodCrmUrl = kBase;
        client = std::make_unique<crm::QORCRMManager>(crm::CRMClientParts{
            loop, http, [this] { return now; },
            [this](const std::string& e, const nlohmann::json&) { tracked.push_back(e); }});
        client->addEventListener(crm::QORCRMEvent::INIT_SUCCESS, [this](rt::Event&) { ++successes; });
        client->addEventListener(crm::QORCRMEvent::INIT_FAILURE, [this](rt::Event&) { ++failures; });
    }
    // The reply is scripted before `init` sends the request. The loop then runs until either event
    // has been counted, and both counters return to zero so that a later fetch waits for its own
    // event and not for an earlier one.
    void fetch(const nlohmann::json& doc) {
        http.respond(std::string(kBase) + "/bingo/123/check", 200, doc.dump());
        client->init("bingo", "123", std::nullopt, std::nullopt, std::string("3.4"));
        loop.runUntil([this] { return successes + failures > 0; }, 100);
        successes = failures = 0;
    }
    // A pick counts as a showing, so calling this changes what the next call returns. "-" stands
    // for no campaign.
    std::string pick(const char* trigger = "GAME_LOAD") {
        auto c = client->checkForEvent(trigger);
        return c ? (*c)["_id"].get<std::string>() : "-";
    }
};

TEST_F(ClientWorld, EndedCampaignsAreDroppedAndTheLiveOneIsPicked) {
    // "a" ended ten seconds ago and "b" one second ago; "c" has no end time and so cannot expire.
    fetch({{"GAME_LOAD",
            {{{"_id", "a"}, {"endTime", now - 10}}, {{"_id", "b"}, {"endTime", now - 1}}, {{"_id", "c"}}}}});
    EXPECT_EQ(pick(), "c");
    // Without `timesPerSession` a campaign is given out once per run, which leaves the queue empty
    // here.
    EXPECT_EQ(pick(), "-");
    EXPECT_EQ(tracked, std::vector<std::string>{"APP_PROMO_SHOWED"});
}

TEST_F(ClientWorld, TimeBoundsAreInclusive) {
    // A `timesPerSession` of -1 lifts the per-run limit, so the time bound alone decides each
    // pick.
    fetch({{"GAME_LOAD", {{{"_id", "s"}, {"startTime", now}, {"timesPerSession", -1}}}},
           {"GAME_LOAD_2", {{{"_id", "e"}, {"endTime", now}, {"timesPerSession", -1}}}}});
    EXPECT_EQ(pick(), "s");
    EXPECT_EQ(pick("GAME_LOAD_2"), "e");
    // The end time equalled the clock a moment ago and passed; one second later it lies in the
    // past.
    now += 1;
    EXPECT_EQ(pick("GAME_LOAD_2"), "-");
}

TEST_F(ClientWorld, TimesPerSessionCountsAcrossRefetchesOfOneRun) {
    // Three picks use up the limit of 3. The refetch puts the campaign back in the queue but not
    // its count, so it yields one pick instead of three.
    const nlohmann::json doc = {{"GAME_LOAD", {{{"_id", "t"}, {"timesPerSession", 3}}}}};
    fetch(doc);
    EXPECT_EQ(pick(), "t");
    EXPECT_EQ(pick(), "t");
    EXPECT_EQ(pick(), "t");
    EXPECT_EQ(pick(), "-");
    fetch(doc); // the run counter stays: one more, then out again
    EXPECT_EQ(pick(), "t");
    EXPECT_EQ(pick(), "-");
}

TEST_F(ClientWorld, CooldownHoldsBackAndMovesToTheTail) {
    fetch({{"GAME_LOAD", {{{"_id", "cd"}, {"timesPerSession", -1}, {"cooldown", 600}}, {{"_id", "next"}}}}});
    EXPECT_EQ(pick(), "cd");
    // At 599 of 600 seconds "cd" is still held back and "next" gets its single pick. One more
    // second makes exactly 600, which is enough.
    now += 599;
    EXPECT_EQ(pick(), "next");
    EXPECT_EQ(pick(), "-");
    now += 1;
    EXPECT_EQ(pick(), "cd");
}

TEST_F(ClientWorld, LifetimeLimitCountsTheServiceSeenCountAndLocalShowings) {
    // The service reports one showing of "m". The first local pick brings the total to 2, which
    // meets `maxTimesShown` and ends the picking although the per-run limit is off.
    fetch({{"GAME_LOAD", {{{"_id", "m"}, {"maxTimesShown", 2}, {"timesPerSession", -1}}}},
           {"__seen__", {{{"m", 1}}}}});
    EXPECT_EQ(pick(), "m");
    EXPECT_EQ(client->seenCount("m"), 2);
    EXPECT_EQ(pick(), "-");
}

TEST_F(ClientWorld, CompletionRemovesTheCampaignAndItsActionEverywhere) {
    // "x" and "y" share action 7, and "x" also sits in the second queue. Completing "x" must
    // therefore leave only "z" in the first queue and only "w" in the second.
    fetch({{"GAME_LOAD", {{{"_id", "x"}, {"actionId", 7}}, {{"_id", "y"}, {"actionId", 7}}, {{"_id", "z"}}}},
           {"GAME_LOAD_2", {{{"_id", "x"}}, {{"_id", "w"}, {"actionId", 8}}}}});
    auto x = client->checkForEvent("GAME_LOAD");
    ASSERT_TRUE(x);
    client->markEventCompletion(x);
    EXPECT_EQ(client->queueSize("GAME_LOAD"), 1u);
    EXPECT_EQ(pick("GAME_LOAD"), "z");
    EXPECT_EQ(pick("GAME_LOAD_2"), "w");
    // The check, the completion mark and at least one seen report have gone out by now; the
    // assertion also protects the `back()` below.
    ASSERT_GE(http.requests().size(), 3u);
    const auto& mark = http.requests().back();
    EXPECT_EQ(mark.url, std::string(kBase) + "/bingo/123/seen"); // the last pick's report
    // The picks after the completion add requests of their own, so the mark is found by its
    // address and not by its position.
    bool marked = false;
    for (const auto& r : http.requests())
        if (r.url == std::string(kBase) + "/bingo/123/mark") marked = rt::toText(r.body) == "actionId=7";
    EXPECT_TRUE(marked);
}

TEST_F(ClientWorld, ChecksBeforeTheFirstFetchFail) {
    EXPECT_THROW(client->checkForEvent("GAME_LOAD"), std::logic_error);
    // A client built without a clock and a tracker is refused in the constructor, not at first
    // use.
    EXPECT_THROW(crm::QORCRMManager(crm::CRMClientParts{loop, http, {}, {}}), std::logic_error);
}

TEST_F(ClientWorld, TheCheckAddressEncodesEveryValue) {
    // The slash becomes %2F so that it cannot open another path segment, and the space becomes
    // %20. Absent optional values add no parameter to the address.
    client->init("bingo", "a/b c", std::nullopt, std::string("retina"), std::string("3.4"));
    EXPECT_EQ(client->checkUrl(), std::string(kBase) + "/bingo/a%2Fb%20c/check?ts=1800000000&v=3.4&size=retina");
}

TEST_F(ClientWorld, FailuresRaiseOneFailureAndKeepTheOldTable) {
    // The old campaign has no per-run limit, so it can be picked again after every failing case.
    fetch({{"GAME_LOAD", {{{"_id", "old"}, {"timesPerSession", -1}}}}});
    struct Case {
        const char* name;
        std::function<void()> script;
        double waitMs;
    };
    // One player per case, so that each case's scripted reply is its own.
    std::string url;
    // The scripts capture `url` by reference and read it only when they run, so the loop must
    // assign it before calling `script`.
    const std::vector<Case> cases = {
        {"status 500", [&] { http.respond(url, 500, "{}"); }, 100},
        {"not JSON", [&] { http.respond(url, 200, "{not json"); }, 100},
        {"slower than 2.5 s", [&] { http.respond(url, 200, "{}", 4000); }, 2600},
        {"transport error", [&] { http.fail(url, "Couldn't connect to server"); }, 100},
    };
    int n = 0;
    for (const auto& c : cases) {
        const std::string player = "p" + std::to_string(++n);
        url = std::string(kBase) + "/bingo/" + player + "/check";
        c.script();
        failures = successes = 0;
        client->init("bingo", player);
        loop.advanceMs(c.waitMs);
        // The slow reply is due at 4000 ms, after the first wait of 2600 ms. This second wait
        // reaches 4600 ms, so a late reply that raised another event would show up in the counts.
        loop.advanceMs(2000);
        EXPECT_EQ(failures, 1) << c.name;
        EXPECT_EQ(successes, 0) << c.name;
        EXPECT_EQ(pick(), "old") << c.name;
    }
}

TEST(CRMTriggerTest, OneRoomOncePerWindowWithTheLimit) {
    // With a limit of 2, rooms 5 and 6 use up the window and room 7 is held back. A false result
    // means the popup had not been shown and is now recorded.
    crm::CRMTrigger::timesPerDay = 2;
    nlohmann::json record;
    int saves = 0;
    auto save = [&saves] { ++saves; };
    double t = 1'000'000;
    EXPECT_FALSE(crm::CRMTrigger::popupShowed(record, 5, t, save));
    EXPECT_TRUE(crm::CRMTrigger::popupShowed(record, 5, t, save));
    EXPECT_FALSE(crm::CRMTrigger::popupShowed(record, 6, t + 10, save));
    EXPECT_EQ(record["lastDayShowed"], t + 10);
    EXPECT_TRUE(crm::CRMTrigger::popupShowed(record, 7, t + 20, save));
    // The window runs from the last recorded showing at t + 10: exactly 82800 later it still
    // holds, and at 82801 room 5 is free again.
    EXPECT_TRUE(crm::CRMTrigger::popupShowed(record, 7, t + 10 + 82800, save));
    EXPECT_FALSE(crm::CRMTrigger::popupShowed(record, 5, t + 10 + 82801, save));
    EXPECT_GT(saves, 0);
    // A limit of 0 reports the popup as shown even for an empty record, so nothing is displayed.
    crm::CRMTrigger::timesPerDay = 0;
    nlohmann::json none;
    EXPECT_TRUE(crm::CRMTrigger::popupShowed(none, 1, t, save));
}

} // namespace
