/*
 * Checks the text helpers behind gift and help requests with tables of inputs and expected
 * results: message prefixes, request data strings, version comparison, percent encoding and store
 * names. The helpers are called directly with no fixture, so the cases share no state and their
 * order does not matter. On a failure the input is printed, which tells which row broke.
 */
#include <gtest/gtest.h>

#include "social/SocialText.h"

namespace social {
namespace {

TEST(SocialText, TheTextPrefixKeepsTenCharactersWithBlanksAndCommasReplaced) {
    // The cut counts characters after decoding: the accented row keeps ten characters in eleven
    // bytes, because its é takes two. Shorter texts come back whole, without padding.
    const struct {
        const char* message;
        const char* prefix;
    } cases[] = {
        {"Hi, have a gift from me", "Hi-_have_a"},
        {"short", "short"},
        {"", ""},
        {"caf\xc3\xa9 au lait, please", "caf\xc3\xa9_au_la"}, // characters, not bytes
    };
    for (const auto& c : cases) EXPECT_EQ(textPrefix(c.message), c.prefix) << c.message;
}

TEST(SocialText, DataStringsAreReadInBothForms) {
    // With "|" the type is the second field, after a tag, and the version is the fifth; with "!"
    // the type comes first and there is no version. A lone word is taken as the type, and further
    // "!" fields are ignored.
    const struct {
        std::string data;
        std::string type, kind;
        std::optional<std::string> version;
    } cases[] = {
        {giftData("0123456789abcdef", "tickets", "Hi-_have_a", "3.4"), "gift", "tickets", "3.4"},
        {helpData("0123456789abcdef", "collection_gem1", "Please_he"), "help", "collection_gem1", std::nullopt},
        {"gift!power_ups", "gift", "power_ups", std::nullopt},
        {"help!coins!extra", "help", "coins", std::nullopt},
        {"gift", "gift", "", std::nullopt},
        {"tag|gift", "gift", "", std::nullopt},
        {"", "", "", std::nullopt},
    };
    for (const auto& c : cases) {
        const RequestData r = parseRequestData(c.data);
        EXPECT_EQ(r.type, c.type) << c.data;
        EXPECT_EQ(r.kind, c.kind) << c.data;
        EXPECT_EQ(r.version, c.version) << c.data;
    }
    EXPECT_EQ(giftData("t", "coins", "p", "3.4"), "t|gift|coins|p|3.4");
    EXPECT_EQ(helpData("t", "power_ups", "p"), "t|help|power_ups|p");
}

TEST(SocialText, AMessageVersionIsNewerOnlyWhenItsFirstDifferingPartIsLarger) {
    // Parts compare as numbers, so 3.10 beats 3.4 because 10 > 4. The first difference decides:
    // 2.x loses on 2 < 3. A part that is no number settles nothing, so x.9 goes on to 9 > 4. Extra
    // parts, as in 3.4.1, do not count.
    const struct {
        std::optional<std::string> message;
        bool newer;
    } cases[] = {
        {"3.10", true}, {"4", true},   {"3", false},     {"3.4.1", false}, {std::nullopt, false},
        {"3.4", false}, {"3.3", false}, {"x.9", true},   {"2.x", false},   {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(isNewerVersion(c.message, "3.4"), c.newer) << c.message.value_or("(none)");
}

TEST(SocialText, PercentEncodingLeavesOnlyUnreservedCharacters) {
    EXPECT_EQ(percentEncode("Tom & Jerry=1/2?"), "Tom%20%26%20Jerry%3D1%2F2%3F");
    EXPECT_EQ(percentEncode("a-b_c.d~e"), "a-b_c.d~e");
    // Escaping works byte by byte, so one two-byte character gives two escapes, with upper-case
    // hex digits.
    EXPECT_EQ(percentEncode("\xc2\xa0"), "%C2%A0");
}

TEST(SocialText, StoreNamesFromIdsStayInsideTheStoreFolderAndApart) {
    // The underscore starts an escape, so it must be escaped itself: a_b becomes a_5Fb while a/b
    // becomes a_2Fb, and two ids cannot meet in one name. Dots and slashes never survive.
    const struct {
        const char* id;
        const char* name;
    } cases[] = {
        {"1234567", "friends1234567"},
        {"../../etc/passwd", "friends_2E_2E_2F_2E_2E_2Fetc_2Fpasswd"},
        {"a_b", "friendsa_5Fb"},
        {"a/b", "friendsa_2Fb"},
        {"", "friends"},
    };
    for (const auto& c : cases) EXPECT_EQ(safeStoreName("friends", c.id), c.name) << c.id;
}

} // namespace
} // namespace social
