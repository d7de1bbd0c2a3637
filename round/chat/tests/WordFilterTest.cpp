// The chat's word filters: the text walk (white space collapsed, spelled-out
// letters joined, the input untouched when nothing matches), the entry
// forms, the look-alike characters, the document and the built-in list.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "framework/config/Config.h"
#include "round/chat/BadWords.h"
#include "round/chat/BadWordsMobile.h"
#include "round/chat/WordFilter.h"

using namespace bingo::round;

namespace {

// The last argument chooses between replacing a word (false) and dropping it (true).
std::string filtered(std::vector<std::string> entries, const std::string& text) {
    return WordFilter(std::move(entries)).filter(text, "****", false);
}

TEST(WordFilter, TextsComeBackAsTheRulesSay) {
    struct Case {
        std::vector<std::string> entries;
        std::string in, out;
    };
    // Single letters in a row join into one word before the lookup, so "a b c" is judged as "abc".
    // When something matches, the double space after it comes out as one. Look-alikes count as
    // their letters: in "$a55" the $ and both 5s are read as s. The entry "*" matches each word,
    // hence three replacements. The last literal is split in two because a hex escape would
    // otherwise go on into "abc", whose letters are hex digits.
    const Case cases[] = {
        // Nothing offensive: the very input, double spaces and single letters kept.
        {{"abc"}, "hi  there a b", "hi  there a b"},
        {{"abc"}, "hello a b c  xy", "hello **** xy"},
        // The last letter joins the others into "abcx", which is no entry.
        {{"abc"}, "hello a b c  x", "hello a b c  x"},
        {{"abc"}, "x ab c", "x ab c"},
        // Only the leading single letters join: "ab" then "cd", "e".
        {{"ab"}, "a b cd e", "**** cd e"},
        {{"abc"}, "ABC", "****"},
        {{"abc"}, "say A.B.C now", "say **** now"},
        {{"abc"}, "a\tb  abc", "a\tb ****"},
        {{"sass"}, "$a55", "****"},
        {{"sass"}, "zazz", "****"},
        {{"hello"}, "#e!!0", "****"},
        {{"abc"}, " abc", " ****"},
        {{}, "abc", "abc"},
        {{"*"}, "anything at all", "**** **** ****"},
        {{"cafe"}, "caf\xC3\xA9", "caf\xC3\xA9"},
        {{"cafe"}, "caf\xE2\x82\xAC", "****"},
        {{"abc"}, "\xC3\xA9" "abc", "****"},
    };
    for (const auto& c : cases) EXPECT_EQ(filtered(c.entries, c.in), c.out) << "input: " << c.in;
}

TEST(WordFilter, EntryFormsMatchWhereTheirAsterisksSay) {
    struct Case {
        std::string entry, word;
        bool offensive;
    };
    // A leading asterisk lets anything stand before the entry, a trailing one anything after it,
    // and both together find it anywhere in the word. Without asterisks the whole word must be
    // equal, whatever the case of the entry. "**" has nothing left to find, so even an empty word
    // matches.
    const Case cases[] = {
        {"*abc", "xabc", true},   {"*abc", "abcabc", true},  {"*abc", "abcx", false},
        {"abc*", "abcx", true},   {"abc*", "abcabc", true},  {"abc*", "xabc", false},
        {"*abc*", "xabc", true},  {"*abc*", "abcabc", true}, {"*abc*", "abcx", true},
        {"abc", "abcx", false},   {"ABC", "abc", true},      {"**", "", true},
        {"*abc*", "xab", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WordFilter({c.entry}).isOffensive(c.word), c.offensive) << c.entry << " / " << c.word;
}

TEST(WordFilter, DroppingInsteadOfReplacing) {
    WordFilter f({"abc"});
    // The dropped word takes one of its spaces along, so a single space is left between x and y.
    EXPECT_EQ(f.filter("x abc y", "****", true), "x y");
    EXPECT_EQ(f.filter("x abc y", "#", false), "x # y");
}

TEST(BadWords, WithoutTheListEveryTextPassesUnchanged) {
    // The list is static and shared by all tests in the program, so it is emptied first in case
    // another test has filled it.
    BadWords::reset();
    EXPECT_FALSE(BadWords::loaded());
    // No document under "badWords" (the phone builds never load it).
    BadWords::init();
    EXPECT_FALSE(BadWords::loaded());
    for (const char* text : {"fuck", "a b c", "  shit  "}) EXPECT_EQ(BadWords::Filter(text), text);
}

TEST(BadWords, TheDocumentIsReadWithItsConditionalBlocks) {
    const char* xml = R"(<badwords>
        <badword> abc </badword><badword></badword><badword>*def</badword>
        <if cond="userId % 2 == 0"><badword>even</badword><else/><badword>odd</badword></if>
    </badwords>)";
    auto doc = rt::XmlDocument::parseOrThrow(xml, "badWords");
    fw::Config::instance().init({{"userId", 4}});
    // The entries come in the reverse of the document's order. White space around them is trimmed
    // and the empty one is skipped. With userId 4 the condition holds and gives "even"; with 3 the
    // part after else gives "odd".
    EXPECT_EQ(BadWords::readEntries(doc), (std::vector<std::string>{"even", "*def", "abc"}));
    fw::Config::instance().init({{"userId", 3}});
    EXPECT_EQ(BadWords::readEntries(doc), (std::vector<std::string>{"odd", "*def", "abc"}));
    // The loaded document keeps its blocks for the next reader.
    EXPECT_EQ(doc->root().children("if").size(), 1u);

    BadWords::setEntries(BadWords::readEntries(doc));
    EXPECT_EQ(BadWords::Filter("hello a b c  xy"), "hello **** xy");
    // "*def" matches the end of "undef", and the whole word is replaced, not just the part that
    // matched.
    EXPECT_EQ(BadWords::Filter("you undef"), "you ****");
    BadWords::reset();
}

TEST(BadWords, TheShippedDocumentReads) {
    auto parsed = rt::XmlDocument::parseFile(BINGO_DATA_DIR "/content/badWords.xml");
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    // Reading evaluates the conditional blocks against this shared configuration, so userId is set
    // here and not left to whichever test ran before.
    fw::Config::instance().init({{"userId", 1}});
    auto entries = BadWords::readEntries(parsed.document);
    EXPECT_GT(entries.size(), 20u);
    auto has = [&](const char* e) { return std::find(entries.begin(), entries.end(), e) != entries.end(); };
    EXPECT_TRUE(has("bollock*"));
    EXPECT_FALSE(has("bloody"));
    // front() needs a non-empty string, which holds because empty entries are skipped on reading.
    EXPECT_TRUE(std::any_of(entries.begin(), entries.end(), [](const std::string& e) { return e.front() == '*'; }));
}

TEST(BadWordsMobile, TheBuiltInListHasItsShape) {
    const auto& list = BadWordsMobile::entries();
    ASSERT_EQ(list.size(), 148u);
    int wild = 0, leading = 0, trailing = 0, both = 0, repeats = 0;
    std::set<std::string> seen;
    for (const auto& e : list) {
        EXPECT_GE(e.size(), 3u) << e;
        EXPECT_LE(e.size(), 10u) << e;
        EXPECT_TRUE(std::all_of(e.begin(), e.end(), [](char c) { return (c >= 'a' && c <= 'z') || c == '*'; })) << e;
        bool l = e.front() == '*', t = e.back() == '*';
        // An entry with both asterisks counts once here but in leading and in trailing as well, so
        // the totals must agree: 5 + 21 - 2 = 24.
        wild += l || t;
        leading += l;
        trailing += t;
        both += l && t;
        // insert() reports false for a word already in the set, so this counts the second and
        // later copies: 148 entries hold 142 different ones.
        repeats += !seen.insert(e).second;
    }
    EXPECT_EQ(wild, 24);
    EXPECT_EQ(leading, 5);
    EXPECT_EQ(trailing, 21);
    EXPECT_EQ(both, 2);
    EXPECT_EQ(repeats, 6);
}

TEST(BadWordsMobile, NamesAreJudgedAsTheSignInTypesThem) {
    struct Case {
        const char* name;
        bool refused;
    };
    // Spacing, full stops, capitals and look-alikes don't hide a word, but a listed word inside a
    // longer one does not count by itself: "a s s" is refused while "Glass" passes.
    const Case cases[] = {
        {"Lucy", false}, {"s h i t", true}, {"SHITTY", true}, {"a s s", true}, {"Glass", false},
        {"Bubbles99", false}, {"f.u.c.k", true}, {"$h1t", true}, {"", false}, {"Scunthorpe", false},
    };
    for (const auto& c : cases) EXPECT_EQ(BadWordsMobile::checkBadWord(c.name), c.refused) << c.name;
    EXPECT_EQ(BadWordsMobile::Filter("you s h i t"), "you ****");
    EXPECT_EQ(BadWordsMobile::Filter("Hello  there"), "Hello  there");
}

} // namespace
