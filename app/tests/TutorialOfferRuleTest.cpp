// The power-up offer rule at room entry, over the tutorial's stored count
// of plays: the web offers at the entry that finds 2 and stops counting at
// 3, devices at 3 and 4; blackout rooms, rooms outside the catalogue and
// the undone pattern room never count; a skipped tutorial never offers.
#include <gtest/gtest.h>

#include "app/room/RoomTutorial.h"

namespace {

struct Entry {
    const char* type; // the catalogue type; "" for a room outside the catalogue
    int playsAfter;
    bool offer;
};

struct RuleCase {
    const char* name;
    bool mobile;
    bool skipped;
    std::vector<Entry> entries;
};

class OfferRule : public ::testing::TestWithParam<RuleCase> {};

TEST_P(OfferRule, CountsAndOffersAsTheBuildSays) {
    const RuleCase& c = GetParam();
    nlohmann::json record = nlohmann::json::object();
    tutorial::TutorialStorage storage;
    storage.record = [&] { return &record; };
    tutorial::TutorialState state(storage);
    if (c.skipped) state.setHasSkipTutorial(true);
    bingo::SpecialRoomEntry rooms;
    int offers = 0;
    bingo::TutorialRoomEntry entry(state, rooms, [&] { ++offers; });
    int n = 0;
    for (const Entry& e : c.entries) {
        bingo::RoomTutorialQuery q;
        q.mobile = c.mobile;
        q.roomId = 1;
        q.inCatalogue = *e.type != '\0';
        q.catalogueType = e.type;
        q.liveType = e.type;
        const int before = offers;
        bingo::offerRoomTutorials(q, entry);
        EXPECT_EQ(static_cast<int>(state.plays()), e.playsAfter) << "entry " << n;
        EXPECT_EQ(offers - before, e.offer ? 1 : 0) << "entry " << n;
        ++n;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Builds, OfferRule,
    ::testing::Values(
        RuleCase{"web", false, false,
                 {{"classic", 1, false}, {"classic", 2, false}, {"classic", 3, true}, {"classic", 3, false},
                  {"tutorial", 3, false}}},
        RuleCase{"device", true, false,
                 {{"classic", 1, false}, {"classic", 2, false}, {"classic", 3, false}, {"classic", 4, true},
                  {"classic", 4, false}}},
        RuleCase{"web_uncounted_rooms", false, false,
                 {{"blackout", 0, false}, {"", 0, false}, {"pattern", 0, false}, {"tutorial", 1, false}}},
        RuleCase{"web_skipped", false, true, {{"classic", 1, false}, {"classic", 2, false}, {"classic", 3, false}}},
        RuleCase{"device_skipped", true, true,
                 {{"classic", 1, false}, {"classic", 2, false}, {"classic", 3, false}, {"classic", 4, false}}}),
    [](const auto& p) { return std::string(p.param.name); });

} // namespace
