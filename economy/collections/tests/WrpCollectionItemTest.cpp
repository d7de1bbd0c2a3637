// The item record's fields, weekday rule, condition form and image path.
#include <gtest/gtest.h>

#include "economy/collections/WrpCollectionItem.h"
#include "runtime/data/XmlDocument.h"

namespace eco {
namespace {

// The attributes go into the XML as they stand, so an ampersand in them has to be written as an
// entity.
WrpCollectionItem parse(const std::string& attrs, int weekday = 1) {
    auto doc = rt::XmlDocument::parseOrThrow("<item " + attrs + "/>");
    return WrpCollectionItem(doc->root(), weekday);
}

TEST(WrpCollectionItem, FieldsDefaultsAndFlags) {
    const auto none = parse("key=\"a\" file=\"a.png\"");
    EXPECT_EQ(none.room, 0u);
    // Room 0, also the default without a roomId, uses the specials folder instead of a room_ one.
    EXPECT_EQ(none.path, "content/facebook/collection/specials/a.png");
    EXPECT_TRUE(none.conditionArray.empty());
    EXPECT_TRUE(none.isShowToday);
    EXPECT_FALSE(none.isSaturday);

    const auto full = parse("key=\"k\" roomId=\"5\" file=\"k.png\" price=\"12.9\" rareItemPrice=\"x\" premium=\"true\" "
                            "disabled=\"1\" wheelReward=\"yes\" subCollection=\"3\" rarity=\"rare\" reward=\"pet,20\"");
    EXPECT_EQ(full.price, 12u);        // fraction cut
    EXPECT_EQ(full.rareItemPrice, 0u); // no number
    EXPECT_FALSE(full.isPremium);      // only "1" is true
    EXPECT_TRUE(full.isDisabled);
    EXPECT_FALSE(full.isWheelReward);
    EXPECT_EQ(full.subCollection, 3u);
    EXPECT_EQ(full.path, "content/facebook/collection/room_5/k.png");
    // A negative price becomes 0 instead of wrapping to a large unsigned number.
    EXPECT_EQ(parse("price=\"-40\"").price, 0u);
}

// isShowToday compares the list with today, while isSaturday only asks whether 6 is in it: the
// list 6 on day 2 is not shown yet still counts as Saturday. An x matches no day, not even 0.
TEST(WrpCollectionItem, WeekdayRule) {
    struct Case {
        const char* days;
        int today;
        bool show, saturday;
    } cases[] = {
        {"1,,3", 1, true, false}, {"1,,3", 3, true, false}, {"1,,3", 0, true, false}, // empty entry is Sunday
        {"1,,3", 2, false, false}, {"6", 6, true, true},    {"6", 2, false, true},
        {" 2 , 4", 4, true, false}, {"x", 0, false, false},
    };
    for (const auto& c : cases) {
        const auto item = parse(std::string("showInDays=\"") + c.days + "\"", c.today);
        EXPECT_EQ(item.isShowToday, c.show) << c.days << " on " << c.today;
        EXPECT_EQ(item.isSaturday, c.saturday) << c.days << " on " << c.today;
    }
}

// An ampersand parts the conditions and a comma the kind from its value. Only the second field
// counts, cut to a whole number: 12.7,9 gives 12. Text gives 0, and a number too large for int
// stops at its maximum.
TEST(WrpCollectionItem, ConditionForm) {
    const auto item = parse("condition=\"EarnCoins,500&amp;BingosInOneRound,2\"");
    ASSERT_EQ(item.conditionArray.size(), 2u);
    struct Case {
        const char* text;
        const char* kind;
        int value;
    } cases[] = {
        {"BingosB,5", "BingosB", 5}, {"BingosB", "BingosB", 0},     {"EarnXP,12.7,9", "EarnXP", 12},
        {"EarnXP,-3", "EarnXP", -3}, {"EarnXP,abc", "EarnXP", 0},   {"", "", 0},
        {"X,99999999999", "X", 2147483647},
    };
    for (const auto& c : cases) {
        const auto part = WrpCollectionItem::conditionPart(c.text);
        EXPECT_EQ(part.kind, c.kind) << c.text;
        EXPECT_EQ(part.value, c.value) << c.text;
    }
    // Present but empty: one empty condition.
    EXPECT_EQ(parse("condition=\"\"").conditionArray.size(), 1u);
}

// The number passed replaces the item's own room in the path, 5 by 7, but an item of room 0 keeps
// the specials folder.
TEST(WrpCollectionItem, VerifyPathTakesThePlayedRoomsCollectionsId) {
    auto item = parse("roomId=\"5\" file=\"k.png\"");
    item.verifyPath(7);
    EXPECT_EQ(item.path, "content/facebook/collection/room_7/k.png");
    auto special = parse("file=\"s.png\"");
    special.verifyPath(7);
    EXPECT_EQ(special.path, "content/facebook/collection/specials/s.png");
}

TEST(WrpCollectionItem, WeekdayOfUnixSeconds) {
    EXPECT_EQ(WrpCollectionItem::weekdayOf(0), 4);              // 1970-01-01, a Thursday
    // This is 20818 days after the first date, exactly 2974 weeks, so again a Thursday; two days
    // on is 6, Saturday.
    EXPECT_EQ(WrpCollectionItem::weekdayOf(1798675200.0), 4);   // 2026-12-31
    EXPECT_EQ(WrpCollectionItem::weekdayOf(1798675200.0 + 2 * 86400), 6);
}

} // namespace
} // namespace eco
