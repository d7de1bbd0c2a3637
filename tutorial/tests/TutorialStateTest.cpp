// The tutorial's stored flags, its local done mark, its configuration and
// the grants of a skip, by placement.
#include <gtest/gtest.h>

#include <filesystem>

#include "runtime/data/XmlDocument.h"
#include "runtime/store/LocalStores.h"
#include "tutorial/BasicTutorial.h"
#include "tutorial/SkipRules.h"
#include "tutorial/TutorialState.h"

using namespace tutorial;

namespace {

struct StoreCase {
    const char* id;
    std::string name;
};

class LocalMarkName : public ::testing::TestWithParam<StoreCase> {};

TEST_P(LocalMarkName, KeepsOnlySafeCharacters) { EXPECT_EQ(TutorialState::localStoreName(GetParam().id), GetParam().name); }

INSTANTIATE_TEST_SUITE_P(
    Ids, LocalMarkName,
    ::testing::Values(StoreCase{"100004567", "tutorial100004567"},                     // a social account
                      StoreCase{"A1B2-C3D4.e5_f6", "tutorialA1B2-C3D4.e5_f6"},         // a device id
                      StoreCase{"guest:7/../x y", "tutorialguest_7_.._x_y"},           // separators and spaces
                      StoreCase{"caf\xc3\xa9", "tutorialcaf__"},                       // each byte outside ASCII
                      StoreCase{"", "tutorialunknown"},
                      StoreCase{"0123456789012345678901234567890123456789012345678901234567890123456789",
                                "tutorial0123456789012345678901234567890123456789012345678901234567890123"}));

class Flags : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::path(BINGO_TEST_OUTPUT_DIR) / "tutorial-state" /
                 ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(folder);
        stores = std::make_unique<rt::LocalStores>(folder);
    }
    TutorialState make(const std::string& id) {
        TutorialStorage s;
        s.record = [this] { return loaded ? &record : nullptr; };
        s.save = [this] { ++saves; };
        s.stores = stores.get();
        s.markId = [id] { return id; };
        return TutorialState(s);
    }
    std::filesystem::path folder;
    std::unique_ptr<rt::LocalStores> stores;
    nlohmann::json record = nlohmann::json::object();
    bool loaded = true;
    int saves = 0;
};

TEST_F(Flags, TheLocalMarkAloneCountsAsDoneAndAFalseWriteClearsBothButNotTheMenuFlag) {
    stores->store("tutorialdevice-1").set("done", true);
    TutorialState state = make("device-1");
    EXPECT_FALSE(state.hasDoneBasicTutorialDB());
    EXPECT_TRUE(state.hasDoneBasicTutorial());
    EXPECT_FALSE(make("device-2").hasDoneBasicTutorial()) << "another player on this device has a mark of its own";

    state.setHasDoneBasicTutorial(true);
    EXPECT_EQ(record["basic"], true);
    EXPECT_EQ(record["mainmenu"], true);
    state.setHasDoneBasicTutorial(false);
    EXPECT_FALSE(state.hasDoneBasicTutorial());
    EXPECT_EQ(record["mainmenu"], true);
    EXPECT_GE(saves, 3);
    // The mark is on disk at once: a new set of stores reads it.
    state.setHasDoneBasicTutorial(true);
    rt::LocalStores again(folder);
    EXPECT_EQ(again.store("tutorialdevice-1").get("done"), true);
}

TEST_F(Flags, ReadsRecordTheirDefaultsAndThePandaProfileFlagIsAlwaysSet) {
    TutorialState state = make("p");
    EXPECT_FALSE(state.hasSkipTutorial());
    EXPECT_EQ(state.plays(), 0u);
    EXPECT_EQ(record["skip"], false);
    EXPECT_EQ(record["plays"], 0);
    EXPECT_TRUE(state.pandaTutorialProfile());
    record["plays"] = "three"; // damaged: read as none
    EXPECT_EQ(state.plays(), 0u);
}

TEST_F(Flags, BeforeThePlayerObjectLoadsReadsAreFalseAndWritesWait) {
    loaded = false;
    TutorialState state = make("p");
    state.setHasSkipTutorial(true);
    EXPECT_FALSE(state.hasSkipTutorial());
    EXPECT_EQ(saves, 0);
    loaded = true;
    EXPECT_FALSE(state.hasSkipTutorial());
}

