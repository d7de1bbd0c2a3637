// A game data attribute read as a whole 32-bit number: what is accepted and
// what is refused, against the looser attributeInt.
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>

#include "runtime/data/WholeAttribute.h"
#include "runtime/data/XmlDocument.h"

namespace {

// Each text is put into a real XML attribute and read back, so parser and reader are tested
// together.
TEST(WholeAttribute, OnlyAWholeThirtyTwoBitNumberIsRead) {
    struct Case {
        const char* text;
        std::optional<std::int32_t> read;
    };
    // The last number is too big even for a 64-bit long, so std::stol throws. 2147483648 fits such
    // a long and is refused by the range check instead.
    const Case cases[] = {
        {"7", 7},
        {"-3", -3},
        {"+4", 4},
        {"", 0},
        {"2147483647", INT32_MAX},
        {"-2147483648", INT32_MIN},
        {" 5", 5}, // leading blanks, as std::stol skips them
        {"5 ", std::nullopt},
        {"1.5", std::nullopt},
        {"12abc", std::nullopt},
        {"abc", std::nullopt},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999999999999", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        // The text is pasted in unescaped, so a case must not contain a double quote, "<" or "&".
        const auto doc = rt::XmlDocument::parseOrThrow(std::string("<row n=\"") + c.text + "\"/>");
        EXPECT_EQ(rt::wholeAttribute(doc->root(), "n"), c.read);
    }
    const auto doc = rt::XmlDocument::parseOrThrow("<row/>");
    EXPECT_EQ(rt::wholeAttribute(doc->root(), "n"), 0) << "absent";
    // With "5 " std::stol uses 1 of 2 characters, while attributeInt trims the blank first.
    const auto loose = rt::XmlDocument::parseOrThrow("<row n=\"5 \"/>");
    EXPECT_EQ(loose->root().attributeInt("n", -1), 5) << "what attributeInt lets through";
    EXPECT_EQ(rt::wholeAttribute(loose->root(), "n"), std::nullopt) << "and this does not";
}

} // namespace
