/*
 * Checks how pattern descriptions are parsed and how their cell codes map to board indexes. Short
 * literal texts pin the parsing rules first; then the same parser runs over the data files under
 * BINGO_DATA_DIR, whose shape must fit the type of the room that uses them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>

#include "round/cards/PatternDescription.h"

using namespace bingo::round;

TEST(PatternDescriptionTest, ReadsEntriesAndSkipsWhatIsNotOne) {
    auto d = PatternDescription::parse(
        R"([{"name":"a","daubs":"11,12","isNew":0,"extra":true}, 5, {"name":"b","daubs":"33","isNew":1}, {"daubs":""}])");
    ASSERT_EQ(d.entries().size(), 3u);
    EXPECT_EQ(d.entries()[0].codes, (std::vector<std::string>{"11", "12"}));
    ASSERT_TRUE(d.firstNew());
    EXPECT_EQ(d.firstNew()->name, "b");
    // Empty daubs text still splits into one empty code, not into none, and cellIndex then rejects
    // that code.
    EXPECT_EQ(d.entries()[2].codes, (std::vector<std::string>{""}));
}

TEST(PatternDescriptionTest, BadTextGivesAnEmptyDescription) {
    for (const char* text : {"", "{", R"({"daubs":"11"})", "[[[[[[[[[[[[]]]]]]]]]]]]"})
        EXPECT_TRUE(PatternDescription::parse(text).empty()) << text;
}

// The index is (column - 1) * 5 + (row - 1): "21" gives 1 * 5 + 0 = 5 and "33" gives 2 * 5 + 2 =
// 12. Column 6, row 0 and any length other than two give no index.
TEST(PatternDescriptionTest, CellCodesNameColumnThenRow) {
    const struct {
        const char* code;
        std::optional<int> index;
    } cases[] = {{"11", 0}, {"15", 4}, {"21", 5}, {"33", 12}, {"55", 24},
                 {"61", std::nullopt}, {"10", std::nullopt}, {"111", std::nullopt}, {"", std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(cellIndex(c.code), c.index) << c.code;
}

namespace {
// A file that cannot be opened yields an empty string, which the callers turn into a failure.
std::string readData(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}
} // namespace

// Every room of the catalogue finds its description, shaped for its type:
// the blackout rooms one entry of all 25 cells that opens with the corners
// (a confirmed blackout then classifies as corners), the pattern room twelve
// shapes with one new one, the others the thirteen standard lines.
TEST(PatternDescriptionTest, EveryCatalogueRoomHasADescriptionForItsType) {
    const std::string rooms = readData(std::string(BINGO_DATA_DIR) + "/content/rooms.xml");
    // The id must come before the type within one tag. The "re" delimiter is needed because the
    // pattern itself contains )", which would end a plain raw string.
    const std::regex room(R"re(<room id="(\d+)"[^>]*type="(\w+)")re");
    // Counted so that a catalogue the regex no longer matches fails below instead of passing with
    // no room checked.
    int seen = 0;
    for (auto it = std::sregex_iterator(rooms.begin(), rooms.end(), room); it != std::sregex_iterator(); ++it) {
        const std::string id = (*it)[1], type = (*it)[2];
        ++seen;
        const std::string text = readData(PatternDescription::filePath(BINGO_DATA_DIR, "patterns_" + id));
        ASSERT_FALSE(text.empty()) << "patterns_" << id;
        const auto d = PatternDescription::parse(text, id);
        if (type == "blackout" || type == "blackoutSpecial") {
            ASSERT_EQ(d.entries().size(), 1u) << id;
            const auto& codes = d.entries()[0].codes;
            EXPECT_EQ(codes.size(), 25u) << id;
            EXPECT_EQ(std::vector<std::string>(codes.begin(), codes.begin() + 5),
                      (std::vector<std::string>{"11", "15", "33", "51", "55"}))
                << id;
        } else if (type == "pattern") {
            EXPECT_EQ(d.entries().size(), 12u) << id;
            ASSERT_TRUE(d.firstNew()) << id;
            // firstNew() proves at least one new shape; the count rules out a second.
            EXPECT_EQ(std::count_if(d.entries().begin(), d.entries().end(), [](auto& e) { return e.isNew; }), 1);
        } else if (type == "specialPattern") {
            EXPECT_GT(d.entries().size(), 12u) << id << ": shapes and lines";
        } else {
            ASSERT_EQ(d.entries().size(), 13u) << id << " (" << type << ")";
            EXPECT_EQ(d.entries().back().daubs, "11,15,33,51,55") << id;
        }
    }
    EXPECT_GT(seen, 20);
    // The loop builds names from numeric ids, so it never reaches this file.
    const auto blackout = PatternDescription::parse(readData(PatternDescription::filePath(BINGO_DATA_DIR, "patterns_blackout")));
    ASSERT_EQ(blackout.entries().size(), 1u);
    EXPECT_EQ(blackout.entries()[0].codes.size(), 25u);
}

TEST(PatternDescriptionTest, TheShippedDescriptionsAreReadable) {
    for (const char* name : {"patterns_2", "patterns_blackout", "patterns_200", "patterns_13"}) {
        std::ifstream in(PatternDescription::filePath(BINGO_DATA_DIR, name));
        ASSERT_TRUE(in) << name;
        std::stringstream ss;
        ss << in.rdbuf();
        auto d = PatternDescription::parse(ss.str(), name);
        EXPECT_FALSE(d.empty()) << name;
        // An entry with empty daubs fails here too, as its single code "" has no index.
        for (const auto& e : d.entries())
            for (const auto& code : e.codes) EXPECT_TRUE(cellIndex(code)) << name << " " << e.name << " " << code;
    }
}
