// The round's gift boxes: what a draw of boxes gives, and what the popup
// opens into and credits, drawn by itself or told by the room.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "PopupWorld.h"
#include "economy/popups/GiftScreen.h"
#include "runtime/data/XmlDocument.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"

namespace {

using popuptest::PopupWorld;

// The frame is the smallest layout that holds the boxes: two boxes already need "three", four need
// "five", and six go straight to "eight".
TEST(GiftDraws, FramesAndPrizes) {
    for (auto [n, frame] : std::vector<std::pair<int, const char*>>{{1, "one"}, {2, "three"}, {3, "three"}, {4, "five"},
                                                                    {5, "five"}, {6, "eight"}, {8, "eight"}})
        EXPECT_EQ(eco::giftFrame(n), frame) << n;
    // Picking index 0 each time makes the draw predictable from the pool's order. The first row
    // still moves on from tickets to coins, so a drawn entry does not simply come up again while
    // another kind is left.
    auto first = [](std::size_t) { return std::size_t{0}; };
    auto smiley = [] { return std::string("happy"); };
    auto powerUp = [] { return std::string("double_xp"); };
    // Built one field at a time: an aggregate with a text inside a table's
    // braces trips a false uninitialised-use warning of the optimiser.
    auto rules = [](int powerUps, const char* roomType, int tickets, int coins, bool ownsSmiley) {
        eco::GiftRules r;
        r.giftPowerUp = powerUps;
        r.roomType = roomType;
        r.lastRowTickets = tickets;
        r.lastRowCoins = coins;
        r.ownsSmiley = ownsSmiley;
        return r;
    };
    // The length of kinds is also the number of boxes asked for, and amounts runs parallel to it,
    // so the three lists of a row must be changed together.
    struct Case {
        const char* name;
        std::vector<std::string> pool;
        eco::GiftRules rules;
        std::vector<std::string> kinds;
        std::vector<int> amounts;
    };
    // Amounts follow the room, not just the row's figures. A classic row of 2 tickets and 70 coins
    // gives 2 and 150, since coins below 150 are raised to it. Blackout gives 5 and 250 whatever
    // the row holds, and a tournament gives 2 tickets even where the row says 3.
    const std::vector<Case> cases = {
        {"room row: 2 tickets, coins raised to 150", {"tickets", "coins"}, rules(1, "classic", 2, 70, true), {"tickets", "coins"}, {2, 150}},
        {"blackout", {"tickets", "coins"}, rules(1, "blackout", 2, 70, true), {"tickets", "coins"}, {5, 250}},
        {"tournament tickets", {"tickets"}, rules(1, "tournament", 3, 70, true), {"tickets"}, {2}},
        {"one power-up at most", {"powerup", "powerup", "coins"}, rules(1, "classic", 2, 70, true), {"powerup", "coins", "coins"}, {1, 150, 150}},
        {"no power-up with a zero limit", {"powerup", "tickets"}, rules(0, "classic", 2, 70, true), {"tickets", "tickets"}, {2, 2}},
        {"second smiley replaced", {"smiley", "smiley", "tickets"}, rules(1, "classic", 2, 70, true), {"smiley", "tickets", "tickets"}, {1, 2, 2}},
        {"no smiley owned", {"smiley"}, rules(1, "classic", 2, 70, false), {"tickets"}, {2}},
        {"a power-up past its limit may give a second smiley", {"smiley", "powerup"}, rules(0, "classic", 2, 70, true), {"smiley", "smiley"}, {1, 1}},
        {"but no smiley to one who owns none", {"powerup", "smiley", "coins"}, rules(0, "classic", 2, 70, false), {"coins", "coins", "coins"}, {150, 150, 150}},
        {"only excluded kinds fall back to tickets", {"powerup"}, rules(0, "classic", 4, 70, true), {"tickets", "tickets"}, {4, 4}},
        {"a row without tickets has no tickets box", {"tickets", "coins"}, rules(1, "classic", 0, 40, true), {"coins", "coins"}, {150, 150}},
        {"nothing left but coins", {"tickets", "powerup"}, rules(0, "classic", 0, 40, true), {"coins", "coins"}, {150, 150}},
        {"empty table, no tickets", {}, rules(1, "classic", 0, 40, true), {"coins"}, {150}},
        {"blackout tickets despite a zero row", {"tickets"}, rules(1, "blackout", 0, 40, true), {"tickets"}, {5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const eco::GiftDraw d = eco::drawGifts(static_cast<int>(c.kinds.size()), c.pool, c.rules, first, smiley, powerUp);
        // This must be fatal, because the loop below indexes the prizes by the expected count.
        ASSERT_EQ(d.prizes.size(), c.kinds.size());
        for (std::size_t i = 0; i < c.kinds.size(); ++i) {
            EXPECT_EQ(d.prizes[i].kind, c.kinds[i]) << i;
            EXPECT_EQ(d.prizes[i].amount, c.amounts[i]) << i;
        }
    }
}

TEST_F(PopupWorld, GiftScreenCreditsOnConstructionAndShowsEachBox) {
    auto table = rt::XmlDocument::parseOrThrow(
        "<giftBox><reward id=\"tickets\" chances=\"1\"/><reward id=\"coins\" chances=\"1\"/></giftBox>");
    // The second argument is the shuffle. Doing nothing keeps the pool in table order, tickets
    // before coins, so two boxes become one of each.
    eco::GiftScreen::setTable(table->root(), [](std::vector<std::string>&) {});
    const auto before = tickets->tickets();
    int closedCalls = 0;
    auto popup = eco::openPopup<eco::GiftScreen>(2, [&] { ++closedCalls; });
    // Room 3's last rank row holds 2 tickets and 70 coins, so the tickets box adds 2 and the coins
    // box sends 150. Both are expected before any click.
    EXPECT_EQ(tickets->tickets(), before + 2);
    ASSERT_EQ(coinsSent.size(), 1u);
    EXPECT_EQ(coinsSent[0], (std::pair<std::int32_t, std::string>{150, "gift"}));
    auto content = std::dynamic_pointer_cast<rt::MovieClip>(popup->content());
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->currentLabel(), "three");
    // The "three" frame has a place for a third gift, so the popup has to hide the one it has no
    // box for.
    EXPECT_TRUE(content->getChildByName("gift2")->visible());
    EXPECT_FALSE(content->getChildByName("gift3")->visible());
    EXPECT_EQ(content->getChildByNameAs<rt::TextField>("description")->text(), "You found 2 gift boxes!");
    // On a mobile build the callback is expected within the click itself, so the loop need not run
    // here.
    setBuild(true);
    click(content->getChildByName("closeBtn"));
    EXPECT_EQ(closedCalls, 1);
    EXPECT_EQ(tickets->tickets(), before + 2) << "closing credits nothing more";
    // The table is static and would outlast this test, so it is cleared for the tests that follow.
    eco::GiftScreen::setTable({});
}

// A power-up box gives a power-up the room drew for the round's gift boxes,
// of the kind it was told: never more of them than it was told of, even
// where the room would let the popup give more.
TEST_F(PopupWorld, GiftScreenGivesOnlyThePowerUpsItWasToldOf) {
    // The room's own limit is set above the two power-ups told, so a popup that went by the room
    // instead of the told list would give a third and fail.
    rooms[3].giftPowerUp = 3;
    roomId = 3;
    // The table knows power-ups alone, so a box past the told ones has nothing left to draw and
    // falls back to tickets.
    auto table = rt::XmlDocument::parseOrThrow("<giftBox><reward id=\"powerup\" chances=\"4\"/></giftBox>");
    eco::GiftScreen::setTable(table->root(), [](std::vector<std::string>&) {});
    const struct {
        const char* what;
        std::vector<std::string> told;
        std::vector<std::string> kinds;
    } cases[] = {
        {"two told of four boxes", {"extra_color", "gift_box"}, {"powerup", "powerup", "tickets", "tickets"}},
        {"none told", {}, {"tickets", "tickets", "tickets", "tickets"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The power-up counts carry over from one case to the next, so the checks compare
        // differences, not totals.
        const int total = powerUps->totalCount();
        const int extraColor = powerUps->count("extra_color"), giftBox = powerUps->count("gift_box");
        auto popup = eco::openPopup<eco::GiftScreen>(4, [] {}, false, false, c.told);
        ASSERT_EQ(popup->draw().prizes.size(), c.kinds.size());
        for (std::size_t i = 0; i < c.kinds.size(); ++i) {
            EXPECT_EQ(popup->draw().prizes[i].kind, c.kinds[i]) << i;
            // The told keys are handed out in order from the first box; the boxes after them hold
            // tickets and have no key to compare.
            if (i < c.told.size()) {
                EXPECT_EQ(popup->draw().prizes[i].key, c.told[i]) << i;
            }
        }
        EXPECT_EQ(powerUps->totalCount() - total, static_cast<int>(c.told.size()));
        EXPECT_EQ(powerUps->count("extra_color") - extraColor, c.told.empty() ? 0 : 1);
        EXPECT_EQ(powerUps->count("gift_box") - giftBox, c.told.empty() ? 0 : 1);
        manager->removeAllPopupScreens();
    }
    eco::GiftScreen::setTable({});
}

// Boxes the room drew and told are what the popup opens into and credits,
// whatever its own table says, and it shows no box more than it was told of.
TEST_F(PopupWorld, GiftScreenOpensIntoTheBoxesTheRoomTold) {
    rooms[3].giftPowerUp = 3;
    roomId = 3;
    // Left to this table the popup would draw power-ups, so the coins and tickets expected below
    // can come from the told boxes alone.
    auto table = rt::XmlDocument::parseOrThrow("<giftBox><reward id=\"powerup\" chances=\"4\"/></giftBox>");
    eco::GiftScreen::setTable(table->root(), [](std::vector<std::string>&) {});
    const std::vector<eco::GiftPrize> told = {
        {"coins", 200, ""}, {"tickets", 3, ""}, {"powerup", 1, "double_xp"}, {"coins", 200, ""}};
    // The number shown is the smaller of found and told: 2 found of 4 told shows the first 2, and
    // 6 found still shows 4.
    const struct {
        const char* what;
        int found;
        std::size_t shown;
    } cases[] = {{"as many found as told", 4, 4}, {"fewer found", 2, 2}, {"more found than told", 6, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clearing the list lets the size check below count what this one popup sends.
        coinsSent.clear();
        const auto ticketsBefore = tickets->tickets();
        const int total = powerUps->totalCount(), doubleXp = powerUps->count("double_xp");
        auto popup = eco::openPopup<eco::GiftScreen>(c.found, [] {}, false, false, std::vector<std::string>{"double_xp"},
                                                     told);
        EXPECT_EQ(popup->boxes(), static_cast<int>(c.shown));
        const std::vector<eco::GiftPrize> shown(told.begin(), told.begin() + static_cast<std::ptrdiff_t>(c.shown));
        EXPECT_EQ(popup->draw().prizes, shown);
        int coins = 0, ticketsTold = 0, powerUpsTold = 0;
        // The expected credits are summed over the shown boxes. Two boxes make 200 coins, 3
        // tickets and no power-up; all four make 400 coins, 3 tickets and one power-up.
        for (const eco::GiftPrize& box : shown) {
            coins += box.kind == "coins" ? box.amount : 0;
            ticketsTold += box.kind == "tickets" ? box.amount : 0;
            powerUpsTold += box.kind == "powerup";
        }
        EXPECT_EQ(tickets->tickets(), ticketsBefore + ticketsTold);
        // Two coins boxes are credited as one sum in a single message, not as two messages of 200.
        ASSERT_EQ(coinsSent.size(), 1u);
        EXPECT_EQ(coinsSent[0], (std::pair<std::int32_t, std::string>{coins, "gift"}));
        EXPECT_EQ(powerUps->totalCount() - total, powerUpsTold);
        EXPECT_EQ(powerUps->count("double_xp") - doubleXp, powerUpsTold);
        auto content = std::dynamic_pointer_cast<rt::MovieClip>(popup->content());
        ASSERT_NE(content, nullptr);
        // The frame follows the boxes shown, not those found: 6 found with 4 told gives "five",
        // where 6 alone would give "eight".
        EXPECT_EQ(content->currentLabel(), eco::giftFrame(static_cast<int>(c.shown)));
        manager->removeAllPopupScreens();
    }
    eco::GiftScreen::setTable({});
}

// A smiley box gives the smiley the room drew and told; told none (an older
// service), one of the player's own. Either way the box shows that smiley.
TEST_F(PopupWorld, GiftScreenGivesTheSmileyTheRoomTold) {
    // Without a smiley in the player's possession the first case would have none to choose from.
    smilies->add("happy");
    const struct {
        const char* what;
        const char* told;
        const char* given;
    } cases[] = {{"told none, the one owned", "", "happy"}, {"told one not owned yet", "wink", "wink"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const int happy = smilies->count("happy"), wink = smilies->count("wink");
        auto popup = eco::openPopup<eco::GiftScreen>(2, [] {}, false, false, std::vector<std::string>{},
                                                     std::vector<eco::GiftPrize>{{"smiley", 1, c.told}, {"coins", 150, ""}});
        ASSERT_EQ(popup->draw().prizes.size(), 2u);
        // The draw carries the smiley actually given, so a box told without a key has been filled
        // in by the time it is read here.
        EXPECT_EQ(popup->draw().prizes[0], (eco::GiftPrize{"smiley", 1, c.given}));
        // Checking both counts also proves that the told "wink" is not joined by a second "happy"
        // the player already owns.
        EXPECT_EQ(smilies->count("happy") - happy, std::string(c.given) == "happy" ? 1 : 0);
        EXPECT_EQ(smilies->count("wink") - wink, std::string(c.given) == "wink" ? 1 : 0);
        manager->removeAllPopupScreens();
    }
}

} // namespace
