// The service's answer to a claim of the daily or the weekly bonus: what it
// paid is read only from a well-formed answer of the claim's own kind.
#include <gtest/gtest.h>

#include "bonus/BonusClaimAnswer.h"

namespace {

// Builds the service's answers field by field and reads each one against the kind of bonus that
// was claimed. claimAnswer gives the id, status, kind and amount; a test chains a fifth field to
// it where the kind names what was drawn. Two questions are kept apart throughout: whether the
// answer could be read at all, and whether it paid.
gs::Message claimAnswer(const char* status, const char* kind, std::int32_t amount) {
    return gs::Message("bonusCollected").addString("daily-1").addString(status).addString(kind).addInt(amount);
}

TEST(BonusClaimAnswer, OnlyAWellFormedAnswerOfTheClaimsKindPays) {
    // read says the answer is well formed, paid what its status says: a refusal is read without
    // trouble and pays nothing.
    struct Case {
        const char* what;
        gs::Message answer;
        bool read;
        bool paid;
        std::int32_t amount;
    };
    // An amount sent with a refusal is dropped: 40 comes out as 0. For this kind the fifth field
    // may be absent or empty, but a sixth makes the answer unreadable.
    const Case cases[] = {
        {"paid", claimAnswer("paid", "dailyTickets", 8), true, true, 8},
        {"paid nothing", claimAnswer("paid", "dailyTickets", 0), true, true, 0},
        {"refused", claimAnswer("refused", "dailyTickets", 0), true, false, 0},
        {"refused, with an amount", claimAnswer("refused", "dailyTickets", 40), true, false, 0},
        {"of another kind", claimAnswer("paid", "tickets", 10), false, false, 0},
        {"a negative amount", claimAnswer("paid", "dailyTickets", -3), false, false, 0},
        {"an unknown status", claimAnswer("maybe", "dailyTickets", 8), false, false, 0},
        {"a field short", gs::Message("bonusCollected").addString("daily-1").addString("paid").addString("dailyTickets"),
         false, false, 0},
        {"the amount as text",
         gs::Message("bonusCollected").addString("daily-1").addString("paid").addString("dailyTickets").addString("8"),
         false, false, 0},
        {"a field too many", claimAnswer("paid", "dailyTickets", 8).addInt(1), false, false, 0},
        {"with no power-ups named", claimAnswer("paid", "dailyTickets", 8).addString(""), true, true, 8},
        {"two fields too many", claimAnswer("paid", "dailyTickets", 8).addString("").addString(""), false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string why;
        // The kind passed here is the claim's own, so an answer for "tickets" is refused although
        // its fields are in order.
        const auto answer = bonus::readBonusClaimAnswer(c.answer, "dailyTickets", &why);
        ASSERT_EQ(answer.has_value(), c.read);
        if (!answer) {
            EXPECT_FALSE(why.empty()) << "a refused reading says why";
            continue;
        }
        EXPECT_EQ(answer->paid, c.paid);
        EXPECT_EQ(answer->amount, c.amount);
    }
}

// A weekly pack's answer names the ids the service drew, in its order.
TEST(BonusClaimAnswer, AWeeklyPacksAnswerNamesTheDrawnPowerUps) {
    // The ids are split at the commas with order and repeats kept, so single_cover comes out twice
    // and the three ids agree with the amount of 3. A caller that wants no reason passes nullptr.
    const auto answer = bonus::readBonusClaimAnswer(
        claimAnswer("paid", "powerUps", 3).addString("single_cover,instant_win,single_cover"), "powerUps", nullptr);
    ASSERT_TRUE(answer && answer->paid);
    EXPECT_EQ(answer->powerUps, (std::vector<std::string>{"single_cover", "instant_win", "single_cover"}));
}

// The weekly collection's answer names the one item the service drew, and
// pays it only when the amount says an item was given.
TEST(BonusClaimAnswer, AWeeklyCollectionsAnswerNamesItsOneItem) {
    struct Case {
        const char* what;
        gs::Message answer;
        bool read;
        std::string item;
    };
    // Amount and item have to agree: 1 with an id, or 0 with an empty one. Unlike the daily
    // tickets, a paid answer of this kind must have the fifth field even when there is nothing to
    // name.
    const Case cases[] = {
        {"one item", claimAnswer("paid", "collections", 1).addString("r0_premium1"), true, "r0_premium1"},
        {"none to give", claimAnswer("paid", "collections", 0).addString(""), true, ""},
        {"an item paid as none", claimAnswer("paid", "collections", 0).addString("r0_premium1"), false, ""},
        {"none paid as an item", claimAnswer("paid", "collections", 1).addString(""), false, ""},
        {"no field for the item", claimAnswer("paid", "collections", 1), false, ""},
        {"refused", claimAnswer("refused", "collections", 0).addString(""), true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string why;
        const auto answer = bonus::readBonusClaimAnswer(c.answer, "collections", &why);
        ASSERT_EQ(answer.has_value(), c.read) << why;
        if (answer) {
            // Only the item is compared, so "none to give" and "refused" look alike here; paid is
            // not checked.
            EXPECT_EQ(answer->item, c.item);
            EXPECT_TRUE(answer->powerUps.empty()) << "an item is no power-up";
        }
    }
}

} // namespace
