// The load times of the session room and the friends, and the mailing
// record's fields.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tracking/MailSystem.h"
#include "tracking/SessionTrack.h"

using namespace tracking;

namespace {

struct Sent {
    std::string name;
    long long value;
};

// Harness around a SessionTrack with a clock set by hand, the fixed id "42" and two recorders. The
// callbacks capture `this`, so a Clocked must stay where it was built, and the vectors stand
// before `track` so that they outlive it.
struct Clocked {
    double now = 0;
    std::vector<Sent> sent;
    std::vector<std::string> debug;
    SessionTrack track{{[this] { return now; }, [] { return std::string("42"); },
                        [this](const std::string& code, const nlohmann::json& f) {
                            // The fields shared by the events are checked here, once per event
                            // sent, so a case lists only names and values.
                            EXPECT_EQ(code, "evt");
                            EXPECT_EQ(f["s"], "42");
                            EXPECT_EQ(f["st1"], "load");
                            EXPECT_EQ(f["st2"], "session");
                            sent.push_back({f["n"].get<std::string>(), f["v"].get<long long>()});
                        },
                        [this](const std::string& text) { debug.push_back(text); }}};
};

TEST(SessionTrack, EachPairReportsTheWholeMillisecondsSinceItsStart) {
    // (time, step) in order, then the events expected.
    struct Case {
        const char* name;
        std::vector<std::pair<double, const char*>> steps;
        std::vector<std::pair<const char*, long long>> events;
    };
    // In the first case 350.7 - 100 is 250.7, expected as 250: the fraction is dropped, not
    // rounded. In the last, get_friends_ok is 800 - 100 = 700, measured to friendsRequested; a
    // start moved by the second getFriends would give 300.
    const Case cases[] = {
        {"create and join",
         {{100, "create"}, {350.7, "createSucceeded"}, {400, "join"}, {1400, "joinSucceeded"}},
         {{"create_room_ok", 250}, {"join_room_ok", 1000}}},
        {"errors", {{10, "create"}, {30, "createFailed"}, {50, "join"}, {80, "joinFailed"}},
         {{"create_room_error", 20}, {"join_room_error", 30}}},
        // No start recorded counts from the client's start.
        {"friends data without friends", {{900, "friendsRequested"}, {1000, "friendsArrived"}},
         {{"get_friends_ok", 900}, {"get_friends_data_ok", 100}}},
        // A second read of the friends does not move their start.
        {"friends twice",
         {{100, "getFriends"}, {500, "getFriends"}, {700, "getFriendsSuccess"}, {800, "friendsRequested"},
          {1300, "friendsArrived"}},
         {{"get_friends_ok", 700}, {"get_friends_data_ok", 500}}},
    };
    for (const Case& c : cases) {
        // A new tracker for each case, so no start time carries over to the next.
        Clocked t;
        for (const auto& [at, step] : c.steps) {
            t.now = at;
            EXPECT_TRUE(t.track.onSessionStep(step)) << c.name << ": " << step;
        }
        // Stops the test on a wrong count, before the loop below could index past the end of
        // `sent`.
        ASSERT_EQ(t.sent.size(), c.events.size()) << c.name;
        for (std::size_t i = 0; i < c.events.size(); ++i) {
            EXPECT_EQ(t.sent[i].name, c.events[i].first) << c.name;
            EXPECT_EQ(t.sent[i].value, c.events[i].second) << c.name << ": " << t.sent[i].name;
        }
        EXPECT_EQ(t.debug.front(), "** SESSION TRACKING");
    }
}

// A refused step returns false and sends no event. The success that follows has no start recorded,
// so its value is 5 - 0 = 5.
TEST(SessionTrack, UnknownStepsChangeNothing) {
    Clocked t;
    EXPECT_FALSE(t.track.onSessionStep("keepAlive"));
    EXPECT_TRUE(t.sent.empty());
    t.now = 5;
    t.track.createRoomSuccess();
    ASSERT_EQ(t.sent.size(), 1u);
    EXPECT_EQ(t.sent[0].value, 5);
    EXPECT_EQ(t.debug.back(), "** SESSION TRACKING> sent event name create_room_ok with value 5");
}

TEST(MailSystem, TheRecordKeepsNoMailAddress) {
    const gs::DbObject r = MailSystem::record({"42", "Lou", "female", 1700000000});
    EXPECT_EQ(MailSystem::key("42"), "fb42");
    EXPECT_EQ(r.getString("name"), "Lou");
    EXPECT_EQ(r.getString("gender"), "female");
    // The fallback "missing" tells an absent field from a stored empty one: the record does have
    // `email`, left empty.
    EXPECT_EQ(r.getString("email", "missing"), "");
    EXPECT_TRUE(r.getBool("to_send"));
    EXPECT_EQ(r.getNumber("entered"), 1700000000);
    // The five fields read above are the whole record, so the id is in the key but not among the
    // fields.
    EXPECT_EQ(r.size(), 5u);
}

} // namespace
