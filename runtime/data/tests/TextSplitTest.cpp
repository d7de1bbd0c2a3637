/*
 * Runs splitText over a table of texts and separators and compares all the pieces, empty ones
 * included.
 */
#include "runtime/data/TextSplit.h"

#include <gtest/gtest.h>

namespace {

struct SplitCase {
    std::string text;
    std::string sep;
    std::vector<std::string> pieces;
};

TEST(TextSplit, KeepsEveryPieceBetweenSeparators) {
    // "a||b|" shows that a separator matches only as a whole: the single bar at the end stays in
    // "b|".
    const std::vector<SplitCase> cases = {
        {"", ",", {""}},
        {"a", ",", {"a"}},
        {"a,b", ",", {"a", "b"}},
        {",a,", ",", {"", "a", ""}},
        {"a,,b", ",", {"a", "", "b"}},
        {"a||b|", "||", {"a", "b|"}},
        {"x\xC2\xA7y", "\xC2\xA7", {"x", "y"}},
        {"a,b", "", {"a,b"}},
    };
    for (const SplitCase& c : cases)
        EXPECT_EQ(rt::splitText(c.text, c.sep), c.pieces) << "'" << c.text << "' at '" << c.sep << "'";
}

} // namespace
