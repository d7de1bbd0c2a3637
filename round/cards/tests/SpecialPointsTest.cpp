/*
 * Checks the booking step alone, without a display: SpecialPoints::book gets a daub's context and
 * a Compensation, and the tests compare the totals, the callback counts and the pop-up description
 * it returns.
 */
#include <gtest/gtest.h>

#include "round/cards/SpecialPoints.h"

using namespace bingo::round;

TEST(SpecialPointsTest, BooksEachDaubIntoTheCompensation) {
    // The rows vary one rule at a time. With 10 xp and 5 coins per number, double xp in a
    // tournament books 20 xp but still one coin; a coins reward there books all 5.
    const struct {
        const char* name;
        std::string special, roomType;
        int xpPerNumber, coinsPerNumber;
        bool doubleXp;
        int xp, money, charges, energy;
        std::string xpText, coinsText;
    } cases[] = {
        {"ordinary daub without rewards", "normal", "classic", 0, 5, false, 0, 0, 0, 0, "", ""},
        {"tutorial books no xp", "normal", "tutorial", 20, 0, false, 0, 0, 0, 0, "", ""},
        {"xp per number", "normal", "classic", 20, 0, false, 20, 0, 0, 0, "+20 Xp", ""},
        {"coin reward replaces the tournament coin", "coins_reward", "tournament", 0, 5, false, 0, 5, 0, 0, "", "+5coins"},
        {"one coin per daub in blackout rooms", "normal", "blackout", 0, 5, false, 0, 1, 0, 0, "", "+1coin"},
        {"double xp never doubles coins", "normal", "tournament", 10, 5, true, 20, 1, 0, 0, "+20 Xp", "+1coin"},
        {"thunder", "thunder", "classic", 0, 0, false, 0, 0, 1, 1, "", ""},
        {"double thunder asks for one energy step", "doubleThunder", "classic", 0, 0, false, 0, 0, 2, 1, "", ""},
    };
    for (const auto& c : cases) {
        // Totals, counters and context are new for each row, so nothing carries over from the row
        // before.
        Compensation comp;
        int charges = 0, energy = 0;
        DaubContext ctx;
        ctx.roomType = c.roomType;
        ctx.xpPerNumber = c.xpPerNumber;
        ctx.coinsPerNumber = c.coinsPerNumber;
        ctx.doubleXp = c.doubleXp;
        // Charges are summed by amount while energy counts calls, which lets doubleThunder show 2
        // charges against 1 energy step.
        ctx.addCharges = [&](int n) { charges += n; };
        ctx.addEnergy = [&] { ++energy; };
        DaubPopUp p = SpecialPoints::book(c.special, ctx, comp);
        EXPECT_EQ(comp.xp, c.xp) << c.name;
        EXPECT_EQ(comp.money, c.money) << c.name;
        EXPECT_EQ(comp.reportDaubMoney, c.money) << c.name;
        EXPECT_EQ(charges, c.charges) << c.name;
        EXPECT_EQ(energy, c.energy) << c.name;
        EXPECT_EQ(p.xpText, c.xpText) << c.name;
        EXPECT_EQ(p.coinsText, c.coinsText) << c.name;
    }
}

TEST(SpecialPointsTest, GiftsStopAtEightAndInstantWinsShowNoChildOfTheirOwn) {
    Compensation comp;
    DaubContext ctx;
    // Ten gifts are booked into one Compensation, so the last two meet the cap of eight.
    for (int i = 0; i < 10; ++i) SpecialPoints::book("gift_Box", ctx, comp);
    EXPECT_EQ(comp.gifts(), 8);
    int wins = 0;
    ctx.countInstantWin = [&] { ++wins; };
    // The xp gives the pop-up one child to show; the exact comparison below would then reveal any
    // child added for the win itself.
    ctx.xpPerNumber = 5;
    DaubPopUp p = SpecialPoints::book("win", ctx, comp);
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(p.children, (std::vector<std::string>{"xpMc"}));
}
