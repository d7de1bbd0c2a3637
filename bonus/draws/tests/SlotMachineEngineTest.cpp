// The slot machine's tables and outcomes: bands, refused tables, losing and
// winning boards over many seeded spins, forced wins and who is offered it.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "bonus/draws/RandomSource.h"
#include "bonus/draws/SlotMachineEngine.h"
#include "runtime/data/XmlDocument.h"

namespace bonus {
namespace {

// A file that cannot be opened gives an empty string here, not an error, so the callers check what
// they parsed or found in the text.
std::string fileText(const std::string& relative) {
    std::ifstream in(std::string(BINGO_SOURCE_DIR) + "/data/" + relative);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Loads the shipped tables into a fresh engine for each test. The constructor can only use the
// non-fatal EXPECT checks, since GoogleTest's ASSERT macros do not compile in one.
struct Slots : ::testing::Test {
    Slots() {
        table = rt::XmlDocument::parse(fileText("content/slotmachine/paytable.xml")).document;
        lines = rt::XmlDocument::parse(fileText("content/slotmachine/paylines.xml")).document;
        EXPECT_TRUE(table && lines);
        EXPECT_TRUE(engine.load(table->root(), lines->root())) << "the shipped tables load";
    }
    // The line's three cells.
    std::array<std::int32_t, 3> lineCells(std::int32_t number) const {
        // Lines and the rows in their sequences count from 1, the arrays from 0. A sequence of
        // 1,2,3 reads the top cell of the first reel, the middle of the second and the bottom of
        // the third.
        const PayLine& line = engine.paylines()[static_cast<std::size_t>(number - 1)];
        std::array<std::int32_t, 3> out{};
        for (std::size_t r = 0; r < 3; ++r) out[r] = engine.result[r][static_cast<std::size_t>(line.sequence[r] - 1)];
        return out;
    }
    rt::XmlDocumentPtr table, lines;
    // Declared ahead of the engine, whose initialiser takes it: members are built in the order
    // they are declared. The fixed seed makes each run draw the same boards.
    RandomSource random{7};
    SlotMachineEngine engine{random};
};

TEST_F(Slots, LevelBandsSetPricesPrizesAndTheWinChance) {
    const SlotTables& t = *engine.tables();
    struct Case {
        std::int32_t level;
        std::optional<int> band;
        std::int32_t price;
        std::string coins4;
    };
    // Levels 10 and 11 stand on either side of the first band's edge. Level 76 is past the fifth
    // band: it has no band, its line price is the first band's 25 and its coin amount is "0".
    for (const Case& c : {Case{1, 1, 25, "2500"}, Case{10, 1, 25, "2500"}, Case{11, 2, 50, "5000"}, Case{75, 5, 400, "50000"},
                          Case{76, std::nullopt, 25, "0"}}) {
        EXPECT_EQ(t.band(c.level), c.band) << c.level;
        EXPECT_EQ(t.linePrice(engine.paylines()[1], c.level), c.price) << c.level;
        EXPECT_EQ(t.amount(*t.symbol("coins4"), c.level), c.coins4) << c.level;
    }
    // The order matters: level 11 sets the chance first, so that level 500 has a value to leave
    // alone.
    engine.setLevel(11);
    EXPECT_DOUBLE_EQ(engine.winPercent, 0.38);
    engine.setLevel(500);
    EXPECT_DOUBLE_EQ(engine.winPercent, 0.38) << "outside every band the chance stays";
    EXPECT_EQ(t.symbol("coins2")->percent, 50) << "running totals of the weights";
    EXPECT_EQ(t.symbol("wild")->percent, 5) << "the wild keeps its own";
}

TEST_F(Slots, ALosingBoardShowsNineDifferentSymbolsAndNoWild) {
    engine.winPercent = 0;
    for (int spin = 0; spin < 500; ++spin) {
        ASSERT_TRUE(engine.generateResult(5));
        EXPECT_FALSE(engine.isWinTime);
        std::set<std::int32_t> ids;
        for (const auto& reel : engine.result)
            for (std::int32_t id : reel) ids.insert(id);
        // Nine cells and nine expected ids: the sets can only be equal if each id shows exactly
        // once. Of 1 to 10, only 9 is left out.
        EXPECT_EQ(ids, (std::set<std::int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 10}));
    }
}

TEST_F(Slots, AWinningLinePaysItsSymbolAndTheOtherCellsAreDistinct) {
    engine.winPercent = 1;
    int paying = 0, wildLines = 0;
    std::set<std::int32_t> icons;
    for (int spin = 0; spin < 3000; ++spin) {
        ASSERT_TRUE(engine.generateResult(3));
        ASSERT_TRUE(engine.isWinTime);
        ASSERT_GE(engine.payline, 1);
        ASSERT_LE(engine.payline, 3);
        // Checked ahead of the all-wild case below, so a free spin too carries an ordinary symbol
        // as its icon.
        ASSERT_NE(engine.icon, kWildId);
        icons.insert(engine.icon);
        const auto cells = lineCells(engine.payline);
        if (cells == std::array<std::int32_t, 3>{kWildId, kWildId, kWildId}) {
            ++wildLines;
            continue;
        }
        // The line is the symbol, or the symbol up to the first wild.
        bool wildSeen = false;
        int onLine = 0;
        for (std::int32_t c : cells) {
            if (wildSeen) break;
            if (c == kWildId) wildSeen = true;
            else ASSERT_EQ(c, engine.icon);
            ++onLine;
        }
        if (!wildSeen || onLine == 3) ++paying;
        // Every cell off the drawn part of the line holds a distinct symbol other than the icon.
        std::multiset<std::int32_t> rest;
        // The icon and the wild may repeat, so they are left out. A multiset keeps duplicates and
        // a set drops them, so equal sizes mean no other symbol came twice.
        for (const auto& reel : engine.result)
            for (std::int32_t id : reel)
                if (id != engine.icon && id != kWildId) rest.insert(id);
        EXPECT_EQ(std::set<std::int32_t>(rest.begin(), rest.end()).size(), rest.size());
    }
    EXPECT_EQ(icons.size(), 9u) << "every symbol but the wild can win";
    // One in twenty of 3,000 spins is 150, so a floor of 50 leaves a wide margin.
    EXPECT_GT(wildLines, 50) << "about one win in twenty is a free spin";
    EXPECT_GT(paying, 2000);
}

TEST_F(Slots, AForcedWinLandsOnItsLineAndSymbolEverySpin) {
    // With no chance of a drawn win, each win below can only come from the forcing.
    engine.winPercent = 0;
    engine.force(3, 4);
    for (int spin = 0; spin < 200; ++spin) {
        engine.generateResult(5);
        EXPECT_TRUE(engine.isWinTime);
        EXPECT_EQ(engine.icon, 3);
        EXPECT_EQ(engine.payline, 4);
        EXPECT_NE(lineCells(4), (std::array<std::int32_t, 3>{kWildId, kWildId, kWildId})) << "never a free spin";
        EXPECT_TRUE(lineCells(4)[0] == 3 || lineCells(4)[0] == kWildId);
        EXPECT_EQ(lineCells(4), (std::array<std::int32_t, 3>{3, 3, 3})) << "the whole line shows the symbol, so it wins";
    }
    // The symbol is the zero here and the line is a valid 2, so a line still at 4 shows that one
    // zero voids the other argument too.
    engine.force(0, 2);
    EXPECT_EQ(engine.payline, 4) << "a zero argument changes nothing";
}

TEST(SlotEligibility, TheSubsetSwitchAndTheIdsLastTwoDigits) {
    struct Case {
        bool active;
        std::int32_t percent;
        std::optional<std::string> id;
        bool valid;
    };
    // The numeric cases fit a whole division of 100 by the percentage, which must divide the last
    // two digits: 30 gives 3, so 33 passes and 34 does not; 25 gives 4, so 8 passes and 7 does
    // not. A missing id and endings that are not digits pass while the switch is on.
    const std::vector<Case> cases = {
        {false, 100, "1234", false},       {true, 50, std::nullopt, true},  {true, 100, "1237", true},
        {true, 50, "1236", true},          {true, 50, "1237", false},       {true, 10, "1230", true},
        {true, 10, "1231", false},         {true, 30, "1233", true},        {true, 30, "1234", false},
        {true, 30, "12ab", true},          {true, 0, "1200", false},        {true, 150, "1200", false},
        {true, 50, "mb4x", true},          {true, 25, "7", false},          {true, 25, "8", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SlotMachineEngine::isValidUser(c.active, c.percent, c.id), c.valid)
            << c.active << " " << c.percent << " " << c.id.value_or("(none)");
}

TEST(SlotTablesCheck, TablesThatCannotDrawASymbolAreRefused) {
    const std::string good = fileText("content/slotmachine/paytable.xml");
    struct Case {
        std::string name, from, to;
    };
    const std::vector<Case> cases = {
        {"a weight that is not whole", R"(percent="30")", R"(percent="3.5")"},
        {"a negative weight", R"(percent="30")", R"(percent="-30")"},
        {"a symbol missing", R"(<icon id="10" symbol="coins4")", R"(<icon id="10" symbol="coins9")"},
        {"a symbol on another frame", R"(<icon id="2" symbol="coins2")", R"(<icon id="12" symbol="coins2")"},
        {"a band without its limit", R"(level3="35")", R"(level3="many")"},
        {"a win chance above certain", R"(amount1="40")", R"(amount1="140")"},
    };
    for (const Case& c : cases) {
        std::string text = good;
        const auto at = text.find(c.from);
        // Fails if the shipped table no longer holds the fragment; otherwise the case would test
        // an unaltered table.
        ASSERT_NE(at, std::string::npos) << c.name;
        text.replace(at, c.from.size(), c.to);
        auto doc = rt::XmlDocument::parse(text);
        // The altered text must still be well-formed XML, so that the refusal below comes from the
        // pay table's own checks.
        ASSERT_TRUE(doc.ok()) << c.name;
        std::string reason;
        EXPECT_FALSE(SlotTables::readPayTable(doc.document->root(), &reason)) << c.name;
        EXPECT_FALSE(reason.empty()) << c.name;
    }
    auto lines = rt::XmlDocument::parse(
        R"(<paylines><line id="1" sequence="2,2,2"/><line sequence="1,4,1"/><line sequence="1,1"/><line sequence="3,3,3,3"/><line sequence="1,2,3" price1="x"/></paylines>)");
    ASSERT_TRUE(lines.ok());
    // The four other lines hold a row 4 on a three-row board, two cells, four cells, and a price
    // that is not a number.
    EXPECT_EQ(SlotTables::readPayLines(lines.document->root()).size(), 1u) << "only the well-formed line is kept";
}

} // namespace
} // namespace bonus
