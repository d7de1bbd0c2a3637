// The summary's winning cards, its buttons' placements and the share box.
#include <gtest/gtest.h>

#include "SummaryFixture.h"

namespace eco::summary {
namespace {

using testing::SummaryFixture;
using Placements = std::vector<std::string>;

// Each row gives the platform, the win and loss counters before the press, and what must follow.
// In "fifthWin" both counters stand at 5, and the win takes precedence: one placement is asked
// for, wins go to 0 and losses stay at 5. The "amazon" and "web" rows ask for nothing and leave
// the 5 wins untouched.
TEST(SummaryButtons, EachPressAsksForItsPlacementOnPhonesOnly) {
    const struct {
        const char* name;
        bool mobile, amazon;
        int won, lost;
        GameResume::Button button;
        Placements asked;
        int wonAfter, lostAfter;
    } cases[] = {
        {"continue", true, false, 0, 0, GameResume::Button::Continue, {"winnings_continue"}, 0, 0},
        {"close", true, false, 0, 0, GameResume::Button::Close, {"close_totalwinnings"}, 0, 0},
        {"backToLobby", true, false, 0, 0, GameResume::Button::BackToLobby, {}, 0, 0},
        {"fifthWin", true, false, 5, 5, GameResume::Button::Continue, {"after_5th_win"}, 0, 5},
        {"fifthLoss", true, false, 2, 5, GameResume::Button::BackToLobby, {"after_5th_loss"}, 2, 0},
        {"amazon", true, true, 5, 0, GameResume::Button::Continue, {}, 5, 0},
        {"web", false, false, 5, 0, GameResume::Button::Continue, {}, 5, 0},
    };
    for (const auto& c : cases) {
        SummaryFixture f;
        Placements asked;
        int won = c.won, lost = c.lost;
        f.services.mobile = c.mobile;
        f.services.placements.amazon = c.amazon;
        f.services.placements.request = [&](const std::string& p) { asked.push_back(p); };
        // Handed over as pointers, so a reset made by the summary shows up in these locals.
        f.services.placements.bingosWon = &won;
        f.services.placements.bingosLost = &lost;
        auto summary = f.build(SummaryFixture::classicRound());
        // Read after the build, so that any save made while building is not counted.
        const int saves = f.save.requests;
        summary->press(c.button);
        // A second press, through Continue whatever the first button was, must add neither a
        // placement nor a save.
        summary->press(GameResume::Button::Continue);
        EXPECT_EQ(asked, c.asked) << c.name;
        EXPECT_EQ(won, c.wonAfter) << c.name;
        EXPECT_EQ(lost, c.lostAfter) << c.name;
        EXPECT_EQ(f.save.requests, saves + 1) << c.name << ": one save after the first press";
    }
}

// The total of ads is checked, not which press brought them. Interval 0 gives an ad for each of 3
// presses, interval 2 gives 2 ads in 5 presses, and interval 3 gives none in 2. An excluded
// spender gets none even at interval 0.
TEST(SummaryButtons, ThePostRoundAdComesEverySoManyPresses) {
    const struct {
        int interval;
        bool excluded;
        int presses, ads;
    } cases[] = {{0, false, 3, 3}, {2, false, 5, 2}, {3, false, 2, 0}, {0, true, 3, 0}};
    for (const auto& c : cases) {
        // Declared outside the loop because every press uses a new fixture and summary. Only this
        // shared counter carries the count from one round to the next.
        int counter = 0, ads = 0;
        for (int i = 0; i < c.presses; ++i) {
            SummaryFixture f;
            f.services.placements.adsCountDisplay = &counter;
            f.services.placements.halvexBingoInterval = c.interval;
            f.services.placements.spenderExcluded = [&] { return c.excluded; };
            f.services.placements.postRound = [&] { ++ads; };
            f.build(SummaryFixture::classicRound())->press(GameResume::Button::Continue);
        }
        EXPECT_EQ(ads, c.ads) << "interval " << c.interval << (c.excluded ? " excluded" : "");
    }
}

// The second untick must change nothing, so a single placement is expected. The share callback
// then gets false when the player leaves for the lobby.
TEST(SummaryButtons, UntickingTheShareBoxAsksOnceAndMakesTheShareImplicit) {
    SummaryFixture f;
    Placements asked;
    std::vector<bool> explicitShares;
    f.services.mobile = true;
    f.services.socialConnected = true;
    f.services.placements.request = [&](const std::string& p) { asked.push_back(p); };
    f.services.exits.share = [&](const std::string&, bool ticked) { explicitShares.push_back(ticked); };
    SummaryRound r = SummaryFixture::classicRound();
    r.myPos = {1};
    auto summary = f.build(r);
    summary->untickShare();
    summary->untickShare();
    EXPECT_FALSE(summary->shareTicked());
    summary->press(GameResume::Button::BackToLobby);
    EXPECT_EQ(asked, Placements{"uncheck_sharerewards"});
    EXPECT_EQ(explicitShares, std::vector<bool>{false});
}

TEST(SummaryCards, WinningCardsShowTheirPlaceAndRejectedClaimsTheirTag) {
    SummaryFixture f;
    int boardCleared = 0;
    f.services.clearWinnersBoard = [&] { ++boardCleared; };
    SummaryRound r = SummaryFixture::classicRound();
    // The third part of an entry is the card, counted from 0, while myPos holds places counted
    // from 1. Place 2 is thus "me" on card 2 and place 4 "me" on card 0, which gives "2nd" and
    // "4th" below.
    r.winners = {"bot1&Ann&0&1", "me&Me&2&0", "bot2&Bob&1&1", "me&Me&0&0"};
    r.myPos = {2, 4};
    // These are card numbers from 1: 1, 2 and 4 stand for views 0, 1 and 3. View 0 won and stays
    // untagged, and 9 lies beyond the four cards.
    r.badBingos = {1, 2, 4, 9};
    auto summary = f.build(r);
    const auto& cards = summary->cardViews();
    EXPECT_EQ(cards[2].frame, "other");
    EXPECT_EQ(cards[2].positionText, "2nd");
    EXPECT_EQ(cards[0].frame, "other");
    EXPECT_EQ(cards[0].positionText, "4th");
    EXPECT_FALSE(cards[0].badBingoTag) << "a card that won shows no bad-bingo tag";
    EXPECT_TRUE(cards[1].badBingoTag);
    EXPECT_TRUE(cards[3].badBingoTag);
    EXPECT_FALSE(cards[2].badBingoTag);
    EXPECT_EQ(boardCleared, 1);

    // First place has a frame of its own, "first", instead of "other" with a position text.
    SummaryRound first = SummaryFixture::classicRound();
    first.myPos = {1};
    EXPECT_EQ(f.build(first)->cardViews()[2].frame, "first");
}

// The panda room's hostess looks happy after a bingo and sad without one, and
// normal again once the summary goes; the special panda's picture glows.
TEST(SummaryCards, ThePandaRoomsHostessLooksAtTheRoundAndTheSpecialPandaGlows) {
    struct Case {
        const char* room;
        std::vector<int> myPos;
        std::vector<std::string> looks; // at the summary, then once it is gone
        std::vector<bool> glows;
    };
    // In the first row places 1 and 3 are "me" on cards 2 and 0. Card 2 holds the special panda,
    // so the glows read true, false in the order of the bingos rather than of the cards. The
    // classic room must neither call the hostess nor report glows.
    const std::vector<Case> cases = {
        {"pandaJam", {1, 3}, {"happy", "normal"}, {true, false}},
        {"pandaJam", {}, {"sad", "normal"}, {}},
        {"classic", {1}, {}, {}},
    };
    for (const Case& c : cases) {
        // The checks carry no message of their own, so this names the row when one fails.
        SCOPED_TRACE(std::string(c.room) + " with " + std::to_string(c.myPos.size()) + " bingos");
        SummaryFixture f;
        std::vector<std::string> looks;
        f.services.pandaHostess = [&looks](const std::string& look) { looks.push_back(look); };
        f.services.pandaPicture = [](int card) { return card == 2 ? "special.png" : "regular.png"; };
        f.services.specialPandaCard = [](int card) { return card == 2; };
        SummaryRound r = SummaryFixture::classicRound();
        r.roomType = c.room;
        r.winners = {"me&Me&2&0", "bot1&Ann&0&1", "me&Me&0&0"};
        r.myPos = c.myPos;
        auto summary = f.build(r);
        EXPECT_EQ(summary->pandaGlows(), c.glows);
        // While the summary lives, just the first look may have been sent. The "normal" look must
        // wait for the reset below, which destroys the summary.
        ASSERT_EQ(looks.size(), c.looks.empty() ? 0u : 1u);
        summary.reset();
        EXPECT_EQ(looks, c.looks);
    }
}

} // namespace
} // namespace eco::summary
