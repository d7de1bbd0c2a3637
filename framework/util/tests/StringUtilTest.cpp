/*
 * Pins the text helpers with tables of input and expected output, plus shape checks for the random
 * identifiers. Much of it concerns UTF-8: positions count bytes, yet edits must keep whole
 * characters, and name ordering follows UTF-16 units instead of bytes. Other cases fix what
 * happens with empty text, positions past the end and search texts that would mean something as a
 * pattern. The tests are independent of each other.
 */
#include <gtest/gtest.h>

#include <regex>

#include "framework/util/StringUtil.h"
#include "runtime/core/Random.h"

using fw::StringUtil;

TEST(FwStringUtil, ReplaceIsPlainTextWithoutOverlaps) {
    // In "aaa" the scan takes the first two letters and goes on after them, so the last "a" stays
    // and the result is "ba".
    struct Case { const char* source; const char* remove; const char* with; const char* expected; };
    const Case cases[] = {
        {"aaa", "aa", "b", "ba"},
        {"abc", "", "-", "a-b-c"},
        {"no match", "zz", "y", "no match"},
        {"You found $X gift boxes!", "$X", "3", "You found 3 gift boxes!"},
        {"a.b", ".", "::", "a::b"},           // a dot is not a pattern
        {"com::tavi::Game", "::", ".", "com.tavi.Game"},
        {"", "x", "y", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(StringUtil::replace(c.source, c.remove, c.with), c.expected) << c.source;
    EXPECT_EQ(StringUtil::remove("[ITEM] x [ITEM]", "[ITEM]"), " x ");
}

TEST(FwStringUtil, CompareUtf16OrdersByCodeUnits) {
    // U+1F600 starts with the unit D83D, below FF21, but its first UTF-8 byte F0 is above EF.
    // Comparing bytes would therefore turn the order round.
    const struct {
        const char *a, *b;
        int order;
    } cases[] = {
        {"Zoe", "adam", -1},                       // capitals first
        {"Bo", "Bo", 0},
        {"Bo", "Bob", -1},
        {"\U0001F600", "\uFF21", -1},              // a surrogate pair before U+FF21, unlike bytes
        {"\uFF21", "\U0001F600", 1},
        {"a\U00010000", "a\uE000", -1},
        {"\u00E9", "\u4E2D", -1},                   // two bytes against three: still by value
    };
    for (const auto& c : cases) EXPECT_EQ(fw::StringUtil::compareUtf16(c.a, c.b), c.order) << c.a << " / " << c.b;
}

TEST(FwStringUtil, TrimKeepsInnerWhitespace) {
    EXPECT_EQ(StringUtil::trim(" \t ab c \r\n"), "ab c");
    EXPECT_EQ(StringUtil::trimLeft("  a "), "a ");
    EXPECT_EQ(StringUtil::trimRight("  a "), "  a");
    EXPECT_EQ(StringUtil::trim(" \t\n"), "");
    // The given characters replace the default whitespace set.
    EXPECT_EQ(StringUtil::trim("xxaxx", "x"), "a");
}

TEST(FwStringUtil, TitleCase) {
    // Small words stay lower case except at the start and after a colon. Words with an inner
    // capital or dot, such as "iPhone" and "u.s.", are left as they are, and the parts of a
    // hyphenated word are treated one by one.
    struct Case { const char* source; const char* expected; };
    const Case cases[] = {
        {"the lord of the rings", "The Lord of the Rings"},
        {"a tale of two cities", "A Tale of Two Cities"},
        {"what it is for", "What It is for"},
        {"use the iPhone now", "Use the iPhone Now"},
        {"the u.s. army", "The u.s. Army"},
        {"state-of-the-art design", "State-of-the-Art Design"},
        {"bingo: the game of chance", "Bingo: The Game of Chance"},
    };
    for (const auto& c : cases) EXPECT_EQ(StringUtil::toTitleCase(c.source), c.expected) << c.source;
    // With the flag off, small words are capitalised like the others.
    EXPECT_EQ(StringUtil::toTitleCase("the end of it", false), "The End Of It");
}

TEST(FwStringUtil, RandomIdentifiersHaveTheirShape) {
    rt::Random::instance().seed(7);
    // The fixed 4 is the version of a random UUID, and the digit from 89AB carries its variant
    // bits.
    const std::regex uuidShape("[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}");
    for (int i = 0; i < 50; ++i) {
        EXPECT_TRUE(std::regex_match(StringUtil::uuid(), uuidShape));
        // The radix is the highest character index, not the number of characters: 15 allows 0 to
        // F, and the default 61 allows all 62 digits and letters.
        const std::string id = StringUtil::createRandomIdentifier(4, 15);
        EXPECT_TRUE(std::regex_match(id, std::regex("[0-9A-F]{4}"))) << id;
    }
    // A radix beyond the character set must still yield digits and letters, not read past the set.
    EXPECT_TRUE(std::regex_match(StringUtil::createRandomIdentifier(200, 500), std::regex("[0-9A-Za-z]{200}")));
}

TEST(FwStringUtil, Predicates) {
    EXPECT_TRUE(StringUtil::isNumber("12.5"));
    EXPECT_TRUE(StringUtil::isNumber("-3e2"));
    EXPECT_FALSE(StringUtil::isNumber(""));
    // The whole text must be the number. The strtod family would skip the leading space, stop
    // quietly before a trailing one and accept "NaN", so these cases guard against relying on it
    // alone.
    EXPECT_FALSE(StringUtil::isNumber(" 12"));
    EXPECT_FALSE(StringUtil::isNumber("12 "));
    EXPECT_FALSE(StringUtil::isNumber("12a"));
    EXPECT_FALSE(StringUtil::isNumber("NaN"));
    EXPECT_TRUE(StringUtil::isPunctuation("!? ."));
    EXPECT_FALSE(StringUtil::isPunctuation("!? .", false));
    EXPECT_FALSE(StringUtil::isPunctuation("a!"));
    // Spaces and digits have no case and do not spoil the result.
    EXPECT_TRUE(StringUtil::isUpperCase("ABC 1"));
    EXPECT_FALSE(StringUtil::isLowerCase("abC"));
    EXPECT_EQ(StringUtil::indexOfUpperCase("abcDe"), 3);
    EXPECT_EQ(StringUtil::indexOfUpperCase("abc1"), -1);
    // The search starts at the "D", so the "c" before it is not seen.
    EXPECT_EQ(StringUtil::indexOfLowerCase("ABcD", 3), -1);
}

TEST(FwStringUtil, SlicesAndCounts) {
    // The count kept from the end comes first in the arguments: 3 gives "fgh", and 2 gives the
    // leading "ab".
    EXPECT_EQ(StringUtil::truncate("abcdefgh", 3, 2, "..."), "ab...fgh");
    EXPECT_EQ(StringUtil::getNumbersFromString("a1b2-3"), "123");
    EXPECT_EQ(StringUtil::getLettersFromString("a1 b2-c!"), "abc");
    // Matches are counted, not characters: "1", "22" and "333" make three.
    EXPECT_EQ(StringUtil::contains("a1b22c333", "[0-9]+"), 3u);
    EXPECT_EQ(StringUtil::contains("abc", "("), 0u); // invalid expression
    EXPECT_EQ(StringUtil::removeExtraSpaces("  a   b  "), "a b");
    EXPECT_EQ(StringUtil::removeWhitespace(" a\tb\nc\r "), "abc");
    EXPECT_EQ(StringUtil::removeAt("abc", 1), "ac");
    EXPECT_EQ(StringUtil::replaceAt("abc", 1, "XY"), "aXYc");
    EXPECT_EQ(StringUtil::addAt("abc", 1, "-"), "a-bc");
    // A position past the end leaves the text as it was.
    EXPECT_EQ(StringUtil::removeAt("abc", 9), "abc");
    EXPECT_EQ(StringUtil::getWordCount("  one  two three "), 3u);
    EXPECT_EQ(StringUtil::getWordCount(""), 1u);
    // The first occurrence of each letter is kept, in its original order.
    EXPECT_EQ(StringUtil::getUniqueCharacters("banana"), "ban");
}

// Positions count bytes, so one can land on or inside an accented letter
// ("é" is the two bytes C3 A9): the edit takes the whole letter, never a byte.
TEST(FwStringUtil, EditsNeverSplitACharacter) {
    // The results are computed while the table is built. In "café!" the é fills bytes 3 and 4, so
    // both positions remove it whole. In "éabcé" one byte from either end falls inside an é, which
    // is then dropped, leaving just the separator; two bytes keep it.
    struct Case { const char* name; std::string got; const char* expected; };
    const Case cases[] = {
        {"removeAt lead byte", StringUtil::removeAt("café!", 3), "caf!"},
        {"removeAt inside", StringUtil::removeAt("café!", 4), "caf!"},
        {"removeAt three bytes", StringUtil::removeAt("a€b", 1), "ab"},
        {"replaceAt inside", StringUtil::replaceAt("été", 1, "e"), "eté"},
        {"addAt inside", StringUtil::addAt("ét", 1, "-"), "-ét"},
        {"replace empty search", StringUtil::replace("éa€", "", "-"), "é-a-€"},
        {"truncate inside both ends", StringUtil::truncate("éabcé", 1, 1, "~"), "~"},
        {"truncate on boundaries", StringUtil::truncate("éabcé", 2, 2, "~"), "é~é"},
        {"unique letters", StringUtil::getUniqueCharacters("éèé"), "éè"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.expected) << c.name;
}

TEST(FwStringUtil, MarkupHelpers) {
    // The ampersand has to be encoded before the other characters, or in the same pass, or the
    // entities just written would be encoded again.
    EXPECT_EQ(StringUtil::htmlEncode("<a href=\"x\">&'</a>"), "&lt;a href=&quot;x&quot;&gt;&amp;&apos;&lt;/a&gt;");
    EXPECT_EQ(StringUtil::htmlDecode("Tom &amp; Jerry &#65;"), "Tom & Jerry A");
    // Tags must go before entities are decoded; otherwise the decoded "<" would start what looks
    // like a tag and "y" would be lost with it.
    EXPECT_EQ(StringUtil::htmlDecode("<b>x &lt; y</b>"), "x < y");
    EXPECT_EQ(StringUtil::autoLink("see http://a.b/c now", "_self", "lnk"),
              "see <a href=\"http://a.b/c\" target=\"_self\" class=\"lnk\">http://a.b/c</a> now");
    // The closing bracket stays outside the link, and without a class name no class attribute is
    // written.
    EXPECT_EQ(StringUtil::autoLink("(www.x.org)"), "(<a href=\"www.x.org\" target=\"_blank\">www.x.org</a>)");
    EXPECT_EQ(StringUtil::autoLink("no link here"), "no link here");
}

TEST(FwStringUtil, UrlEncodeKeepsOnlyUnreservedCharacters) {
    struct Case {
        // These are std::string because one input holds a zero byte, which needs an explicit
        // length of 2; a C string would end there.
        std::string in, out;
    } cases[] = {
        {"abc-_.~XYZ09", "abc-_.~XYZ09"},
        {"a b&c=d", "a%20b%26c%3Dd"},
        {"/?#%+", "%2F%3F%23%25%2B"},
        {"\xC3\xA9", "%C3%A9"}, // every byte of a letter with an accent
        {std::string("\0\xFF", 2), "%00%FF"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(fw::StringUtil::urlEncode(c.in), c.out) << c.in;
}

TEST(FwStringUtil, SplitKeepsEmptyPieces) {
    using V = std::vector<std::string>;
    // The number of pieces is the number of separators plus one, so an empty text still gives one
    // piece.
    EXPECT_EQ(StringUtil::split("", ','), V{""});
    EXPECT_EQ(StringUtil::split("a", ','), V{"a"});
    EXPECT_EQ(StringUtil::split("a,,b", ','), (V{"a", "", "b"}));
    // Separators at the start and end each leave an empty piece outside them.
    EXPECT_EQ(StringUtil::split(",a,", ','), (V{"", "a", ""}));
}
