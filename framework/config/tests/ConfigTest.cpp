/*
 * Checks how Config evaluates modulo conditions and expands conditional blocks, always through the
 * one shared Config::instance(). The fixture gives each test userId 12 and empties the context
 * afterwards; a test that needs other values calls init again. Expansion tests parse a text, run
 * process on the document in place and compare the result as compact text or by counting children.
 * The tests at the end use input tens of thousands of levels deep to show that depth does not
 * exhaust the stack.
 */
#include <gtest/gtest.h>

#include <pthread.h>

#include <functional>

#include "framework/config/Config.h"

using fw::Config;
using nlohmann::json;

namespace {

// The context lives in a process-wide object, so a test that left its own values behind would
// change the outcome of whichever test runs next.
class FwConfigTest : public ::testing::Test {
protected:
    // The expected results rest on the remainders of 12: 2 modulo 5, and 0 modulo 2, 3 and 4.
    void SetUp() override { Config::instance().init(json{{"userId", 12}}); }
    void TearDown() override { Config::instance().init(json::object()); }

    // The document's root after expansion, as compact text.
    static std::string expand(const std::string& xml) {
        // A typing mistake in a test's markup throws here instead of showing up as a puzzling text
        // difference.
        auto doc = rt::XmlDocument::parseOrThrow(xml, "test.xml");
        Config::instance().process(doc, "test");
        return doc->root().toString(false);
    }
    // Returns "" when nothing was thrown, which no expected message equals, so a missing error
    // fails the comparison. Exceptions of other types pass through to the test.
    static std::string errorOf(const std::string& xml) {
        try {
            expand(xml);
        } catch (const fw::ConfigError& e) {
            return e.what();
        }
        return "";
    }
};

} // namespace

// One "=" means the same as "==", and blanks and tabs are optional. A zero modulus or an unknown
// name makes the condition false, even when compared with 0; neither throws. The big modulus is
// 4294967296 + 5, so it acts as 5 and 12 leaves 2.
TEST_F(FwConfigTest, Conditions) {
    struct Case { const char* cond; bool holds; };
    const Case cases[] = {
        {"userId % 5 == 2", true},   {"userId % 5 == 0", false}, {"userId%5=2", true},
        {" \tuserId  %  5  =  2 ", true}, {"userId % 0 == 0", false}, {"missing % 5 == 0", false},
        {"userId % 4294967301 == 2", true}, // N reads as a 32-bit integer: 5
    };
    for (const auto& c : cases) EXPECT_EQ(Config::instance().evaluate(c.cond), c.holds) << c.cond;

    // The id ends in 9 and is odd, yet remainder 0 is expected: doubles of this size lie 256
    // apart, so it rounds to the even 1234567890123456768. A text that is no number, like "abc",
    // makes the condition false without an error.
    Config::instance().init(json{{"userId", "1234567890123456789"}, {"name", "abc"}, {"neg", -7}});
    EXPECT_TRUE(Config::instance().evaluate("userId % 2 == 0"));  // long social ids go through their real value
    EXPECT_FALSE(Config::instance().evaluate("name % 2 == 0"));
    EXPECT_FALSE(Config::instance().evaluate("neg % 5 == 2")); // the remainder keeps the sign: -2
}

// The whole text must be a name, "%", digits, "=" or "==", and digits, with nothing left over.
// Signs, fractions, a number in the name's place and a vertical tab as blank are all refused.
TEST_F(FwConfigTest, UnsupportedConditions) {
    const char* bad[] = {"userId % 5 == 0 and x", "", "userId % -5 == 0", "5 % 2 == 1", "userId % 5 != 0",
                         "userId % 5 == 0.5", "user-id % 5 == 0", "userId % 5 === 0", "userId % 5 = = 0",
                         "% 5 == 0", "userId 5 == 0", "userId % == 0", "userId % 5 ==", "userId % 5 0",
                         "userId\v% 5 == 0", "1userId % 5 == 0", "userId % 5 == 0 %"};
    for (const char* cond : bad) {
        try {
            Config::instance().evaluate(cond);
            ADD_FAILURE() << cond;
        } catch (const fw::ConfigError& e) {
            // The message must quote the condition exactly as given, blanks included, which is why
            // EXPECT_THROW alone would not do here.
            EXPECT_EQ(std::string(e.what()), std::string("Unsupported condition expression '") + cond + "'");
        }
    }
}

