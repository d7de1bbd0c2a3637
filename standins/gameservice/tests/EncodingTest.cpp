// The encodings that cross process and storage boundaries: the coin-change
// text, the typed property trees and the TCP frames.
#include <gtest/gtest.h>

#include "standins/gameservice/client/FrameCodec.h"
#include "standins/gameservice/client/HashHexa.h"
#include "standins/gameservice/client/MessagePackReader.h"
#include "standins/gameservice/client/ObjectChanges.h"
#include "standins/gameservice/client/WireFormat.h"

namespace gs {
namespace {

// The text is the amount in hex, the stamp rounded and in hex, then one digit that counts the
// amount's characters, its minus sign included. So 255 and 4096 give "ff", "1000" and "2", and -16
// with 255 gives "-10", "ff" and "3". INT32_MIN needs nine characters, the longest an amount can
// be.
TEST(HashHexa, EncodesAmountStampAndLength) {
    struct Case {
        std::int32_t amount;
        double stamp;
        const char* text;
    };
    const Case cases[] = {
        {255, 4096, "ff10002"},
        {-16, 255, "-10ff3"},
        {0, 1, "011"},
        {1, 2.5, "131"},        // halves round upwards
        {1, 2.49, "121"},
        {INT32_MIN, 16, "-80000000109"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(encodeHashHexa(c.amount, c.stamp), c.text) << c.amount;
        auto decoded = decodeHashHexa(c.text);
        ASSERT_TRUE(decoded) << c.text;
        EXPECT_EQ(decoded->amount, c.amount);
    }
    // The stamp is compared for a whole number alone, since rounding loses the fraction: 2.5 was
    // written as 3.
    EXPECT_EQ(decodeHashHexa("ff10002")->stampMs, 4096);
}

TEST(HashHexa, RejectsMalformedTexts) {
    // In order: nothing at all, a last character that is no decimal digit, a length of 0, a length
    // given as "a", an amount that is not hex, no stamp left after the amount, a sign without
    // digits, an amount beyond 32 bits, and upper case.
    for (const char* bad : {"", "ff", "ff10000", "ff1000a", "zz10002", "ff2", "-3", "1ffffffff00009", "FF10002"})
        EXPECT_FALSE(decodeHashHexa(bad)) << bad;
}

// "signed" and "unsigned" hold the same number on purpose, so that their kind alone tells them
// apart.
DbObject sampleTree() {
    DbObject nested;
    nested.set("when", DateTime{1234});
    nested.set("raw", Bytes{0, 255, 7});
    DbObject root;
    root.set("name", "Ann");
    root.set("signed", std::int64_t{5});
    root.set("unsigned", std::uint64_t{5});
    root.set("number", 2.5);
    root.set("flag", true);
    root.set("nested", nested);
    root.set("list", DbArray{Value(1), Value("two"), Value(DbObject())});
    return root;
}

TEST(WireFormat, PropertyTreesKeepTheirKindsThroughMessagePack) {
    DbObject tree = sampleTree();
    // MessagePack itself does not keep a positive signed integer apart from an unsigned one, so
    // the kind has to travel in the wire form's own tags.
    auto packed = nlohmann::json::to_msgpack(objectToWire(tree));
    DbObject back = objectFromWire(nlohmann::json::from_msgpack(packed));
    EXPECT_EQ(back, tree);
    EXPECT_EQ(back.find("unsigned")->kind(), Value::Kind::UInt);
    EXPECT_EQ(back.find("signed")->kind(), Value::Kind::Int);
    EXPECT_FALSE(*back.find("signed") == *back.find("unsigned"));
}

TEST(WireFormat, MalformedValuesThrowWireError) {
    using nlohmann::json;
    // A value is a pair of tag and payload. These are a bare number, a tag without a payload, a
    // text under "i", the tag "q", and an array under "o".
    const json bad[] = {json(5), json::array({"s"}), json::array({"i", "text"}), json::array({"q", 1}),
                        json::array({"o", json::array()})};
    for (const json& j : bad) EXPECT_THROW(valueFromWire(j), WireError) << j.dump();
    json deep = json::array({"s", "leaf"});
    // Each of the 40 layers is well formed; it is the nesting alone that must be refused.
    for (int i = 0; i < 40; ++i) deep = json::array({"a", json::array({deep})});
    EXPECT_THROW(valueFromWire(deep), WireError);
    // 2^40 is a valid JSON integer but does not fit in 32 bits.
    EXPECT_THROW(fieldsFromWire(json::array({json::array({"i", 1LL << 40})})), WireError);
}

TEST(ObjectChanges, WriteOnlyWhatChangedAndApplyToAnotherCopy) {
    DbObject before = sampleTree();
    DbObject after = before;
    after.set("name", "Bob");
    // This also relies on the copy being independent: if both trees shared "nested", the new key
    // would appear in "before" too and the change would go unnoticed.
    after.getObject("nested")->set("extra", 1);
    after.remove("flag");
    nlohmann::json changes = changesToWire(before, after);
    EXPECT_EQ(changes.size(), 3u); // name, nested.extra, flag removed

    // Another writer changed "number" meanwhile; applying keeps it.
    DbObject stored = before;
    stored.set("number", 9.0);
    applyChanges(stored, changes);
    EXPECT_EQ(stored.getString("name"), "Bob");
    EXPECT_EQ(stored.getObject("nested")->getInt("extra"), 1);
    EXPECT_FALSE(stored.has("flag"));
    EXPECT_EQ(stored.getNumber("number"), 9.0);
    EXPECT_TRUE(changesToWire(after, after).empty());
}

TEST(FrameCodec, DecodesFramesSplitAnywhere) {
    auto a = encodeFrame({{"op", "one"}});
    auto b = encodeFrame({{"op", "two"}});
    std::vector<std::uint8_t> stream(a);
    stream.insert(stream.end(), b.begin(), b.end());
    FrameDecoder decoder;
    std::vector<std::string> ops;
    // One byte at a time puts a split at every possible place, inside the length prefix as well as
    // the body.
    for (std::uint8_t byte : stream) {
        decoder.feed(&byte, 1);
        while (auto f = decoder.next()) ops.push_back((*f)["op"]);
    }
    EXPECT_EQ(ops, (std::vector<std::string>{"one", "two"}));
    EXPECT_TRUE(decoder.error().empty());
}

TEST(FrameCodec, OversizedAndUndecodableFramesAreErrors) {
    // A frame starts with four bytes of length, highest byte first, which count the body without
    // themselves: {0, 0, 0, 2} announces two bytes.
    std::vector<std::vector<std::uint8_t>> bad = {
        {0x7f, 0xff, 0xff, 0xff},          // far above the limit
        {0, 0, 0, 2, 0xc1, 0xc1},          // bytes that are not MessagePack
        {0, 0, 0, 1, 0x05},                // a number, not an object
    };
    for (const auto& bytes : bad) {
        FrameDecoder decoder;
        decoder.feed(bytes.data(), bytes.size());
        // An empty result alone could also mean that more bytes are needed; the error text is what
        // marks a broken stream.
        EXPECT_FALSE(decoder.next());
        EXPECT_FALSE(decoder.error().empty());
    }
}

TEST(MessagePackReader, InputsPastTheLimitsAreRefusedBeforeTheyAreBuilt) {
    using Bytes8 = std::vector<std::uint8_t>;
    // 0x91 opens an array of one entry, and the nil added below closes the innermost, so the input
    // is complete and refused for its shape, not for missing bytes.
    Bytes8 nested(100'000, 0x91); // 100,000 arrays inside each other
    nested.push_back(0xc0);
    Bytes8 deepMaps;
    // Each round opens a map of one pair whose key is "k" and whose value is the next map.
    for (int i = 0; i < 200; ++i) deepMaps.insert(deepMaps.end(), {0x81, 0xa1, 'k'});
    deepMaps.push_back(0xc0);
    MessagePackLimits limits;
    // Small limits let short inputs cross them by one: 0x9b announces 11 entries and 0xa9 a text
    // of 9 bytes.
    limits.maxEntries = 10;
    limits.maxStringBytes = 8;
    struct Case {
        const char* name;
        Bytes8 bytes;
    };
    // The inputs claiming 4 billion entries or 4 GiB carry almost nothing after their header, so a
    // reader that reserved room on the claim would allocate before it noticed the end.
    const Case cases[] = {
        {"nested arrays", nested},
        {"nested maps", deepMaps},
        {"an array claiming 4 billion entries", {0xdd, 0xff, 0xff, 0xff, 0xff}},
        {"a map claiming 4 billion pairs", {0xdf, 0xff, 0xff, 0xff, 0xff}},
        {"an array above the entry limit", {0x9b, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
        {"a text above the size limit", {0xa9, 'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i'}},
        {"bytes claiming 4 GiB", {0xc6, 0xff, 0xff, 0xff, 0xff, 0}},
        {"a map key that is a number", {0x81, 0x01, 0x02}},
        {"a map key that is an array", {0x81, 0x90, 0x02}},
        {"an extension value", {0xd4, 0x01, 0x00}},
        {"a reserved byte", {0xc1}},
        {"a truncated array", {0x92, 0x01}},
        {"bytes after the value", {0x01, 0x02}},
        {"nothing", {}},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(readMessagePack(c.bytes.data(), c.bytes.size(), limits, &error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
    }

    // Within the limits everything reads, byte strings as bytes.
    nlohmann::json value = {{"k", nlohmann::json::binary({1, 2})}, {"list", {1, -2, 2.5, "x", nullptr, true}}};
    Bytes8 packed = nlohmann::json::to_msgpack(value);
    std::string error;
    auto back = readMessagePack(packed.data(), packed.size(), limits, &error);
    ASSERT_TRUE(back) << error;
    // The JSON library compares integers by value, so a 1 that comes back unsigned still equals
    // the signed one, while a byte string equals only a byte string.
    EXPECT_EQ(*back, value);
}

TEST(FrameCodec, ADecoderHoldsAtMostOneIncompleteFrame) {
    FrameDecoder decoder(1000);
    auto frame = encodeFrame({{"op", std::string(900, 'x')}});
    std::vector<std::uint8_t> stream;
    for (int i = 0; i < 50; ++i) stream.insert(stream.end(), frame.begin(), frame.end());
    std::size_t frames = 0, most = 0;
    // A piece of 700 bytes is shorter than a frame, so most pieces end in the middle of one and
    // many carry the end of one frame with the start of the next.
    for (std::size_t at = 0; at < stream.size(); at += 700) {
        decoder.feed(stream.data() + at, std::min<std::size_t>(700, stream.size() - at));
        while (decoder.next()) ++frames;
        // Measured after the complete frames are taken out, so what remains is the unfinished one;
        // if used bytes were kept, this would grow towards all 50 frames.
        most = std::max(most, decoder.pendingBytes());
    }
    EXPECT_EQ(frames, 50u);
    EXPECT_LT(most, frame.size());
    EXPECT_TRUE(decoder.error().empty());

    std::vector<std::uint8_t> claim = {0, 0, 0x03, 0xe9}; // 1001 bytes, one above this decoder's limit
    FrameDecoder strict(1000);
    // Only the length prefix is fed, so the refusal has to come from the announced size, before
    // any of the body arrives.
    strict.feed(claim.data(), claim.size());
    EXPECT_FALSE(strict.next());
    EXPECT_NE(strict.error().find("limit"), std::string::npos);
}

} // namespace
} // namespace gs
