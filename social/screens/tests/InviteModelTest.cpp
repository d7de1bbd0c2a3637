// The invite dialog's choice: pre-selection, the random walks (never more
// than 50, an invited friend never selected), checking with the limit, the
// search and the send.
#include <gtest/gtest.h>

#include <random>

#include "social/screens/InviteModel.h"

namespace {

// Numbering from 1000 keeps the names equally long, so sorting by name leaves friend i at index i,
// which the tests that check by index depend on. With plain numbers "Friend 10" would sort before
// "Friend 2".
nlohmann::json reply(int n) {
    nlohmann::json data = nlohmann::json::array();
    for (int i = 0; i < n; ++i)
        data.push_back({{"id", "f" + std::to_string(i)}, {"name", "Friend " + std::to_string(1000 + i)},
                        {"picture", {{"data", {{"url", "http://pics/" + std::to_string(i)}}}}}});
    return {{"data", data}};
}

// The lambda owns the engine through a shared pointer, so it outlives this function and copies of
// the lambda go on drawing from one sequence. A fixed seed makes a failing walk repeatable.
social::InviteModel seeded(unsigned seed) {
    auto engine = std::make_shared<std::mt19937>(seed);
    return social::InviteModel([engine] { return std::uniform_real_distribution<double>(0, 1)(*engine); });
}

TEST(InviteModel, FewFriendsAreAllPreselectedAndTheToggleClearsAndRefills) {
    auto m = seeded(1);
    m.setFriends(reply(49), [](const std::string& id) { return id == "f3"; });
    EXPECT_EQ(m.selectedCount(), 48u) << "all but the invited one";
    EXPECT_FALSE(m.manyFriends());
    // The argument is the toggle's state before the press, not the wanted one: true clears the
    // selection and false fills it again.
    m.toggleAll(true);
    EXPECT_EQ(m.selectedCount(), 0u);
    m.toggleAll(false);
    EXPECT_EQ(m.selectedCount(), 48u);
    EXPECT_EQ(m.friends().front().name, "Friend 1000") << "sorted by name";
    // By 16-bit units: a character above U+FFFF before U+FF21.
    const nlohmann::json names = nlohmann::json::array({{{"id", "a"}, {"name", "\uFF21"}}, {{"id", "b"}, {"name", "\U0001F600"}}});
    // U+1F600 starts with the unit D83D, which is below FF21, so "b" comes first. Comparing UTF-8
    // bytes would give the opposite order, since F0 is above EF.
    m.setFriends({{"data", names}}, {});
    ASSERT_EQ(m.friends().size(), 2u);
    EXPECT_EQ(m.friends().front().uid, "b");
}

TEST(InviteModel, RandomWalksNeverPassFiftyNorPickAnInvitedFriend) {
    for (unsigned seed = 0; seed < 40; ++seed) {
        auto m = seeded(seed);
        // Sizes run from 50, the smallest that counts as many friends here, up to 323.
        const int n = 50 + static_cast<int>(seed) * 7;
        // Every id ending in 7 is already invited. With 50 friends that is five of them, so only
        // 45 can be selected.
        m.setFriends(reply(n), [](const std::string& id) { return id.back() == '7'; });
        EXPECT_TRUE(m.manyFriends());
        EXPECT_LE(m.selectedCount(), 50u) << seed;
        EXPECT_GT(m.selectedCount(), 0u) << seed;
        for (const auto& f : m.friends()) EXPECT_FALSE(f.invited && f.selected) << f.uid;
        m.toggle50(true);
        m.toggle50(false);
        EXPECT_LE(m.selectedCount(), 50u);
        // With many friends, selecting all must respect the limit too.
        m.toggleAll(false);
        EXPECT_LE(m.selectedCount(), 50u);
    }
}

TEST(InviteModel, TheFiftyFirstCheckIsRefusedAndSendingMarksTheChosenInvited) {
    auto m = seeded(7);
    m.setFriends(reply(120), {});
    // Clears the random pre-selection first; otherwise the fifty checks below would run into the
    // limit early.
    m.toggle50(true);
    for (std::size_t i = 0; i < 50; ++i) ASSERT_TRUE(m.check(i, true));
    EXPECT_FALSE(m.check(60, true)) << "the limit notice";
    EXPECT_EQ(m.selectedCount(), 50u);
    EXPECT_TRUE(m.check(0, false));
    const std::string to = m.send();
    // Friend 0 was unchecked again, so 49 ids go out, joined by 48 commas. The other 71 friends
    // stay uninvited, which is why noneLeft is false below.
    EXPECT_EQ(std::count(to.begin(), to.end(), ','), 48);
    EXPECT_TRUE(m.friends()[1].invited);
    EXPECT_FALSE(m.friends()[0].invited);
    EXPECT_FALSE(m.noneLeft());
}

TEST(InviteModel, SearchIsLiteralAndCaseBlindAndAnEmptyReplyLeavesNobody) {
    auto m = seeded(3);
    nlohmann::json data = nlohmann::json::array({{{"id", "a"}, {"name", "Ana.Maria"}}, {{"id", "b"}, {"name", "anaXmaria"}},
                                                 {{"id", "c"}, {"name", "Bo [x]"}}, nlohmann::json::object()});
    m.setFriends({{"data", data}}, {});
    // The fourth element has neither id nor name and is left out.
    ASSERT_EQ(m.friends().size(), 3u);
    // Read as a pattern, "ANA." would match "anaXmaria" as well and give two results; "[x]" would
    // do the same as a character class.
    EXPECT_EQ(m.search("ANA.").size(), 1u) << "the dot is a dot";
    EXPECT_EQ(m.search("[x]").size(), 1u);
    EXPECT_EQ(m.search("").size(), 3u);
    EXPECT_TRUE(m.search("zz").empty());
    auto empty = seeded(4);
    // A reply without a data array counts as having no friends.
    empty.setFriends(nlohmann::json::object(), {});
    EXPECT_TRUE(empty.friends().empty());
    EXPECT_TRUE(empty.noneLeft());
}

} // namespace