// Conditions tens of thousands of characters long are read in one pass:
// they hold, fail or are refused like short ones instead of overflowing
// the stack.
TEST_F(FwConfigTest, LongConditions) {
    Config::instance().init(json{{"userId", 12}});
    const std::string spaces(30000, ' ');
    EXPECT_TRUE(Config::instance().evaluate(spaces + "userId" + spaces + "%" + spaces + "5" + spaces + "==" + spaces + "2" + spaces));
    // Leading zeros do not count toward the size of the modulus: this is still 5.
    EXPECT_TRUE(Config::instance().evaluate("userId % " + std::string(30000, '0') + "5 == 2"));
    // A very long name is well formed but not in the context, so the result is false and not an
    // error.
    EXPECT_FALSE(Config::instance().evaluate(std::string(30000, 'u') + " % 5 == 2"));
    EXPECT_THROW(Config::instance().evaluate("userId % 5 == " + std::string(30000, '=')), fw::ConfigError);
    EXPECT_THROW(Config::instance().evaluate(std::string(30000, '%')), fw::ConfigError);
}

// With userId 12, "elseif taken" skips 12%5=0 and stops at 12%3=0. In "first true wins" the
// malformed elseif follows a branch already taken and is never evaluated, so it raises nothing. Of
// two else markers the first ends the search, and its content stops at the second.
TEST_F(FwConfigTest, Expansion) {
    struct Case { const char* name; const char* in; const char* out; };
    const Case cases[] = {
        {"no blocks", "<r><a x=\"1\"/>t</r>", "<r><a x=\"1\"/>t</r>"},
        {"true if", "<r><b/><if cond=\"userId%5=2\"><x/>text<y/></if><c/></r>", "<r><b/><x/>text<y/><c/></r>"},
        {"false if vanishes", "<r><p><if cond=\"userId%5=0\"><x/></if></p></r>", "<r><p/></r>"},
        {"elseif taken", "<r><if cond=\"userId%5=0\"><a/><elseif cond=\"userId%3=0\"/><b/><else/><c/></if></r>", "<r><b/></r>"},
        {"elsif and elif", "<r><if cond=\"userId%5=0\"><a/><elsif cond=\"userId%5=1\"/><b/><elif cond=\"userId%5=2\"/><c/></if></r>", "<r><c/></r>"},
        {"else", "<r><if cond=\"userId%5=0\"><a/><else/><c/></if></r>", "<r><c/></r>"},
        {"two elses", "<r><if cond=\"userId%5=0\"><a/><else/><b/><else/><c/></if></r>", "<r><b/></r>"},
        {"first true wins", "<r><if cond=\"userId%2=0\"><a/><elseif cond=\"bad cond\"/><b/></if></r>", "<r><a/></r>"},
        {"nested in chosen", "<r><if cond=\"userId%2=0\"><a/><if cond=\"userId%3=0\"><n/><else/><m/></if></if></r>", "<r><a/><n/></r>"},
        {"nested in dropped", "<r><if cond=\"userId%2=1\"><if cond=\"userId%3=0\"><n/></if><else/><e/></if></r>", "<r><e/></r>"},
        {"deep block", "<r><rooms><room id=\"1\"/><if cond=\"userId % 4 == 0\"><room id=\"2\"/></if></rooms></r>", "<r><rooms><room id=\"1\"/><room id=\"2\"/></rooms></r>"},
    };
    for (const auto& c : cases) EXPECT_EQ(expand(c.in), c.out) << c.name;
}

TEST_F(FwConfigTest, ExpandingTwiceChangesNothing) {
    auto doc = rt::XmlDocument::parseOrThrow("<r><if cond=\"userId%2=0\"><a/><else/><b/></if></r>");
    Config::instance().process(doc);
    const std::string once = doc->toString(false);
    // Compares pointers: process hands back the very document it was given, not a copy.
    EXPECT_EQ(Config::instance().process(doc), doc);
    EXPECT_EQ(doc->toString(false), once);
    EXPECT_EQ(Config::instance().process(nullptr), nullptr);
}

// Blocks are handled in document order. The first is already replaced by its content, the second
// throws, and the third stays as written although its condition would hold.
TEST_F(FwConfigTest, ErrorsStopTheExpansionWhereTheyStand) {
    auto doc = rt::XmlDocument::parseOrThrow(
        "<r><if cond=\"userId%2=0\"><a/></if><if cond=\"userId % 5 == 0 and x\"><b/></if><if cond=\"userId%2=0\"><c/></if></r>");
    EXPECT_THROW(Config::instance().process(doc), fw::ConfigError);
    EXPECT_EQ(doc->root().toString(false),
              "<r><a/><if cond=\"userId % 5 == 0 and x\"><b/></if><if cond=\"userId%2=0\"><c/></if></r>");
    // An if without a cond attribute is treated as having an empty condition, which is refused.
    EXPECT_EQ(errorOf("<r><if><a/></if></r>"), "Unsupported condition expression ''");
    // The outer condition is false for 12, so its content would be dropped, yet the block nested
    // inside is still evaluated and its error surfaces. Being in a dropped branch does not shield
    // a nested if.
    EXPECT_EQ(errorOf("<r><if cond=\"userId%2=1\"><if cond=\"oops\"/></if></r>"), "Unsupported condition expression 'oops'");
}

