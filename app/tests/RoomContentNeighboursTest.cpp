// The room content's neighbours: each left out is listed by name while its
// hooks live, and the hooks reach each feature, or say no while it is not
// there yet.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/room/RoomContent.h"
#include "app/room/RoomContentNeighbours.h"
#include "runtime/core/Wiring.h"

namespace {

using bingo::RoomContentNeighbours;

// Every neighbour over one object, writing what it was asked in one record.
class RoomContentFakes final : public bingo::RoomContentStartup,
                               public bingo::RoomContentLobby,
                               public bingo::RoomContentEntry,
                               public bingo::RoomContentStore,
                               public bingo::RoomContentRootServices {
public:
    // Each answer here differs from the one the hooks give for a missing feature: text instead of
    // empty, true instead of false, 86400 instead of 0. A reply that came from the fake therefore
    // can't pass for a "no".
    std::string minSpaceAvailable() override { return "phone=120,tablet=200"; }
    void writeErrorLog(const std::string& title, const std::string& details) override {
        note("error " + title + ": " + details);
    }
    bool tutorialShowing() override { return true; }
    bool entryPopupsUnderWay() override { return true; }
    bool roomEntryUnderWay() override { return true; }
    bool popupOnItsWay() override { return true; }
    void showLoading() override { note("loading shown"); }
    void hideLoading() override { note("loading hidden"); }
    std::int64_t todayMidnight() override { return 86400; }

    // Only the calls that return nothing leave a line here; the questions above are checked by
    // their answers and add none.
    void note(std::string line) { record.push_back(std::move(line)); }
    std::vector<std::string> record;
};

// All five slots share ownership of the one object, so resetting one slot leaves the other four
// filled and the fake alive.
RoomContentNeighbours everyRoomContentNeighbour(const std::shared_ptr<RoomContentFakes>& all) {
    RoomContentNeighbours n;
    n.android = true;
    n.startup = all;
    n.lobby = all;
    n.entry = all;
    n.store = all;
    n.root = all;
    return n;
}

// Looks in the wiring's program-wide list, whereas missingSlots() asks the set of neighbours
// itself.
bool roomContentReported(const std::string& slot) {
    const auto slots = rt::Wiring::emptySlots();
    return std::count(slots.begin(), slots.end(), slot) > 0;
}

// The name does double duty: it ends the expected slot text, so it must match the reported one
// exactly, and it names the test case, so it must be unique and hold only characters gtest
// accepts.
struct RoomContentMissingCase {
    const char* name;
    // Plain function pointers, so the lambdas in the table can't capture anything.
    void (*leaveOut)(RoomContentNeighbours&);
    // What the hooks answer for that feature while it is not there.
    bool (*answersNo)(const bingo::RoomContentHooks&);
};

class RoomContentMissingNeighbours : public ::testing::TestWithParam<RoomContentMissingCase> {};

TEST_P(RoomContentMissingNeighbours, AreListedByNameWhileTheHooksLiveAndAnswerNo) {
    const RoomContentMissingCase& c = GetParam();
    RoomContentNeighbours n = everyRoomContentNeighbour(std::make_shared<RoomContentFakes>());
    // The full set must report nothing first, or the single slot expected below could not be put
    // down to leaveOut.
    EXPECT_TRUE(n.missingSlots().empty());
    c.leaveOut(n);
    const std::string slot = std::string("room content neighbours: ") + c.name;
    EXPECT_EQ(n.missingSlots(), std::vector<std::string>{slot});
    {
        // The inner block ends the hooks' life while n, still lacking its neighbour, lives on. The
        // check after it thus ties the report to the hooks and not to the set.
        const bingo::RoomContentHooks hooks = bingo::roomContentHooksOf(n);
        EXPECT_TRUE(roomContentReported(slot)) << c.name;
        EXPECT_TRUE(c.answersNo(hooks)) << c.name;
    }
    EXPECT_FALSE(roomContentReported(slot)) << c.name << ": the hooks are gone";
}

// One row per slot that everyRoomContentNeighbour fills; a new neighbour needs a row here and a
// line there. The lobby row asks both of its questions, so one stray true fails it.
INSTANTIATE_TEST_SUITE_P(
    RoomContentNeighbours, RoomContentMissingNeighbours,
    ::testing::Values(
        RoomContentMissingCase{"startup", [](RoomContentNeighbours& n) { n.startup.reset(); },
                               [](const bingo::RoomContentHooks& h) { return h.minSpaceAvailable().empty(); }},
        RoomContentMissingCase{"lobby", [](RoomContentNeighbours& n) { n.lobby.reset(); },
                               [](const bingo::RoomContentHooks& h) { return !h.tutorialShowing() && !h.entryPopupsUnderWay(); }},
        RoomContentMissingCase{"entry", [](RoomContentNeighbours& n) { n.entry.reset(); },
                               [](const bingo::RoomContentHooks& h) { return !h.roomEntryUnderWay(); }},
        RoomContentMissingCase{"store", [](RoomContentNeighbours& n) { n.store.reset(); },
                               [](const bingo::RoomContentHooks& h) { return !h.popupOnItsWay(); }},
        RoomContentMissingCase{"root", [](RoomContentNeighbours& n) { n.root.reset(); },
                               [](const bingo::RoomContentHooks& h) { return h.todayMidnight() == 0; }}),
    [](const auto& param) { return std::string(param.param.name); });

// A full set reaches each feature: the switches, the error log, the lobby's
// tutorial, the entry, the store's popups, the overlay and the clock.
TEST(RoomContentNeighbours, AFullSetReachesEachFeature) {
    auto all = std::make_shared<RoomContentFakes>();
    // The set is a temporary, gone after this statement, so the calls below work only if the hooks
    // hold on to what they need.
    const bingo::RoomContentHooks hooks = bingo::roomContentHooksOf(everyRoomContentNeighbour(all));
    EXPECT_TRUE(hooks.android);
    // The builder sets android alone, so this shows the two switches are carried separately.
    EXPECT_FALSE(hooks.amazon);
    EXPECT_EQ(hooks.minSpaceAvailable(), "phone=120,tablet=200");
    EXPECT_TRUE(hooks.tutorialShowing());
    EXPECT_TRUE(hooks.entryPopupsUnderWay());
    EXPECT_TRUE(hooks.roomEntryUnderWay());
    EXPECT_TRUE(hooks.popupOnItsWay());
    EXPECT_EQ(hooks.todayMidnight(), 86400);
    hooks.writeErrorLog("download", "room 12");
    hooks.showLoading();
    hooks.hideLoading();
    // Comparing the whole record also pins the order of the calls and rules out extra ones.
    EXPECT_EQ(all->record, (std::vector<std::string>{"error download: room 12", "loading shown", "loading hidden"}));
}

} // namespace
