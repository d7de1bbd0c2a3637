/*
 * Feeds XML texts to the parser and checks the definition it returns or the wording of its error.
 * A table of bad libraries runs through a single parameterised test, each entry listing the pieces
 * its message must contain. Other tests cover the limits on size and nesting, line numbers deep in
 * a long file and the rules for relative paths. Line numbers matter throughout, so the texts place
 * their line breaks on purpose, and moving one changes what is expected.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <sstream>

#include "runtime/assets/LibraryParser.h"

namespace rt {
namespace {

// A missing file gives an empty text, which then fails to parse in the test.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(LibraryParser, ReadsTheDemoLibrary) {
    std::string text = readFile(std::string(BINGO_DATA_DIR) + "/examples/demo/library.xml");
    // The second argument is only a name for messages; the text has already been read.
    auto r = parseLibrary(text, "demo/library.xml");
    ASSERT_TRUE(r.ok()) << r.error;
    const LibraryDefinition& d = *r.definition;
    EXPECT_EQ(d.name, "demo");

    const ClassDef* popup = d.find("Popup");
    ASSERT_NE(popup, nullptr);
    const auto& clip = std::get<ClipClassDef>(popup->body);
    // The count is in frames, not keyframes: the durations are added up.
    EXPECT_EQ(clip.totalFrames(), 4);
    EXPECT_EQ(clip.frames[2].label, "idle");
    // The inline badge shape is a class of its own that nobody can name.
    const ChildDef& badge = clip.frames[2].children[5];
    EXPECT_EQ(badge.name, "badge");
    ASSERT_NE(d.find(badge.className), nullptr);
    EXPECT_TRUE(d.find(badge.className)->inlineClass);
    // A tint becomes offsets towards the colour and lowered multipliers.
    const ChildDef& coin = clip.frames[2].children[3];
    ASSERT_TRUE(coin.colourTransform);
    // The tint's amount is 0.3: the multiplier falls to 1 - 0.3 = 0.7, and a red of 255 adds 255 *
    // 0.3 = 76.5.
    EXPECT_DOUBLE_EQ(coin.colourTransform->redMultiplier, 0.7);
    EXPECT_DOUBLE_EQ(coin.colourTransform->redOffset, 255 * 0.3);

    // star.svg is used by two classes but listed once.
    std::vector<std::string> files;
    for (const auto& f : d.files) files.push_back(f.path);
    // Files are listed in the order they are first mentioned, so the comparison fixes the order as
    // well as the contents.
    EXPECT_EQ(files, (std::vector<std::string>{"coin.png", "star.svg", "ding.wav"}));
}

std::string library(const std::string& body) {
    return "<library name=\"t\">\n" + body + "\n</library>\n";
}

// An element with more attributes than most: every one is read, the last
// ones as surely as the first.
TEST(LibraryParser, ReadsEveryAttributeOfAnElementWithMany) {
    // Thirteen attributes, with `text` last. Each value differs from what an unread attribute
    // would plausibly leave behind, so a skipped one shows up below.
    auto r = parseLibrary(library("<text name=\"T\" font=\"F\" size=\"9\" color=\"#010203\" bold=\"true\" italic=\"true\" "
                                  "align=\"right\" multiline=\"true\" wordWrap=\"true\" selectable=\"true\" width=\"5\" "
                                  "height=\"6\" text=\"last\"/>"),
                          "ui/lib.xml");
    ASSERT_TRUE(r.ok()) << r.error;
    const auto& t = std::get<TextClassDef>(r.definition->find("T")->body);
    EXPECT_EQ(t.font, "F");
    EXPECT_EQ(t.size, 9);
    // Three different bytes, so swapped colour channels would be noticed.
    EXPECT_EQ(t.colour.rgb, 0x010203u);
    EXPECT_TRUE(t.bold && t.italic && t.multiline && t.wordWrap && t.selectable);
    EXPECT_EQ(t.align, TextAlignDef::Right);
    EXPECT_EQ(t.width, 5);
    EXPECT_EQ(t.height, 6);
    EXPECT_EQ(t.text, "last");
}

// One row of the table: a title, the whole library text and the pieces to look for. The pieces may
// appear in any order, which leaves the exact wording of a message free to change.
struct BadLibrary {
    const char* what;
    std::string text;
    std::vector<std::string> expected; // all must appear in the error
};

// GoogleTest finds this by the argument's type and prints the title of a failing case in place of
// the raw struct. It has to stay in the same namespace as BadLibrary.
void PrintTo(const BadLibrary& b, std::ostream* os) { *os << b.what; }

class LibraryParserErrors : public ::testing::TestWithParam<BadLibrary> {};

TEST_P(LibraryParserErrors, NameFileLineAndClass) {
    // The limits are set low so that short texts can pass them. They apply to every row, so a new
    // row about something else has to stay within them.
    LibraryLimits limits;
    // In the "too deep" row A holds B, B holds C, C holds D and D holds S: five levels where four
    // are allowed.
    limits.maxNesting = 4;
    // The "too many frames" row has two keyframes of 6 and 5 frames, 11 in all; neither is over
    // the limit by itself.
    limits.maxFrames = 10;
    // Objects multiply through nesting. In the row that passes this limit A makes 1 + 3 = 4
    // objects, B makes 1 + 3 * 4 = 13 and C makes 1 + 3 * 13 = 40, so C is the first above 30 and
    // the one the error names.
    limits.maxObjectsPerInstance = 30;
    auto r = parseLibrary(GetParam().text, "ui/lib.xml", limits);
    ASSERT_FALSE(r.ok()) << GetParam().what;
    for (const auto& e : GetParam().expected) EXPECT_NE(r.error.find(e), std::string::npos) << r.error;
}

// A valid class "S" for rows that need something to place. It has no line break, so adding it does
// not shift the lines.
const std::string kShape = "<shape name=\"S\"><rect width=\"1\" height=\"1\"/></shape>";

// GoogleTest allows only letters, digits and underscores in the names of cases, so every other
// character becomes '_': "wrong root" turns into "wrong_root". Names must also be unique, so two
// titles may not differ in punctuation alone.
std::string caseName(const ::testing::TestParamInfo<BadLibrary>& info) {
    std::string name;
    for (const char* p = info.param.what; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
}

// An error inside an inline class names the authored class around it, "A", since the inline one
// has no name its author would know. Classes may be used before they are defined, as the row with
// alpha 2 does with "S", so references can only be settled once the whole file is read. Where an
// element has several unknown attributes, the first is reported: "x2", not "y2" or "z".
INSTANTIATE_TEST_SUITE_P(
    Table, LibraryParserErrors,
    ::testing::Values(
        BadLibrary{"malformed XML", "<library name=\"t\">\n<clip name=\"A\">\n<frame>\n</clip>\n</library>",
                   {"ui/lib.xml", "line 4"}},
        BadLibrary{"wrong root", "<lib name=\"t\"/>", {"ui/lib.xml:1:", "<library>"}},
        BadLibrary{"missing class",
                   library("<clip name=\"Popup\">\n<frame>\n<child name=\"bg\" class=\"Nope\"/>\n</frame>\n</clip>"),
                   {"ui/lib.xml:4:", "class \"Popup\"", "\"Nope\"", "\"bg\""}},
        BadLibrary{"missing class in an inline clip",
                   library("<sprite name=\"A\">\n<child name=\"c\">\n<sprite>\n<child class=\"Gone\"/>\n</sprite>\n</child>\n</sprite>"),
                   {"ui/lib.xml:5:", "class \"A\"", "\"Gone\""}},
        BadLibrary{"cycle", library("<sprite name=\"A\"><child class=\"B\"/></sprite>\n<sprite name=\"B\">\n<child class=\"A\"/></sprite>"),
                   {"ui/lib.xml:", "A -> B -> A"}},
        BadLibrary{"self reference", library("<sprite name=\"A\"><child class=\"A\"/></sprite>"), {"class \"A\"", "A -> A"}},
        BadLibrary{"too deep",
                   library(kShape + "<sprite name=\"A\"><child class=\"B\"/></sprite><sprite name=\"B\"><child class=\"C\"/></sprite>"
                                    "<sprite name=\"C\"><child class=\"D\"/></sprite><sprite name=\"D\"><child class=\"S\"/></sprite>"),
                   {"deeper than 4"}},
        BadLibrary{"inline classes too deep",
                   library("<sprite name=\"A\"><child><sprite><child><sprite><child><sprite>\n<child><sprite/></child>"
                           "</sprite></child></sprite></child></sprite></child></sprite>"),
                   {"ui/lib.xml:3:", "class \"A\"", "deeper than 4"}},
        BadLibrary{"too many objects",
                   library(kShape + "<sprite name=\"A\"><child class=\"S\"/><child class=\"S\"/><child class=\"S\"/></sprite>"
                                    "<sprite name=\"B\"><child class=\"A\"/><child class=\"A\"/><child class=\"A\"/></sprite>"
                                    "<sprite name=\"C\"><child class=\"B\"/><child class=\"B\"/><child class=\"B\"/></sprite>"),
                   {"class \"C\"", "more than 30 display objects"}},
        BadLibrary{"unknown attribute", library("\n<text name=\"T\" colour=\"#ffffff\"/>"),
                   {"ui/lib.xml:3:", "class \"T\"", "unknown attribute \"colour\""}},
        BadLibrary{"unknown attribute among many",
                   library(kShape + "<sprite name=\"A\">\n<child name=\"c\" class=\"S\" x=\"1\" y=\"2\" scaleX=\"1\" "
                                    "scaleY=\"1\" rotation=\"0\" alpha=\"1\" visible=\"true\" x2=\"1\" y2=\"1\" z=\"1\" "
                                    "w=\"1\"/></sprite>"),
                   {"ui/lib.xml:3:", "class \"A\"", "unknown attribute \"x2\""}},
        BadLibrary{"bad number among many",
                   library("<text name=\"T\" font=\"F\" size=\"9\" color=\"#010203\" bold=\"true\" italic=\"false\" "
                           "align=\"right\" multiline=\"true\" wordWrap=\"true\" selectable=\"false\" width=\"5\" "
                           "text=\"x\" height=\"tall\"/>"),
                   {"\"height\"", "\"tall\""}},
        BadLibrary{"unknown element", library("<shape name=\"S\">\n<square width=\"1\"/></shape>"), {":3:", "<square>"}},
        BadLibrary{"bad number", library("<shape name=\"S\"><rect width=\"ten\" height=\"1\"/></shape>"), {"\"width\"", "\"ten\""}},
        BadLibrary{"bad colour", library("<shape name=\"S\"><fill color=\"red\"/></shape>"), {"#RRGGBB"}},
        BadLibrary{"alpha out of range", library("<sprite name=\"A\"><child class=\"S\" alpha=\"2\"/></sprite>" + kShape),
                   {"from 0 to 1"}},
        BadLibrary{"duplicate class", library(kShape + "\n" + kShape), {":3:", "defined twice"}},
        BadLibrary{"duplicate label",
                   library(kShape + "<clip name=\"C\"><frame label=\"a\"/>\n<frame label=\"a\"/></clip>"), {":3:", "\"a\" is used twice"}},
        BadLibrary{"too many frames", library("<clip name=\"C\"><frame duration=\"6\"/><frame duration=\"5\"/></clip>"),
                   {"more than 10 frames"}},
        BadLibrary{"clip without frames", library("<clip name=\"C\"/>"), {"at least one <frame>"}},
        BadLibrary{"duplicate child names",
                   library(kShape + "<sprite name=\"A\"><child name=\"x\" class=\"S\"/><child name=\"x\" class=\"S\"/></sprite>"),
                   {"\"x\""}},
        BadLibrary{"sound as a child",
                   library("<sound name=\"Snd\" file=\"a.wav\"/><sprite name=\"A\"><child name=\"s\" class=\"Snd\"/></sprite>"),
                   {"not display objects"}},
        BadLibrary{"path leaving the folder", library("<bitmap name=\"B\" file=\"../secret.png\"/>"),
                   {"class \"B\"", "../secret.png", "leave"}},
        BadLibrary{"absolute path", library("<bitmap name=\"B\" file=\"/etc/passwd\"/>"), {"relative"}},
        BadLibrary{"bad hash", library("<bitmap name=\"B\" file=\"b.png\" sha256=\"abc\"/>"), {"64 hexadecimal"}},
        BadLibrary{"bad hash on a file's second mention",
                   library("<bitmap name=\"A\" file=\"b.png\"/>\n<bitmap name=\"B\" file=\"b.png\" sha256=\"abc\"/>"),
                   {":3:", "64 hexadecimal"}},
        BadLibrary{"one of width and height", library("<bitmap name=\"B\" file=\"b.png\" width=\"4\"/>"), {"both"}},
        BadLibrary{"colour matrix size", library("<sprite name=\"A\"><child class=\"S\"><colorMatrix values=\"1 2 3\"/></child></sprite>" + kShape),
                   {"20 values"}},
        BadLibrary{"one gradient stop", library("<shape name=\"S\"><linearGradient><stop ratio=\"0\"/></linearGradient></shape>"),
                   {"two <stop>"}},
        BadLibrary{"stray text", library("<shape name=\"S\">hello</shape>"), {"text"}},
        BadLibrary{"invalid class name", library("<shape name=\"1st\"/>"), {"not a valid class name"}}),
    caseName);

TEST(LibraryParser, RefusesAFileAboveTheSizeLimit) {
    LibraryLimits limits;
    // The body is 200 spaces, harmless in itself, so the text is refused for its length.
    limits.maxLibraryBytes = 100;
    auto r = parseLibrary(library(std::string(200, ' ')), "big.xml", limits);
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.error.find("big.xml"), std::string::npos);
}

// Inline classes nested `levels` deep below one authored sprite, one line each.
std::string nestedSprites(int levels) {
    std::string open, close;
    for (int i = 0; i < levels; ++i) {
        open += "<child><sprite>\n";
        close += "</sprite></child>";
    }
    return library("<sprite name=\"Deep\">\n" + open + close + "</sprite>");
}

TEST(LibraryParser, BoundsInlineNestingWhileReading) {
    // The limit itself is allowed: the authored class and 31 inline levels.
    auto atLimit = parseLibrary(nestedSprites(31), "deep.xml");
    EXPECT_TRUE(atLimit.ok()) << atLimit.error;
    auto past = parseLibrary(nestedSprites(32), "deep.xml");
    ASSERT_FALSE(past.ok());
    EXPECT_NE(past.error.find("deep.xml:34: class \"Deep\": classes nest deeper than 32"), std::string::npos) << past.error;
    // A hostile file 10,000 levels deep (about 320 KB) is refused the same
    // way instead of exhausting the stack.
    std::string hostile = nestedSprites(10000);
    // Makes sure the text is really large: each level adds 33 characters, about 330,000 in all.
    ASSERT_GT(hostile.size(), 200u * 1024);
    auto refused = parseLibrary(hostile, "hostile.xml");
    ASSERT_FALSE(refused.ok());
    // The message is about nesting and not about size, so the file is within the default byte
    // limit and the depth check is what stops it.
    EXPECT_NE(refused.error.find("nest deeper than 32"), std::string::npos) << refused.error;
}

// Lines come from one table of line starts; they must still be the right
// ones far into a long file.
TEST(LibraryParser, ReportsLinesFarIntoALongFile) {
    std::string body = "<shape name=\"S\"><rect width=\"1\" height=\"1\"/></shape>\n<sprite name=\"A\">\n";
    for (int i = 0; i < 400; ++i) body += "<child class=\"S\"/>\n";
    body += "<child class=\"Missing\"/>\n</sprite>";
    auto r = parseLibrary(library(body), "long.xml");
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.error.find("long.xml:404:"), std::string::npos) << r.error;
}

TEST(LibraryParser, RelativePathRules) {
    struct Case {
        const char* path;
        bool ok;
    };
    // The function returns the reason for a refusal, so an empty result means the path is
    // accepted. Empty and "." parts are refused along with "..", so "art//a.png" and "./a.png"
    // fail although they would stay inside the folder. A drive letter and a scheme both fail, as
    // does a backslash anywhere.
    for (const Case& c : {Case{"a.png", true}, Case{"art/a.png", true}, Case{"", false}, Case{"../a.png", false},
                          Case{"art/../../a.png", false}, Case{"/a.png", false}, Case{"art//a.png", false},
                          Case{"./a.png", false}, Case{"C:/a.png", false}, Case{"file:///a.png", false},
                          Case{"art\\a.png", false}})
        EXPECT_EQ(checkRelativePath(c.path).empty(), c.ok) << c.path;
}

} // namespace
} // namespace rt