// Modulo 1 every whole number leaves 0, so the else branch can only win because userId is absent.
TEST_F(FwConfigTest, EmptyContextTakesElseBranches) {
    Config::instance().init(json::object());
    EXPECT_EQ(expand("<r><if cond=\"userId%1=0\"><a/><else/><b/></if></r>"), "<r><b/></r>");
}

TEST_F(FwConfigTest, RealConfigurationDocuments) {
    // A rooms document in the shape operators ship: one room shown to every
    // fifth player only.
    auto rooms = rt::XmlDocument::parseOrThrow(R"(<rooms>
  <room id="200" level="1"/>
  <if cond="userId % 5 == 0">
    <room id="210" level="3"/>
  <else/>
    <room id="211" level="3"/>
  </if>
</rooms>)");
    // 35 % 5 is 0, so room 210 stays and 211 goes, while 200 stands outside the block and is kept
    // either way.
    Config::instance().init(json{{"userId", 35}});
    Config::instance().process(rooms, "roomsData");
    std::vector<std::string> ids;
    for (const auto& room : rooms->root().children("room")) ids.push_back(room.attribute("id"));
    EXPECT_EQ(ids, (std::vector<std::string>{"200", "210"}));

    auto locale = rt::XmlDocument::parseFile(std::string(BINGO_SOURCE_DIR) + "/data/content/locale.xml");
    // ASSERT and not EXPECT, because the lines below dereference the document.
    ASSERT_TRUE(locale.ok()) << locale.error;
    const std::string before = locale.document->toString(false);
    Config::instance().process(locale.document, "LocaleData");
    // The shipped locale document must come through unchanged, to the character.
    EXPECT_EQ(locale.document->toString(false), before);
}

// Runs `work` on a thread with a small stack, so work that recurses per
// level of a deep document fails here however large the main stack is.
void onSmallStack(const std::function<void()>& work) {
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstacksize(&attr, 256 * 1024);
    pthread_t thread;
    auto run = [](void* arg) -> void* {
        (*static_cast<const std::function<void()>*>(arg))();
        return nullptr;
    };
    // The thread receives only the address of work. That is enough because the join below keeps
    // this function, and so the reference, alive until the thread has finished.
    ASSERT_EQ(pthread_create(&thread, &attr, run, const_cast<std::function<void()>*>(&work)), 0);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attr);
}

// 256 KiB shared among 90,000 levels leaves under 3 bytes each, so any recursion per level would
// overflow. Parsing stays outside the small stack; only process is put to this test.
TEST_F(FwConfigTest, NinetyThousandNestedBlocksExpandAndTheOldTreeGoesWithoutRecursion) {
    constexpr int kDepth = 90'000;
    std::string xml = "<r>";
    for (int i = 0; i < kDepth; ++i) xml += "<if cond=\"userId%2=0\"><l/>";
    for (int i = 0; i < kDepth; ++i) xml += "</if>";
    xml += "</r>";
    auto doc = rt::XmlDocument::parseOrThrow(xml, "deep.xml");
    onSmallStack([&] { Config::instance().process(doc, "deep"); });
    // Each level's marker must end up as a direct child of the root, so the count equals the
    // depth.
    EXPECT_EQ(doc->root().children("l").size(), static_cast<std::size_t>(kDepth));
    EXPECT_TRUE(doc->root().children("if").empty());
}

TEST_F(FwConfigTest, DeeplyNestedBlocksExpand) {
    // Each level holds a marker element and the next level in its taken
    // branch; every other level's condition fails and takes its else branch.
    constexpr int kDepth = 100'000;
    // Even levels test 12%2=0 and continue in the if branch; odd levels test 12%2=1, fail, and
    // continue after their else marker. One closing tag per level suffices, since else is an empty
    // element and not a container.
    std::string xml = "<r>";
    for (int i = 0; i < kDepth; ++i)
        xml += i % 2 ? "<if cond=\"userId%2=1\"><no/><else/><l/>" : "<if cond=\"userId%2=0\"><l/>";
    for (int i = 0; i < kDepth; ++i) xml += "</if>";
    xml += "</r>";
    auto doc = rt::XmlDocument::parseOrThrow(xml, "deep.xml");
    Config::instance().process(doc, "deep");
    EXPECT_EQ(doc->root().children("l").size(), static_cast<std::size_t>(kDepth));
    EXPECT_TRUE(doc->root().children("if").empty());
    // The markers of the failed branches must be gone as well.
    EXPECT_TRUE(doc->root().children("no").empty());
}
