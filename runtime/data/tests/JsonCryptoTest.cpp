/*
 * Checks JSON parsing with its error positions and nesting limit, then digests, HMAC, hex
 * conversion and random bytes. Failures are expected as returned values, not exceptions, so the
 * tests look at ok() or has_value() before using a result. Expected digests are written out as
 * lower-case hex.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "runtime/data/Crypto.h"
#include "runtime/data/Json.h"

TEST(Json, ParsesAndReportsErrorsWithoutThrowing) {
    auto good = rt::parseJson(R"({"a":[1,true,"x"],"b":{"c":null}})", "cfg.json");
    ASSERT_TRUE(good.ok()) << good.error;
    EXPECT_EQ(good.value["a"][2], "x");

    struct Case {
        const char* text;
        int line;
        int column;
    };
    const Case cases[] = {
        {"", 1, 1},
        {"{\"a\":1,\n \"b\":}", 2, 6},
        {"[1,2", 1, 5},
        {"{\"a\":1} x", 1, 9},
        {"\"\xff\"", 1, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto bad = rt::parseJson(c.text, "cfg.json");
        ASSERT_FALSE(bad.ok());
        EXPECT_TRUE(bad.value.is_null());
        EXPECT_EQ(bad.line, c.line);
        EXPECT_EQ(bad.column, c.column);
        // rfind with position 0 can match only at the start, so this tests for a prefix and leaves
        // the parser's own reason free to vary.
        EXPECT_EQ(bad.error.rfind("cfg.json: line " + std::to_string(c.line) + ", column " + std::to_string(c.column), 0), 0u)
            << bad.error;
    }
}

TEST(Json, BoundsNestingBeforeBuildingAnything) {
    // Builds alternating arrays and objects around `inner`. Closing brackets are put in front of
    // the earlier ones so that they pair up: nested(4) is [{"k":[{"k":1}]}].
    auto nested = [](std::size_t levels, const std::string& inner = "1") {
        std::string open, close;
        for (std::size_t i = 0; i < levels; ++i) {
            open += i % 2 ? "{\"k\":" : "[";
            close = (i % 2 ? "}" : "]") + close;
        }
        return open + inner + close;
    };
    auto atLimit = rt::parseJson(nested(4), "deep.json", 4);
    ASSERT_TRUE(atLimit.ok()) << atLimit.error;
    // dump() writes compact JSON, so this comparison works only while nested() adds no spaces.
    EXPECT_EQ(atLimit.value.dump(), nested(4));
    auto past = rt::parseJson(nested(5), "deep.json", 4);
    ASSERT_FALSE(past.ok());
    // The fifth opening bracket is the one refused. Before it stand two pairs of "[" and {"k":, 6
    // bytes each, which puts it at byte 12 and column 13.
    EXPECT_EQ(past.error, "deep.json: line 1, column 13 (byte 12): nested deeper than 4 levels");
    // Brackets inside strings, escaped quotes included, are text, not levels.
    auto quoted = rt::parseJson(nested(4, R"("[[[[\"{{{{")"), "deep.json", 4);
    EXPECT_TRUE(quoted.ok()) << quoted.error;
    // A hostile document 100,000 levels deep is refused, not a crash on first use.
    auto hostile = rt::parseJson(std::string(100000, '[') + std::string(100000, ']'), "hostile.json");
    ASSERT_FALSE(hostile.ok());
    // No limit is passed here, so this also pins the default of 256.
    EXPECT_NE(hostile.error.find("nested deeper than 256 levels"), std::string::npos) << hostile.error;
}

TEST(Crypto, DigestsMatchKnownValues) {
    struct Case {
        const char* input;
        const char* sha256;
        const char* md5;
    };
    const Case cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad", "900150983cd24fb0d6963f7d28e17f72"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(rt::sha256Hex(c.input), c.sha256);
        EXPECT_EQ(rt::md5Hex(c.input), c.md5);
    }
    // Bytes after a NUL count.
    EXPECT_NE(rt::sha256Hex(std::string("a\0b", 3)), rt::sha256Hex(std::string("a")));
}

TEST(Crypto, HmacMatchesReferenceVectors) {
    // RFC 4231 test case 2, and an empty key.
    EXPECT_EQ(rt::hmacSha256Hex("Jefe", "what do ya want for nothing?"),
              "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
    EXPECT_EQ(rt::hmacSha256Hex("", ""), "b613679a0814d9ec772f95d778c35fc5ff1697c493715653c6c712144292c5ad");
}

TEST(Crypto, HexRoundTripAndRejects) {
    const rt::Bytes bytes{0x00, 0x7f, 0x80, 0xff};
    EXPECT_EQ(rt::toHex(bytes), "007f80ff");
    // Decoding takes both letter cases, while toHex above writes lower case.
    EXPECT_EQ(rt::fromHex("007F80ff"), bytes);
    // An odd number of digits, letters beyond f and a blank inside must each give none.
    for (const char* bad : {"0", "0g", "zz", "12 3"}) EXPECT_FALSE(rt::fromHex(bad).has_value()) << bad;
    EXPECT_EQ(rt::fromHex(""), rt::Bytes{});
}

TEST(Crypto, SecureRandomBytesHaveTheSizeAskedAndVary) {
    std::set<rt::Bytes> seen;
    for (int i = 0; i < 8; ++i) {
        auto b = rt::secureRandomBytes(16);
        // Has to be an ASSERT: the next lines dereference the optional.
        ASSERT_TRUE(b.has_value());
        EXPECT_EQ(b->size(), 16u);
        seen.insert(*b);
    }
    // The set drops duplicates, so a size of 8 means that all eight draws differed. Two equal
    // 16-byte draws are too unlikely to make this fail by chance.
    EXPECT_EQ(seen.size(), 8u);
    EXPECT_EQ(rt::secureRandomBytes(0)->size(), 0u);
}
