// What a finished board pays: the first active line whose symbols match,
// a wild standing in for any symbol and three wilds giving a free spin;
// the prize and its text at the player's band; the pay-table panel's
// amounts and the header that mirrors a room's countdown.
#include <gtest/gtest.h>

#include "bonus/slotmachine/SlotWinCheck.h"

namespace {

using bonus::SlotWin;

// Checks the win rules on boards, pay lines and a small pay table built in memory, so no content
// file decides the outcome. checkWin turns labels into a kind, a line and a symbol; prizeOf takes
// such a symbol and a level to a prize, and winText words that prize. The panel's amounts and the
// header are tested apart from that path, the header as a chain in which one step's result is the
// next one's input.
std::vector<bonus::PayLine> lines() {
    std::vector<bonus::PayLine> out;
    // A sequence gives the row to look at on each reel, counted from 1 at the top: {2, 2, 2} is
    // the middle row, {1, 2, 3} runs down from the top left. The place in this list, also from 1,
    // is the line number the cases expect.
    for (auto seq : {std::array<std::int32_t, 3>{2, 2, 2}, {1, 1, 1}, {3, 3, 3}, {1, 2, 3}, {3, 2, 1}}) {
        bonus::PayLine l;
        l.sequence = seq;
        out.push_back(l);
    }
    return out;
}

// A board whose middle row (line 1) is a, b, c and whose other rows show
// nothing that pays, unless `top` fills line 2.
bonus::SlotLabels board(const std::string& a, const std::string& b, const std::string& c,
                        std::array<std::string, 3> top = {"coins1", "coins2", "coins3"}) {
    bonus::SlotLabels l;
    const std::array<std::string, 3> mid = {a, b, c};
    const std::array<std::string, 3> bottom = {"tikets1", "tickets2", "tickets3"};
    // Labels are indexed by reel, then by row, so the three rows are turned into columns here: the
    // first reel gets top[0], a, bottom[0].
    for (std::size_t reel = 0; reel < 3; ++reel) l[reel] = {top[reel], mid[reel], bottom[reel]};
    return l;
}

TEST(SlotWinCheck, TheFirstPayingActiveLineAndItsSymbol) {
    struct Case {
        bonus::SlotLabels labels;
        int active;
        SlotWin::Kind kind;
        int line;
        std::string symbol;
    };
    // The winning symbol is the one that is not wild, wherever it stands: wild, wild, tickets3
    // pays as tickets3. A wild cannot join two different symbols, so wild, coins1, coins2 pays
    // nothing.
    const std::vector<Case> cases = {
        {board("coins2", "coins2", "coins2"), 1, SlotWin::Kind::Prize, 1, "coins2"},
        {board("wild", "pups1", "pups1"), 1, SlotWin::Kind::Prize, 1, "pups1"},
        {board("coins4", "wild", "wild"), 1, SlotWin::Kind::Prize, 1, "coins4"},
        {board("wild", "wild", "tickets3"), 1, SlotWin::Kind::Prize, 1, "tickets3"},
        {board("coins1", "wild", "coins1"), 1, SlotWin::Kind::Prize, 1, "coins1"},
        {board("wild", "coins1", "coins2"), 1, SlotWin::Kind::None, 0, ""},
        {board("wild", "wild", "wild"), 1, SlotWin::Kind::FreeSpin, 1, "wild"},
        {board("coins1", "coins2", "coins3"), 1, SlotWin::Kind::None, 0, ""},
        // Line 2 pays only when active; line 1 comes first when both pay.
        {board("coins1", "coins2", "coins3", {"coins5", "coins5", "wild"}), 1, SlotWin::Kind::None, 0, ""},
        {board("coins1", "coins2", "coins3", {"coins5", "coins5", "wild"}), 2, SlotWin::Kind::Prize, 2, "coins5"},
        {board("wild", "wild", "wild", {"coins5", "coins5", "coins5"}), 2, SlotWin::Kind::FreeSpin, 1, "wild"},
        {board("coins1", "coins1", "coins1", {"wild", "wild", "wild"}), 5, SlotWin::Kind::Prize, 1, "coins1"},
        {board("coins2", "coins2", "coins2"), 0, SlotWin::Kind::None, 0, ""},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const SlotWin w = bonus::checkWin(cases[i].labels, lines(), cases[i].active);
        EXPECT_EQ(w.kind, cases[i].kind) << "case " << i;
        EXPECT_EQ(w.line, cases[i].line) << "case " << i;
        EXPECT_EQ(w.symbol, cases[i].symbol) << "case " << i;
    }
}

bonus::SlotTables tables() {
    bonus::SlotTables t;
    // Upper ends of the five level bands, matching the five amounts of a symbol: level 15 is past
    // 10 but not 20, so it takes the second amount, and level 36 takes the fourth.
    t.levels = {10, 20, 35, 50, 75};
    auto add = [&](std::int32_t id, const std::string& name, std::array<std::string, 5> amounts) {
        bonus::PayTable p;
        p.id = id;
        p.symbol = name;
        p.amount = amounts;
        // The size before the push is the index the new entry will get, so this line must stay
        // ahead of push_back.
        t.bySymbol[name] = t.symbols.size();
        t.symbols.push_back(p);
    };
    add(1, "coins1", {"50", "100", "200", "500", "1000"});
    add(4, "tikets1", {"1", "3", "4", "5", "6"});
    // A power-up symbol lists its ids in the first amount only. The case at level 60 falls in the
    // fifth band, which is empty here, and still expects an id from the first.
    add(6, "pups1", {"single_cover,double_cover", "", "", "", ""});
    add(7, "tickets3", {"8", "12", "16", "20", "25"});
    add(12, "pups2", {"randomizer", "", "", "", ""});
    return t;
}

TEST(SlotWinCheck, PrizesAndTheirTextsAtThePlayersBand) {
    const auto t = tables();
    // Stands in for the random draw: given the number of ids it returns an index, so two ids give
    // 1, the second. It needs n of at least 1, as 0 would wrap round.
    auto pickLast = [](std::size_t n) { return n - 1; };
    struct Case {
        std::string symbol;
        std::int32_t level;
        bonus::SlotPrize::Kind kind;
        std::int64_t amount;
        std::string powerUp, text;
    };
    const std::vector<Case> cases = {
        {"coins1", 1, bonus::SlotPrize::Kind::Coins, 50, "", "50 Coins !"},
        {"coins1", 36, bonus::SlotPrize::Kind::Coins, 500, "", "500 Coins !"},
        {"coins1", 99, bonus::SlotPrize::Kind::Coins, 0, "", "0 Coins !"},  // above every band
        {"tikets1", 5, bonus::SlotPrize::Kind::Tickets, 1, "", "1 Ticket!"},
        {"tickets3", 15, bonus::SlotPrize::Kind::Tickets, 12, "", "12 Tickets!"},
        {"pups1", 60, bonus::SlotPrize::Kind::PowerUp, 1, "double_cover", "Random PowerUp!"},
        {"pups2", 1, bonus::SlotPrize::Kind::PowerUp, 1, "randomizer", ""},  // one id: always that one
    };
    for (const Case& c : cases) {
        const bonus::SlotPrize p = bonus::prizeOf(c.symbol, t, c.level, pickLast);
        EXPECT_EQ(p.kind, c.kind) << c.symbol;
        EXPECT_EQ(p.amount, c.amount) << c.symbol << " at " << c.level;
        EXPECT_EQ(p.powerUpId, c.powerUp) << c.symbol;
        EXPECT_EQ(bonus::winText(c.symbol, p), c.text) << c.symbol;
    }
    EXPECT_EQ(bonus::prizeOf("wild", t, 1, pickLast).kind, bonus::SlotPrize::Kind::None) << "three wilds pay no prize";
}

TEST(SlotWinCheck, PanelCoinsTakeOneCommaBeforeTheirLastThreeDigits) {
    // "25000" is cut before its last three digits into "25" and "000"; "999" has nothing ahead of
    // them and stays as it is.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"50", "50"}, {"999", "999"}, {"1000", "1,000"}, {"25000", "25,000"}, {"500000", "500,000"}};
    for (const auto& [amount, shown] : cases) EXPECT_EQ(bonus::panelCoins(amount), shown);
}

TEST(SlotWinCheck, TheHeaderMirrorsTheCountdownAndNeverShowsZero) {
    struct Step {
        std::string text, number;
        bool cards;
        std::string frame, shownText, shownNumber;
        bool back;
    };
    const std::vector<Step> steps = {
        {"seconds", "12", false, "seconds", "seconds", "12", false},
        {"seconds", "1", false, "seconds", "seconds", "1", false},
        {"seconds", "0", false, "seconds", " second", "1", false},  // keeps 1 " second"
        {"balls left", "30", false, "balls", "balls left", "30", false},
        {"balls left", "0", false, "balls", "ball left", "30", false},
        {"bingos", "5", false, "bingos", "bingos", "5", false},
        {"bingos", "4", true, "mainMenu", "bingos", "5", true},  // back to the game; texts stay
        {"seconds", "9", true, "mainMenu", "bingos", "5", true},
    };
    bonus::SlotHeader shown;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& s = steps[i];
        // The result goes back in as the previous header, so the order of the steps matters:
        // "balls left" at 0 shows 30 only because the step before it left 30 there.
        shown = bonus::mirrorHeader(s.text, s.number, s.cards, shown);
        EXPECT_EQ(shown.frame, s.frame) << "step " << i;
        EXPECT_EQ(shown.restText, s.shownText) << "step " << i;
        EXPECT_EQ(shown.restNumber, s.shownNumber) << "step " << i;
        EXPECT_EQ(shown.backButton, s.back) << "step " << i;
    }
}

} // namespace