TEST(TutorialConfig, MissingOrBadChildrenKeepTheDefaultsAndTheGroupSelectsTheVariant) {
    struct Case {
        const char* xml;
        bool server, patternsFirst, abReport;
    };
    for (const Case& c : {Case{"<tutorial/>", false, false, false},
                          Case{"<tutorial><ab_test>1</ab_test></tutorial>", true, true, false},
                          Case{"<tutorial><ab_test>2</ab_test><displayPatternsAnimation>1</displayPatternsAnimation>"
                               "<mobileAbTestEnabled>true</mobileAbTestEnabled></tutorial>",
                               false, true, true},
                          Case{"<tutorial><ab_test>1x</ab_test><displayPatternsAnimation>7</displayPatternsAnimation>"
                               "</tutorial>",
                               false, false, false}}) {
        auto parsed = rt::XmlDocument::parse(c.xml);
        ASSERT_TRUE(parsed.ok()) << c.xml;
        const auto& doc = parsed.document;
        TutorialState state{TutorialStorage{}};
        state.setData(TutorialConfig::read(doc->root()));
        EXPECT_EQ(state.displayServerTutorial(), c.server) << c.xml;
        EXPECT_EQ(state.patternsFirst(), c.patternsFirst) << c.xml;
        EXPECT_EQ(state.config().mobileAbTestEnabled, c.abReport) << c.xml;
        EXPECT_FALSE(state.useFakeServer()) << "nothing shows";
        state.flags.isShowingTutorial = true;
        EXPECT_EQ(state.useFakeServer(), !c.server) << c.xml;
        EXPECT_EQ(state.getFakePowerUp(), c.server ? "single_cover" : "double_cover");
        // Thunder on (2, 4); the double thunder on (3, 4) offline, (4, 2) against the service.
        const auto tiles = state.thundersOnBoard();
        ASSERT_EQ(tiles.size(), 2u);
        EXPECT_EQ(tiles[0], (std::pair<int, std::string>{1 * 5 + 3, "thunder"}));
        EXPECT_EQ(tiles[1], (std::pair<int, std::string>{c.server ? 3 * 5 + 1 : 2 * 5 + 3, "doubleThunder"}));
    }
}

// ---- skips ----

struct SkipCase {
    const char* placement;
    bool server;
    // What the skip leaves, from 500 coins and 0 tickets, after-tutorial
    // values 1000 coins, 10 tickets, 3 power-ups.
    std::int64_t coins;
    int tickets, powerUps;
    bool basicDone, newTutorial, swipeDone;
};

class SkipGrants : public ::testing::TestWithParam<SkipCase> {};

TEST_P(SkipGrants, GrantAndSetWhatThePlacementSays) {
    const SkipCase& c = GetParam();
    nlohmann::json record = nlohmann::json::object();
    TutorialStorage storage;
    storage.record = [&] { return &record; };
    TutorialState state(storage);
    TutorialConfig config;
    config.abTest = c.server ? 1 : 0;
    state.setData(config);
    std::int64_t coins = 500;
    int tickets = 0, powerUps = 0;
    TutorialHooks h;
    h.coins = [&] { return coins; };
    h.changeCoins = [&](std::int64_t change, const std::string& reason) {
        EXPECT_EQ(reason, "Initial tutorial");
        coins += change;
    };
    h.addTickets = [&](int n) { tickets += n; };
    h.addPowerUpPack = [&](int n) { powerUps += n; };
    h.afterTutorialCoins = [] { return 1000; };
    h.afterTutorialTickets = [] { return 10; };
    h.afterTutorialPowerUps = [] { return 3; };
    rt::Loop loop{true};
    BasicTutorial flow(loop, state, h);
    flow.grantSkip(c.placement);
    EXPECT_EQ(coins, c.coins);
    EXPECT_EQ(tickets, c.tickets);
    EXPECT_EQ(powerUps, c.powerUps);
    EXPECT_EQ(state.hasDoneBasicTutorial(), c.basicDone);
    EXPECT_EQ(state.flags.newTutorial, c.newTutorial);
    EXPECT_EQ(state.swipeTutorial(), c.swipeDone);
}

INSTANTIATE_TEST_SUITE_P(
    Placements, SkipGrants,
    ::testing::Values(SkipCase{"tutorial_start", false, 1500, 10, 3, true, true, false},
                      SkipCase{"tutorial_start", true, 1500, 20, 0, true, true, false},
                      SkipCase{"daily_resume", false, 500, 0, 0, false, true, false},
                      SkipCase{"patterns", false, 500, 20, 0, true, true, false},
                      SkipCase{"patterns", true, 1500, 20, 0, true, true, false},
                      SkipCase{"play_game", false, 500, 0, 0, true, true, false},
                      SkipCase{"play_game", true, 500, 0, 0, false, true, false},
                      // To the after-tutorial coins, up or down (see the next table).
                      SkipCase{"game_resume", true, 1000, 0, 0, false, false, false},
                      SkipCase{"game_resume", false, 500, 0, 0, false, false, false},
                      SkipCase{"tutorial_finish", false, 500, 0, 0, false, true, false},
                      SkipCase{"swipe", false, 500, 0, 0, false, true, true}),
    [](const auto& p) { return std::string(p.param.placement) + (p.param.server ? "_server" : "_offline"); });

TEST(SkipTopUp, TheSummarySkipBringsTheCoinsToTheAfterTutorialCoins) {
    for (const auto& [before, after] : {std::pair<std::int64_t, std::int64_t>{0, 1000}, {999, 1000}, {1000, 1000},
                                       {25000, 1000}}) {
        TutorialState state{TutorialStorage{}};
        TutorialConfig config;
        config.abTest = 1;
        state.setData(config);
        std::int64_t coins = before;
        TutorialHooks h;
        h.coins = [&] { return coins; };
        h.changeCoins = [&](std::int64_t change, const std::string&) { coins += change; };
        h.afterTutorialCoins = [] { return 1000; };
        rt::Loop loop{true};
        BasicTutorial flow(loop, state, h);
        flow.grantSkip("game_resume");
        EXPECT_EQ(coins, after) << "from " << before;
    }
}

} // namespace
