#include <gtest/gtest.h>

#include <fstream>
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
    EXPECT_EQ(d.entries()[2].codes, (std::vector<std::string>{""}));
}

TEST(PatternDescriptionTest, BadTextGivesAnEmptyDescription) {
    for (const char* text : {"", "{", R"({"daubs":"11"})", "[[[[[[[[[[[[]]]]]]]]]]]]"})
        EXPECT_TRUE(PatternDescription::parse(text).empty()) << text;
}

TEST(PatternDescriptionTest, CellCodesNameColumnThenRow) {
    const struct {
        const char* code;
        std::optional<int> index;
    } cases[] = {{"11", 0}, {"15", 4}, {"21", 5}, {"33", 12}, {"55", 24},
                 {"61", std::nullopt}, {"10", std::nullopt}, {"111", std::nullopt}, {"", std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(cellIndex(c.code), c.index) << c.code;
}

TEST(PatternDescriptionTest, TheShippedDescriptionsAreReadable) {
    for (const char* name : {"patterns_2", "patterns_blackout", "patterns_200", "patterns_13"}) {
        std::ifstream in(PatternDescription::filePath(BINGO_DATA_DIR, name));
        ASSERT_TRUE(in) << name;
        std::stringstream ss;
        ss << in.rdbuf();
        auto d = PatternDescription::parse(ss.str(), name);
        EXPECT_FALSE(d.empty()) << name;
        for (const auto& e : d.entries())
            for (const auto& code : e.codes) EXPECT_TRUE(cellIndex(code)) << name << " " << e.name << " " << code;
    }
}
