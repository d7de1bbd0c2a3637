// The rounds panel and the countdown texts of the tournament screen, on the
// shipped art.
#include <gtest/gtest.h>

#include "framework/tests/FakeSave.h"
#include "rooms/tournament/MyRounds.h"
#include "rooms/tournament/SpecialMenu.h"
#include "runtime/assets/AssetLibrary.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"
#include "service/StoredCounter.h"

namespace {

// Stored counters carry this bias, so a record holding B + 2 reads as 2. A bare B is a stored
// zero, which the panel must tell apart from a round with no entry.
constexpr std::int64_t B = svc::kStoredCounterBias;

// Each call creates a new instance, so texts written in one case cannot satisfy the checks of the
// next. A failed load, or a symbol that is no container, gives null, which the test stops on
// before using the panel.
std::shared_ptr<rt::DisplayObjectContainer> roundsPanel() {
    auto loaded = rt::AssetLibrary::loadFile(std::string(BINGO_DATA_DIR) + "/content/world/worldSpecial/library.xml");
    EXPECT_TRUE(loaded.ok()) << loaded.error;
    if (!loaded.ok()) return nullptr;
    return std::dynamic_pointer_cast<rt::DisplayObjectContainer>(loaded.library->createInstance("MyRounds"));
}

std::string textOf(const std::shared_ptr<rt::DisplayObjectContainer>& panel, const std::string& path) {
    auto parent = panel;
    std::string name = path;
    if (const auto dot = path.find('.'); dot != std::string::npos) {
        parent = rooms::childContainer(panel, path.substr(0, dot));
        name = path.substr(dot + 1);
    }
    auto field = parent ? parent->getChildByNameAs<rt::TextField>(name) : nullptr;
    return field ? field->text() : "<none>";
}

// Reads the frame label of the icon, so a case fails both when the icon is missing and when it
// rests on the wrong frame.
std::string iconOf(const std::shared_ptr<rt::DisplayObjectContainer>& panel, int round) {
    auto line = rooms::childContainer(panel, "result_" + std::to_string(round));
    auto icon = line ? line->getChildByNameAs<rt::MovieClip>("coin1") : nullptr;
    return icon ? icon->currentLabel() : "<none>";
}

// Two rounds played (the second left with 0) and three to come: the played
// ones show their values, 0 included; the others stay empty with a dash.
// After an extra round its line shows round 6 and the total counts it.
TEST(TournamentPanels, TheRoundsPanelShowsPlayedRoundsAndTheExtraOne) {
    struct Case {
        const char* name;
        nlohmann::json record;
        std::vector<std::string> values;  // rounds 1 to 6
        std::vector<std::string> icons;   // rounds 1 to 6
        std::string total;
        std::string extraLabel;
    };
    // The totals are sums of the unbiased rounds: 1250 + 0 gives "1,250", and 10 + 20 + 30 + 40 +
    // 50 + 1000 gives "1,150".
    const Case cases[] = {
        {"two played, one left with 0",
         {{"todayTime", 10}, {"currentRound", B + 2}, {"totalRounds", B + 5}, {"r_10", {{"round_1", B + 1250}, {"round_2", B}}}},
         {"1,250", "0", "", "", "", ""}, {"coin", "coin", "dash", "dash", "dash", "dash"}, "1,250", ""},
        {"an extra round played",
         {{"todayTime", 10}, {"currentRound", B + 6}, {"totalRounds", B + 6}, {"extraRound", B + 1},
          {"r_10", {{"round_1", B + 10}, {"round_2", B + 20}, {"round_3", B + 30}, {"round_4", B + 40}, {"round_5", B + 50}, {"round_6", B + 1000}}}},
         {"10", "20", "30", "40", "50", "1,000"}, {"coin", "coin", "coin", "coin", "coin", "coin"}, "1,150", "Extra:"},
        {"nothing played", {{"todayTime", 10}, {"totalRounds", B + 5}},
         {"", "", "", "", "", ""}, {"dash", "dash", "dash", "dash", "dash", "dash"}, "0", ""},
    };
    rooms::TournamentServices services;
    // The texts carry no colon, so the one in "Extra:" and "Round 3:" has to come from the panel.
    services.text = [](const std::string& id) {
        if (id == "IDS_TAVI_TOURNAMENT_EXTRA_ROUND") return std::string("Extra");
        if (id == "IDS_TAVI_TOURNAMENT_ROUND") return std::string("Round");
        return id;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto panel = roundsPanel();
        ASSERT_TRUE(panel);
        fwtest::FakeSave save;
        save.setAttribute("tournament", c.record);
        // The temporary is gone at the end of this statement, so the checks below read what its
        // construction left on the panel.
        rooms::MyRounds(panel, rooms::Tournament(save), services);
        for (int r = 1; r <= 6; ++r) {
            EXPECT_EQ(textOf(panel, "result_" + std::to_string(r) + ".value_1"), c.values[r - 1]) << r;
            EXPECT_EQ(iconOf(panel, r), c.icons[r - 1]) << r;
        }
        EXPECT_EQ(textOf(panel, "value_Total"), c.total);
        EXPECT_EQ(textOf(panel, "roundExtra"), c.extraLabel);
        EXPECT_EQ(textOf(panel, "round_3"), "Round 3:");
    }
}

TEST(TournamentPanels, CountdownTexts) {
    struct Case { std::int64_t seconds; const char *hs, *min, *sec; };
    // Whole days drop out of the hours: 27 hours show as 03hs. 3661 seconds carry into all three
    // fields, and 86399 is the last second before the hours wrap.
    const Case cases[] = {
        {27 * 3600, "03hs", "00min", "00sec"}, {3600 + 61, "01hs", "01min", "01sec"},
        {59, "00hs", "00min", "59sec"}, {86399, "23hs", "59min", "59sec"},
    };
    for (const auto& c : cases) {
        std::string hs, min, sec;
        rooms::SpecialMenuEntry::countdownTexts(c.seconds, hs, min, sec);
        EXPECT_EQ(hs, c.hs) << c.seconds;
        EXPECT_EQ(min, c.min) << c.seconds;
        EXPECT_EQ(sec, c.sec) << c.seconds;
    }
}

} // namespace
