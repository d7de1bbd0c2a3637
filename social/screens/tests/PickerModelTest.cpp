// The friend picker's rules: today's lists disable a friend, select-all
// ticks at most 50, a collection gift leaves the player one copy, and
// nothing is sent without a kind, a friend and a copy to give.
#include <gtest/gtest.h>

#include "social/screens/FriendPicker.h"

namespace {

std::vector<social::PickerRow> rows(int n, std::initializer_list<int> sentToday = {}) {
    std::vector<social::PickerRow> out;
    for (int i = 0; i < n; ++i) out.push_back({"u" + std::to_string(i), true, false, false});
    for (int i : sentToday) out[i].sentToday = true;
    return out;
}

TEST(PickerModel, AFriendSentAGiftTodayCannotBeChosen) {
    social::PickerModel m("tickets", false, 0);
    m.setRows(rows(3, {1}));
    EXPECT_FALSE(m.rows()[1].enabled);
    m.tick(1, true);
    EXPECT_EQ(m.tickedCount(), 0);
    EXPECT_FALSE(m.canSend()) << "nothing ticked";
    m.tick(0, true);
    m.tick(2, true);
    EXPECT_TRUE(m.canSend());
    EXPECT_EQ(m.chosen(), (std::vector<std::string>{"u2", "u0"})) << "last row first";
    m.setKind("");
    EXPECT_FALSE(m.canSend()) << "no kind chosen, though friends stay ticked";
    EXPECT_EQ(m.tickedCount(), 2);
}

TEST(PickerModel, SelectAllTicksAtMostFiftyEnabledFriendsAndClearsThemAll) {
    social::PickerModel m("coins", false, 0);
    m.setRows(rows(120, {0, 5}));
    m.selectAll(true);
    EXPECT_EQ(m.tickedCount(), 50);
    EXPECT_FALSE(m.rows()[0].ticked);
    EXPECT_TRUE(m.rows()[51].ticked) << "the two disabled rows do not count";
    EXPECT_FALSE(m.rows()[52].ticked);
    m.tick(100, true);
    m.selectAll(false);
    EXPECT_EQ(m.tickedCount(), 0);
}

TEST(PickerModel, ACollectionGiftKeepsOneCopyForThePlayer) {
    social::PickerModel m("collection_shell", false, 4);
    m.setRows(rows(6));
    ASSERT_TRUE(m.collectionGift());
    for (int i : {0, 1, 2}) m.tick(i, true);
    EXPECT_EQ(m.tickedCount(), 3);
    for (int i : {3, 4, 5}) EXPECT_FALSE(m.rows()[i].enabled) << i;
    EXPECT_TRUE(m.rows()[0].enabled) << "a choice can always be undone";
    m.tick(1, false);
    for (int i : {1, 3, 4, 5}) EXPECT_TRUE(m.rows()[i].enabled) << i;

    // One copy or none: nobody can be chosen, so nothing can go.
    for (int copies : {0, 1}) {
        social::PickerModel few("collection_shell", false, copies);
        few.setRows(rows(2));
        few.tick(0, true);
        EXPECT_EQ(few.tickedCount(), 0) << copies;
        EXPECT_FALSE(few.canSend()) << copies;
    }
    // A help request for an item has no copies limit.
    social::PickerModel ask("collection_shell", true, 1);
    ask.setRows(rows(3));
    ask.selectAll(true);
    EXPECT_EQ(ask.tickedCount(), 3);
    EXPECT_TRUE(ask.canSend());
}

} // namespace
