#include <gtest/gtest.h>

#include "runtime/store/ConfinedPath.h"

namespace rt {
namespace {

// Names on disk are covered through AppStorage; addresses differ only in
// that escapes are decoded before the same rule applies.
TEST(ConfinedPath, AddressPathsAreCheckedAfterDecoding) {
    struct Case {
        const char* path;
        const char* reason; // empty when accepted
    };
    const Case cases[] = {
        {"content/rooms.xml", ""},
        {"content/a%20b.xml", ""},
        {"content/100%", ""},       // a malformed escape stays as it is
        {"content/%zz.xml", ""},
        {"content/%252e%252e/x", ""}, // decodes once, to a plain "%2e%2e" file name
        {"%2e%2e/secret", "'..'"},
        {"content/%2E%2e/x", "'..'"},
        {"content%2f..%2fsecret", "'..'"},
        {"%2fetc/passwd", "absolute"},
        {"content/%00x", "NUL"},
        {"content%5c..%5csecret", "'\\'"},
        {"content/%2e/x", "'.'"},
        {"", "empty"},
    };
    for (const Case& c : cases) {
        std::string error = confined::addressPathError(c.path);
        if (*c.reason == 0) EXPECT_EQ(error, "") << c.path;
        else EXPECT_NE(error.find(c.reason), std::string::npos) << c.path << ": " << error;
    }
    EXPECT_EQ(confined::percentDecoded("a%41%4a%2F%"), "aAJ/%");
}

} // namespace
} // namespace rt
