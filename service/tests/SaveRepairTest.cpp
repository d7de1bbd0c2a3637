/*
 * Runs the save repair against an in-memory save and compares the JSON it leaves behind with the
 * expected values. RepairSave supplies the attributes and the counter bias, Collections supplies
 * the rooms through callbacks, and reported errors are gathered in a vector. The entry that runs
 * once per player is checked for a first run that repairs and a second that refuses; testBigDB is
 * called directly for the reward table and for a group that throws.
 */
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

#include "service/SaveRepair.h"

namespace svc {
namespace {

// The bias counters are stored with: B reads as zero, B + 3 as three, and B - 5 is below zero.
constexpr std::int64_t B = 1000;

struct RepairSave : MergeTarget {
    nlohmann::json data = nlohmann::json::object();
    int saves = 0;
    // operator[] inserts a null member for an absent name, so merely asking for an attribute
    // creates it in data.
    nlohmann::json& attribute(const std::string& name) override { return data[name]; }
    void removeAttribute(const std::string& name) override { data.erase(name); }
    std::int64_t counterBias() const override { return B; }
    void addCoins(std::int64_t, const std::string&) override {}
    std::int64_t tickets() const override { return 0; }
    void addTickets(std::int64_t, const std::string&) override {}
    std::int64_t xp() const override { return 0; }
    void setXp(std::int64_t) override {}
    bool isFirstTime() const override { return false; }
    void clearFirstTime() override {}
    void save() override { ++saves; }
};

struct Collections {
    std::string last = "r1_r2_r3";
    std::map<std::string, std::pair<int, int>> rooms{{"r1", {3, 3}}, {"r2", {3, 1}}, {"r3", {0, 0}}};
    std::int64_t completed = 2;
    // The callbacks capture this, so the Collections must outlive the hooks. The pair is items in
    // the room, then items the player has: r2 with {3, 1} is incomplete, while the empty r3 with
    // {0, 0} counts as complete.
    RepairCollections hooks() {
        return {[this] { return last; }, [this](const std::string& v) { last = v; },
                [this](const std::string& r) { return rooms[r].first; },
                [this](const std::string& r) { return rooms[r].second; }, [this] { return completed; }};
    }
};

TEST(SaveRepair, BringsEveryCounterIntoRangeOnce) {
    RepairSave s;
    // Each group mixes values to repair with values to keep. For example currentRound B + 7 is cut
    // to totalRounds B + 3, and lastMegaCard B + 4 turns the reward megacard_2 into megacard_4.
    s.data = {{"xp", B - 5},
              {"tickets", {{"tickets", B - 1}}},
              {"powerUps", {{"daub", -4}, {"double_xp", -2}, {"gift_box", 3}}},
              {"bonus", {{"lastReceivedSpin", -9}, {"weeklyTime", 50}}},
              {"tournament", {{"totalRounds", B + 3}, {"currentRound", B + 7}, {"todayTime", -1}}},
              {"megacard", {{"old", 1}}},
              {"megaCard", {{"lastMegaCard", B + 4}, {"itemReward", "megacard_2"}}},
              {"collections", {{"lastCompleted", 5}}}};
    Collections c;
    std::vector<std::string> errors;
    ASSERT_TRUE(SaveRepair::runOnce(s, c.hooks(), [&](const std::string& e) { errors.push_back(e); }));
    EXPECT_EQ(s.data["xp"], B);
    EXPECT_EQ(s.data["tickets"]["tickets"], B);
    EXPECT_EQ(s.data["powerUps"]["double_xp"], 0);
    EXPECT_EQ(s.data["powerUps"]["daub"], -4) << "only the nine known power-ups";
    EXPECT_EQ(s.data["powerUps"]["gift_box"], 3);
    EXPECT_EQ(s.data["powerUps"]["randomizer"], 0) << "every inspected field exists afterwards";
    EXPECT_EQ(s.data["bonus"]["lastReceivedSpin"], 0);
    EXPECT_EQ(s.data["bonus"]["weeklyTime"], 50);
    EXPECT_EQ(s.data["tournament"]["currentRound"], B + 3) << "never past the total";
    EXPECT_EQ(s.data["tournament"]["todayTime"], 0);
    EXPECT_FALSE(s.data.contains("megacard"));
    EXPECT_EQ(s.data["megaCard"]["itemReward"], "megacard_4");
    EXPECT_EQ(c.last, "r1_r3") << "a room with items the player lacks is not complete";
    EXPECT_EQ(s.data["collections"]["lastCompleted"], 2);
    EXPECT_EQ(s.data["versionCheck"], 1);
    EXPECT_TRUE(errors.empty());

    // Damages xp again: a second run that still repaired would lift it back to B.
    s.data["xp"] = B - 100;
    EXPECT_FALSE(SaveRepair::runOnce(s, c.hooks(), {}));
    EXPECT_EQ(s.data["xp"], B - 100) << "once per player";
}

TEST(SaveRepair, MegaCardRewardTable) {
    // A null reward means the field is left out. When no usable number follows the prefix, the
    // name is rebuilt from last: B + 1 gives megacard_1, and B - 2, below zero, gives megacard_0.
    // The long row of nines does not fit 64 bits.
    struct Case {
        nlohmann::json reward;
        std::int64_t last;
        std::string expected;
    } cases[] = {{"megacard_3", B + 3, "megacard_3"}, {"megacard_3x", B + 3, "megacard_3x"},
                 {"megacard_", B + 3, "megacard_3"},  {nullptr, B - 2, "megacard_0"},
                 {"junk", B + 1, "megacard_1"},       {"megacard_99999999999999999999", B, "megacard_0"}};
    for (const auto& c : cases) {
        RepairSave s;
        s.data["megaCard"] = {{"lastMegaCard", c.last}};
        if (!c.reward.is_null()) s.data["megaCard"]["itemReward"] = c.reward;
        SaveRepair::testBigDB(s, {}, {});
        EXPECT_EQ(s.data["megaCard"]["itemReward"], c.expected) << c.reward;
    }
}

TEST(SaveRepair, AFailingGroupIsLoggedAndTheRestRuns) {
    RepairSave s;
    s.data["xp"] = B - 1;
    RepairCollections broken;
    broken.lastRoomCompleted = []() -> std::string { throw std::runtime_error("no collections"); };
    std::vector<std::string> errors;
    // The throwing hook costs only its own group: xp is still raised to B, and the exception's
    // text arrives in a single error.
    EXPECT_TRUE(SaveRepair::testBigDB(s, broken, [&](const std::string& e) { errors.push_back(e); }));
    EXPECT_EQ(s.data["xp"], B);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("no collections"), std::string::npos);
}

} // namespace
} // namespace svc
