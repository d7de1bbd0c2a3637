#include <gtest/gtest.h>

#include "runtime/data/TextPosition.h"

namespace rt {
namespace {

// The table must answer exactly what a scan from the start answers, at
// every offset, including empty lines, a trailing newline and past the end.
TEST(LineTable, AgreesWithAScanFromTheStart) {
    for (std::string_view text : {"", "one", "a\nbc\n\nd", "\n\n", "last line ends\n"}) {
        LineTable table(text);
        for (std::size_t offset = 0; offset <= text.size() + 2; ++offset) {
            TextPosition scanned = textPosition(text, offset);
            TextPosition looked = table.position(offset);
            EXPECT_EQ(looked.line, scanned.line) << "\"" << text << "\" at " << offset;
            EXPECT_EQ(looked.column, scanned.column) << "\"" << text << "\" at " << offset;
        }
    }
}

} // namespace
} // namespace rt
